// Decoding whole day files built with DayFileWriter: documents and their boundaries, every record
// type, the report layouts by device kind, sale-item texts and graphic records.
#include "medium/filedecoder.h"

#include <gtest/gtest.h>

#include "decoder_fixture.h"
#include "medium/result_code.h"
#include "support/log_capture.h"

namespace {

const wxString kEsc(wxUniChar(0x1B));
const std::uint32_t kNoon = DeviceSeconds(2024, 3, 1, 12, 0);

}  // namespace

TEST_F(DecoderTest, ByteExample) {
    const std::string bytes("\x44\x01\x20\xD5\x1E\x28\x00\x00\x00\x2A" "\x0A\x03" "ABC", 15);
    ASSERT_EQ(Decode(bytes), ResultOk);
    ASSERT_EQ(Documents().size(), 1u);
    const decodedDocument& document = Documents()[0];
    EXPECT_EQ(document.type, DocReceipt);
    EXPECT_EQ(document.number, 42);
    EXPECT_EQ(document.time, DeviceSeconds(2017, 6, 15, 10, 30));
    EXPECT_EQ(document.start, 0);
    EXPECT_EQ(document.length, 15);
    ASSERT_EQ(document.records.size(), 2u);
    EXPECT_EQ(document.records[0].RT, RecordDocumentHeader);
    EXPECT_EQ(document.records[0].DT, 1);
    EXPECT_EQ(document.records[0].NU, 42u);
    EXPECT_EQ(document.records[1].RT, RecordText);
    EXPECT_EQ(document.records[1].position, 10);
    EXPECT_EQ(document.records[1].text, "ABC");
}

TEST_F(DecoderTest, EmptyFilesAndRecordsBeforeTheFirstDocument) {
    EXPECT_EQ(Decode(std::string()), ResultOk);
    EXPECT_TRUE(Documents().empty());
    EXPECT_EQ(Decode(DayFileWriter().Line("x").Time(kNoon).Item("x", 0)), ResultOk);
    EXPECT_TRUE(Documents().empty());
}

TEST_F(DecoderTest, DocumentBoundaries) {
    DayFileWriter day;
    day.Line("orphan").Header(DocReceipt, kNoon, 1).Line("a").Time(kNoon + 5);
    const std::int64_t second = day.Offset();
    day.Header(DocInvoice, kNoon + 60, 2).Line("b").Number(77);
    ASSERT_EQ(Decode(day), ResultOk);
    ASSERT_EQ(Documents().size(), 2u);
    EXPECT_EQ(Documents()[0].start, 8);  // after the orphan line
    EXPECT_EQ(Documents()[0].length, second - 8);
    EXPECT_EQ(Documents()[0].time, kNoon + 5);
    EXPECT_EQ(Documents()[0].records.size(), 3u);
    EXPECT_EQ(Documents()[1].start, second);
    EXPECT_EQ(Documents()[1].length, day.Offset() - second);
    EXPECT_EQ(Documents()[1].type, DocInvoice);
    EXPECT_EQ(Documents()[1].number, 77);  // 'H' replaces the header's number
}

TEST_F(DecoderTest, RamResetJoinsTheNextHeader) {
    DayFileWriter day;
    day.RamReset(5, 0x01020304, 9).Line("reset").Header(DocAdministrative, kNoon, 12).Line("x");
    const std::int64_t second = day.Offset();
    day.Header(DocReceipt, kNoon, 13).RamReset(6).RamReset(7);
    ASSERT_EQ(Decode(day), ResultOk);
    ASSERT_EQ(Documents().size(), 4u);
    const decodedDocument& first = Documents()[0];
    EXPECT_EQ(first.length, second);
    EXPECT_EQ(first.type, DocAdministrative);
    EXPECT_EQ(first.number, 12);
    EXPECT_EQ(first.time, kNoon);
    ASSERT_EQ(first.records.size(), 4u);
    EXPECT_EQ(first.records[0].RT, RecordRamReset);
    EXPECT_EQ(first.records[0].NU, 5u);
    EXPECT_EQ(first.records[0].resetWord, 0x01020304u);
    EXPECT_EQ(first.records[0].resetByte, 9);
    EXPECT_EQ(Documents()[1].number, 13);
    EXPECT_EQ(Documents()[2].number, -1);  // a 'G' does not set the number
    EXPECT_EQ(Documents()[3].records.size(), 1u);
}

TEST_F(DecoderTest, StartAndLengthPickOneDocument) {
    DayFileWriter day;
    day.Header(DocReceipt, kNoon, 1).Line("one");
    const std::int64_t start = day.Offset();
    day.Header(DocReceipt, kNoon, 2).Line("two").Item("two", 1);
    const std::int64_t length = day.Offset() - start;
    day.Header(DocReceipt, kNoon, 3).Line("three");
    Options options;
    options.start = static_cast<std::int32_t>(start);
    options.length = static_cast<std::int32_t>(length);
    ASSERT_EQ(Decode(day.Bytes(), options), ResultOk);
    ASSERT_EQ(Documents().size(), 1u);
    EXPECT_EQ(Documents()[0].number, 2);
    EXPECT_EQ(Documents()[0].start, start);
    EXPECT_EQ(Documents()[0].length, length);
    EXPECT_EQ(Documents()[0].records.size(), 3u);
}

TEST_F(DecoderTest, ARangeEndsAtTheByteAfterTheNextHeadersTypeByte) {
    // A document starts inside the range only when the byte after its type byte lies before the
    // range end.
    DayFileWriter day;
    const std::int64_t start = day.Offset();
    day.Header(DocReceipt, kNoon, 1).Line("one");
    const std::int64_t next = day.Offset();
    day.Header(DocReceipt, kNoon, 2).Line("two");
    for (const auto& [end, documents] : {std::pair<std::int64_t, size_t>{next + 1, 1}, {next + 2, 2}}) {
        SCOPED_TRACE(end - next);
        decoder_.documents.clear();
        Options options;
        options.start = static_cast<std::int32_t>(start);
        options.length = static_cast<std::int32_t>(end - start);
        ASSERT_EQ(Decode(day.Bytes(), options), ResultOk);
        EXPECT_EQ(Documents().size(), documents);
    }
}

TEST_F(DecoderTest, SecondCallAppends) {
    ASSERT_EQ(Decode(DayFileWriter().Header(DocReceipt, kNoon, 1)), ResultOk);
    ASSERT_EQ(decoder_.DecodeFile("test.day", -1, -1, 0, 0), ResultOk);
    EXPECT_EQ(Documents().size(), 2u);
    EXPECT_EQ(decoder_.DecodeFile("missing.day", -1, -1, 0, 0), ResultFileReadError);
    EXPECT_EQ(Documents().size(), 2u);
}

TEST_F(DecoderTest, DocumentLargerThanItsReservationIsDecodedWhole) {
    // Records are reserved up to a cap before a document is decoded; beyond it the vector grows
    // and is trimmed to its size when the document closes.
    DayFileWriter day;
    day.Header(DocReceipt, kNoon, 1);
    for (std::uint32_t number = 0; number < 70000; ++number) {
        day.Number(number);
    }
    day.Header(DocReceipt, kNoon, 2).Time(kNoon);
    ASSERT_EQ(Decode(day), ResultOk);
    ASSERT_EQ(Documents().size(), 2u);
    EXPECT_EQ(Documents()[0].records.size(), 70001u);
    EXPECT_EQ(Documents()[0].records.capacity(), 70001u);
    EXPECT_EQ(Documents()[0].number, 69999);
    EXPECT_EQ(Documents()[1].records.size(), 2u);
    EXPECT_EQ(Documents()[1].records.capacity(), 2u);
}

TEST_F(DecoderTest, DecodingEndsWithItsOwnCodeBeyondItsMemoryLimits) {
    // Records of one document, with and without printed lines kept; documents closed before stay.
    DayFileWriter records;
    records.Header(DocReceipt, kNoon, 1).Time(kNoon).Header(DocReceipt, kNoon, 2);
    for (std::uint32_t number = 0; number < 100000; ++number) records.Number(number);
    EXPECT_EQ(Decode(records), DecodeErrorLimit);
    ASSERT_EQ(Documents().size(), 1u);
    EXPECT_EQ(Documents()[0].number, 1);

    std::string lines;
    for (int i = 0; i < 100001; ++i) lines += std::string("\x0A\x00", 2);
    const std::string header = DayFileWriter().Header(DocReceipt, kNoon, 1).Bytes();
    Options keepLines;
    EXPECT_EQ(Decode(header + lines, keepLines), DecodeErrorLimit);
    // Without kept lines the pending lines of a sale item have their own limit.
    Options dropLines;
    dropLines.keepLines = false;
    EXPECT_EQ(Decode(header + lines, dropLines), DecodeErrorLimit);
    EXPECT_EQ(Decode(header + lines.substr(2), dropLines), ResultOk);

    // Records of the whole run, in many small documents.
    DayFileWriter documents;
    for (std::uint32_t number = 0; number < 250001; ++number) documents.Header(DocReceipt, kNoon, number).Time(kNoon);
    EXPECT_EQ(Decode(documents), DecodeErrorLimit);
    EXPECT_EQ(Documents().size(), 250000u);
}

TEST_F(DecoderTest, EveryPlainRecordType) {
    DayFileWriter day;
    const VatRateTable rates{0x2300, 0x0800, 0x0500, 0x0000, 0xEEEE, 0xFFFF, 0xFFFF};
    day.Header(DocReceipt, kNoon, 1000)
        .VatRates(rates)
        .Line("CHLEB 1 x 3,50 3,50 A")
        .Item("Chleb", 0)
        .Time(kNoon + 1)
        .Number(0xFFFFFFFE)
        .CancelTime(kNoon + 2);
    ASSERT_EQ(Decode(day), ResultOk);
    ASSERT_EQ(Documents().size(), 1u);
    const decodedDocument& document = Documents()[0];
    ASSERT_EQ(document.records.size(), 7u);
    EXPECT_EQ(document.records[1].VA, rates);
    EXPECT_EQ(document.records[3].VS, 0);
    EXPECT_EQ(document.records[3].name, "Chleb");
    EXPECT_EQ(document.records[3].text, "CHLEB 1 x 3,50 3,50 A");
    EXPECT_EQ(document.records[4].TI, kNoon + 1);
    EXPECT_EQ(document.records[5].NU, 0xFFFFFFFEu);
    EXPECT_EQ(document.records[6].TI, kNoon + 2);
    EXPECT_EQ(document.number, -2);
    EXPECT_EQ(document.time, kNoon + 2);
    EXPECT_EQ(document.cancelled, 1);
    for (const documentRecord& record : document.records) {
        EXPECT_FALSE(record.BI);
    }
}

TEST_F(DecoderTest, KeepLinesOffDropsPrintedLinesButBuildsItemTexts) {
    DayFileWriter day;
    day.Header(DocReceipt, kNoon, 1).Line("MASLO 1 x 6,99").Item("MASLO", 1);
    Options options;
    options.keepLines = false;
    ASSERT_EQ(Decode(day.Bytes(), options), ResultOk);
    ASSERT_EQ(Documents()[0].records.size(), 2u);
    EXPECT_EQ(Documents()[0].records[1].text, "MASLO 1 x 6,99");
}

TEST_F(DecoderTest, LinesOfSalesCanBeDroppedWhileOtherDocumentsKeepTheirs) {
    // Receipts and invoices keep their items, whose texts come from the dropped lines (a discount
    // line too); reports, administrative documents and the lines of a RAM reset before the 'D'
    // that joins it keep their lines.
    DayFileWriter day;
    day.Header(DocReceipt, kNoon, 1).Line("MASLO 1 x 6,99").Item("MASLO", 1).Line(" RABAT -1,00").Time(kNoon)
        .Header(DocInvoice, kNoon, 2).Line("CHLEB 1 x 3,50").Item("CHLEB", 0)
        .Header(DocDailyReport, kNoon, 3).Line("RAPORT DOBOWY")
        .Header(DocAdministrative, kNoon, 4).Line("WYKAZ").Line("STAWEK")
        .RamReset(5).Line("RAM").Header(DocReceipt, kNoon, 6).Line("SOK 1 x 2,00").Item("SOK", 2);
    Options options;
    options.keepLinesOfSales = false;
    ASSERT_EQ(Decode(day.Bytes(), options), ResultOk);
    const std::vector<std::vector<std::uint8_t>> expected = {
        {RecordDocumentHeader, RecordSaleItem, RecordTime},
        {RecordDocumentHeader, RecordSaleItem},
        {RecordDocumentHeader, RecordText},
        {RecordDocumentHeader, RecordText, RecordText},
        {RecordRamReset, RecordText, RecordDocumentHeader, RecordSaleItem}};
    ASSERT_EQ(Documents().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        std::vector<std::uint8_t> types;
        for (const documentRecord& record : Documents()[i].records) types.push_back(record.RT);
        EXPECT_EQ(types, expected[i]) << "document " << i;
    }
    EXPECT_EQ(Documents()[0].records[1].text, "MASLO 1 x 6,99\n RABAT -1,00");
    EXPECT_EQ(Documents()[1].records[1].text, "CHLEB 1 x 3,50");
    EXPECT_EQ(Documents()[4].records[3].text, "SOK 1 x 2,00");
}

// The 'E' record by device kind: which fields the layout carries and which flags it sets.
TEST_F(DecoderTest, ReportTotalsByDeviceKind) {
    struct Case {
        int kind;
        bool second;       // FV read
        bool quantity;     // QU read
        bool amount;       // PA read
        bool count;        // RC read
        bool third;        // PX totals read
        bool taxWords;     // TW, TT read
        bool tails;        // report tails read
        int FA, FX, MO, TX;
    } cases[] = {
        {-1, true, false, false, false, false, false, false, 0, 0, 0, 0},
        {0, true, false, false, false, false, false, false, 0, 0, 0, 0},
        {1, false, true, true, false, false, false, false, 1, 0, 0, 0},
        {3, false, false, false, true, false, false, false, 0, 0, 1, 0},
        {9, false, false, false, true, false, false, false, 0, 0, 1, 0},
        {4, false, true, false, false, true, false, false, 1, 1, 0, 0},
        {12, true, false, false, false, false, false, true, 0, 0, 0, 0},
        {14, true, true, false, false, true, false, true, 0, 0, 0, 0},
        {15, true, true, false, false, true, false, true, 1, 1, 0, 0},
        {18, true, true, false, false, true, false, true, 1, 1, 0, 0},
        {22, true, false, false, false, false, true, true, 0, 0, 0, 1},
        {45, true, true, false, false, true, false, true, 0, 0, 0, 0},
    };
    documentRecord report;
    report.NU = 321;
    report.reportWord = 0xA1B2C3D4;
    report.TI = kNoon;
    report.CU = "pln";
    report.VA = VatRateTable{0x2300, 0x0800, 0x0500, 0, 0xEEEE, 0xFFFF, 0xFFFF};
    report.AllocTotals();
    for (int slot = 0; slot < kVatSlotCount; ++slot) {
        report.BI->TO[slot] = Amount(100 + slot);
        report.FV->TO[slot] = Amount(-200 - slot);
        report.PX->TO[slot] = Amount(300000 + slot);
    }
    report.BI->CA = Amount(55);
    report.BI->CO = 10;
    report.BI->CC = 1;
    report.FV->CA = Amount(66);
    report.FV->CO = 20;
    report.FV->CC = 2;
    report.CH = 0x01020304;
    report.QU = 0xBEEF;
    report.PA = Amount(123456789);
    report.RC = 0x1234;
    report.TW = 0x2222;
    report.TT = 0x3333;
    report.reportTail1 = 17;
    report.reportTail2 = 18;

    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "device kind " << c.kind);
        DayFileWriter day(c.kind);
        day.Header(DocDailyReport, kNoon, 5).ReportTotals(report).Line("RAPORT DOBOWY");
        ASSERT_EQ(Decode(day), ResultOk);
        ASSERT_EQ(Documents().size(), 1u);
        const decodedDocument& document = Documents()[0];
        EXPECT_EQ(document.number, 321);
        EXPECT_EQ(document.length, day.Offset());
        ASSERT_EQ(document.records.size(), 3u);
        const documentRecord& read = document.records[1];
        EXPECT_EQ(read.RT, RecordReportTotals);
        EXPECT_EQ(read.position, 10);
        EXPECT_EQ(read.NU, 321u);
        EXPECT_EQ(read.reportWord, 0xA1B2C3D4u);
        EXPECT_EQ(read.TI, kNoon);
        EXPECT_EQ(read.CU, "PLN");
        EXPECT_EQ(read.VA, report.VA);
        ASSERT_TRUE(read.BI && read.FV && read.PX);
        EXPECT_EQ(*read.BI, *report.BI);
        EXPECT_EQ(*read.FV, c.second ? *report.FV : vatTotals());
        vatTotals third;
        if (c.third) {
            third.TO = report.PX->TO;
        }
        EXPECT_EQ(*read.PX, third);
        EXPECT_EQ(read.CH, 0x01020304u);
        EXPECT_EQ(read.QU, c.quantity ? 0xBEEFu : 0u);
        EXPECT_EQ(read.PA, c.amount ? report.PA : BcdAmount{});
        EXPECT_EQ(read.RC, c.count ? 0x1234u : 0u);
        EXPECT_EQ(read.TW, c.taxWords ? 0x2222u : 0u);
        EXPECT_EQ(read.TT, c.taxWords ? 0x3333u : 0u);
        EXPECT_EQ(read.reportTail1, c.tails ? 17u : 0xFFFFFFFFu);
        EXPECT_EQ(read.reportTail2, c.tails ? 18u : 0xFFFFFFFFu);
        EXPECT_EQ(read.FA, c.FA);
        EXPECT_EQ(read.FX, c.FX);
        EXPECT_EQ(read.MO, c.MO);
        EXPECT_EQ(read.TX, c.TX);
        EXPECT_EQ(document.records[2].text, "RAPORT DOBOWY");
    }
}

TEST_F(DecoderTest, KindsWithoutReportLayoutSkipOnlyTheTypeByte) {
    for (int kind : {27, 46, 2, -2}) {
        SCOPED_TRACE(::testing::Message() << "device kind " << kind);
        DayFileWriter day(kind);
        day.Header(DocDailyReport, kNoon, 5).Raw("E").Number(9).Line("x");
        ASSERT_EQ(Decode(day), ResultOk);
        ASSERT_EQ(Documents().size(), 1u);
        EXPECT_FALSE(Documents()[0].HasRecord('E'));
        EXPECT_EQ(Documents()[0].number, 9);
    }
}

TEST_F(DecoderTest, SaleItemTextFromTheMatchingPendingLine) {
    DayFileWriter day;
    day.Header(DocReceipt, kNoon, 1)
        .Line("NIEFISKALNY")
        .Line(kEsc + "WMleko 2% 1L" + kEsc + "E")
        .Line("  2 x 2,50    5,00 A")
        .Item("MLEKO 2%", 0)
        .Line("Bulka")
        .Item("bulka", 0);
    ASSERT_EQ(Decode(day), ResultOk);
    const auto& records = Documents()[0].records;
    EXPECT_EQ(records[4].text, "Mleko 2% 1L\n  2 x 2,50    5,00 A");
    EXPECT_EQ(records[6].text, "Bulka");  // only lines since the previous item
}

TEST_F(DecoderTest, SaleItemWithoutMatchTakesAllPendingLines) {
    DayFileWriter day;
    day.Header(DocReceipt, kNoon, 1).Line("first").Line("").Line("third").Line("").Item("none", 0);
    ASSERT_EQ(Decode(day), ResultOk);
    EXPECT_EQ(Documents()[0].records.back().text, "first\n\nthird");
}

TEST_F(DecoderTest, SaleItemWithoutPendingLinesWarnsAndTakesTheLastLine) {
    LogCapture log;
    DayFileWriter day;
    day.Header(DocReceipt, kNoon, 1).Item("nothing%s", 2).Line("JAJA").Item("JAJA", 0).Item("Ser", 0);
    ASSERT_EQ(Decode(day), ResultOk);
    const auto& records = Documents()[0].records;
    EXPECT_EQ(records[1].text, "");
    EXPECT_EQ(records[3].text, "JAJA");
    EXPECT_EQ(records[4].text, "JAJA");
    EXPECT_TRUE(log.Has(wxLOG_Warning, "Nie znaleziono linii startowej dla nothing%s",
                        "documentFileDecoder::DecodeFile"));
    EXPECT_TRUE(log.Has(wxLOG_Warning, "Nie znaleziono linii startowej dla Ser",
                        "documentFileDecoder::DecodeFile"));

    // With logging off nothing is logged.
    const std::size_t logged = log.Entries().size();
    {
        wxLogNull off;
        ASSERT_EQ(Decode(day), ResultOk);
    }
    EXPECT_EQ(log.Entries().size(), logged);
}

TEST_F(DecoderTest, DiscountAndMarkUpContinuations) {
    DayFileWriter day;
    day.Header(DocReceipt, kNoon, 1)
        .Line("KAWA 1 x 20,00 20,00 A").Item("KAWA", 0)
        .Line(" Rabat 10%")
        .Line("  -2,00")
        .Line("   18,00")
        .Line("HERBATA 1 x 9,00 9,00 B").Item("HERBATA", 1)
        .Line(kEsc + "! " + "narzut" + kEsc + "W")
        .Line("SUMA")
        .Line("  late line")
        .Line("CUKIER 1 x 4,00 4,00 A").Item("CUKIER", 0)
        .Line("RABAT without blank")
        .Line(" RABAT too late");
    ASSERT_EQ(Decode(day), ResultOk);
    const auto& records = Documents()[0].records;
    const auto item = [&](const char* name) {
        for (const auto& record : records) {
            if (record.RT == RecordSaleItem && record.name == name) {
                return record;
            }
        }
        return documentRecord();
    };
    EXPECT_EQ(item("KAWA").text, "KAWA 1 x 20,00 20,00 A\n Rabat 10%\n  -2,00\n   18,00");
    EXPECT_EQ(item("KAWA").continuationState, ContinuationClosed);
    EXPECT_EQ(item("HERBATA").text, "HERBATA 1 x 9,00 9,00 B\n narzut");
    EXPECT_EQ(item("HERBATA").continuationState, ContinuationClosed);
    EXPECT_EQ(item("CUKIER").text, "CUKIER 1 x 4,00 4,00 A");
    EXPECT_EQ(item("CUKIER").continuationState, ContinuationClosed);
}

TEST_F(DecoderTest, CancelStopsContinuations) {
    DayFileWriter day;
    day.Header(DocReceipt, kNoon, 1)
        .Line("KAWA 1 x 20,00").Item("KAWA", 0)
        .CancelTime(kNoon)
        .Line(" RABAT 5%");
    ASSERT_EQ(Decode(day), ResultOk);
    EXPECT_EQ(Documents()[0].records[2].text, "KAWA 1 x 20,00");
    EXPECT_EQ(Documents()[0].records[2].continuationState, ContinuationFirstLine);
    EXPECT_EQ(Documents()[0].cancelled, 1);
}

TEST_F(DecoderTest, PolishTextsInCodePage1250) {
    DayFileWriter day;
    const wxString line = wxString::FromUTF8("Żółty ser gouda 1 x 3,00 A");
    day.Header(DocReceipt, kNoon, 1).Line("Zażółć").Line(line).Item(wxString::FromUTF8("Żółty ser"), 0);
    // The bytes on the medium are code page 1250: Ż is 0xAF, ó 0xF3, ł 0xB3.
    EXPECT_NE(day.Bytes().find("\xAF\xF3\xB3ty ser"), std::string::npos);
    ASSERT_EQ(Decode(day), ResultOk);
    EXPECT_EQ(Documents()[0].records[3].name, wxString::FromUTF8("Żółty ser"));
    EXPECT_EQ(Documents()[0].records[3].text, line);
}

TEST_F(DecoderTest, TextLengths) {
    const wxString longest(wxUniChar('x'), 127);
    ASSERT_EQ(Decode(DayFileWriter().Header(DocReceipt, kNoon, 1).Line(longest)), ResultOk);
    EXPECT_EQ(Documents()[0].records[1].text, longest);
    const wxString tooLong(wxUniChar('x'), 128);
    EXPECT_EQ(Decode(DayFileWriter().Header(DocReceipt, kNoon, 1).Line(tooLong)),
              DecodeErrorLineTooLong);
    EXPECT_EQ(Decode(DayFileWriter().Header(DocReceipt, kNoon, 1).Item(tooLong, 0)),
              DecodeErrorItemNameTooLong);
    EXPECT_EQ(Decode(DayFileWriter().Header(DocReceipt, kNoon, 1).Logo(tooLong, 0)),
              DecodeErrorGraphicTextTooLong);
    // A NUL byte ends a text.
    ASSERT_EQ(Decode(DayFileWriter().Header(DocReceipt, kNoon, 1).Raw(std::string("\x0A\x03" "A\0B", 5))),
              ResultOk);
    EXPECT_EQ(Documents()[0].records[1].text, "A");
}

TEST_F(DecoderTest, GraphicRecords) {
    DayFileWriter day;
    day.Header(DocReceipt, kNoon, 1);
    const std::int64_t pictureOffset = day.Offset();
    const auto rows = PackPictureRows({"#........#", ".########.", "#........#"});
    day.Picture("logo", 10, 3, rows, 40)  // 18 bytes of fields, 22 unused
        .Logo("ref", static_cast<std::uint32_t>(pictureOffset), 1, 2)
        .Barcode("qr", {1, "https://e.example/1", 4, 2})
        .Barcode("pdf", {3, std::string("\x00\xFF", 2), 2, 5, 6, 3, 1})
        .Barcode("dm", {4, "DM", 3})
        .Barcode("other", {7, "x"})
        .Line("after");
    ASSERT_EQ(Decode(day), ResultOk);
    ASSERT_EQ(Documents().size(), 1u);
    const auto& records = Documents()[0].records;
    ASSERT_EQ(records.size(), 8u);
    const documentRecord& picture = records[1];
    EXPECT_EQ(picture.RT, RecordImage);
    EXPECT_EQ(picture.graphicText, "logo");
    EXPECT_EQ(picture.imageWidth, 10);
    EXPECT_EQ(picture.imageHeight, 3);
    EXPECT_EQ(picture.imageData, rows);
    EXPECT_EQ(records[2].position, pictureOffset + 40);
    EXPECT_EQ(records[2].logoByte1, 1);
    EXPECT_EQ(records[2].logoByte2, 2);
    EXPECT_EQ(records[2].logoImageOffset, static_cast<std::uint32_t>(pictureOffset));
    EXPECT_EQ(records[3].barcodeKind, 1);
    EXPECT_EQ(records[3].moduleSize, 4);
    EXPECT_EQ(records[3].errorCorrectionLevel, 2);
    EXPECT_EQ(std::string(records[3].barcodeData.begin(), records[3].barcodeData.end()),
              "https://e.example/1");
    EXPECT_EQ(records[4].barcodeKind, 3);
    EXPECT_EQ(records[4].moduleSize, 2);
    EXPECT_EQ(records[4].errorCorrectionLevel, 5);
    EXPECT_EQ(records[4].pdf417Columns, 6);
    EXPECT_EQ(records[4].pdf417RowHeight, 3);
    EXPECT_EQ(records[4].pdf417Rotation, 1);
    EXPECT_EQ(records[4].barcodeData, (std::vector<std::uint8_t>{0x00, 0xFF}));
    EXPECT_EQ(records[5].barcodeKind, 4);
    EXPECT_EQ(records[5].moduleSize, 3);
    EXPECT_EQ(records[6].barcodeKind, 7);
    EXPECT_EQ(records[6].moduleSize, 0);
    EXPECT_EQ(records[6].barcodeData.size(), 1u);
    EXPECT_EQ(records[7].text, "after");
}

TEST_F(DecoderTest, LogoLookUpStopsAfterThePicture) {
    DayFileWriter day;
    day.Header(DocReceipt, kNoon, 1).Line("x");
    const std::int64_t pictureOffset = day.Offset();
    day.Picture("logo", 8, 2, {0xF0, 0x0F}, 30).Line("never read").Raw("\xFF");
    Options options;
    options.start = static_cast<std::int32_t>(pictureOffset);
    options.stopAfterGraphic = 1;
    options.keepLines = false;
    ASSERT_EQ(Decode(day.Bytes(), options), ResultOk);
    ASSERT_EQ(Documents().size(), 1u);
    EXPECT_EQ(Documents()[0].start, 0);  // no boundary opened it
    EXPECT_EQ(Documents()[0].length, pictureOffset + 1 + 2 + 5 + 4 + 2);
    ASSERT_EQ(Documents()[0].records.size(), 1u);
    EXPECT_EQ(Documents()[0].records[0].imageData, (std::vector<std::uint8_t>{0xF0, 0x0F}));
}

TEST_F(DecoderTest, GraphicSizesThatCannotAdvance) {
    // Below 3 the next record would start at or before this one; from 3 to 9 it would start
    // inside the logo's own fields (10 bytes).
    for (std::uint16_t size : {0, 1, 2, 3, 9}) {
        SCOPED_TRACE(size);
        DayFileWriter day;
        day.Header(DocReceipt, kNoon, 1).Logo("", 0, 0, 0, size).Line("x");
        EXPECT_EQ(Decode(day), DecodeErrorGraphicEnd);
        EXPECT_TRUE(Documents().empty());
    }
    // A size beyond the file's end ends the run there.
    DayFileWriter beyond;
    beyond.Header(DocReceipt, kNoon, 1).Logo("", 0);
    std::string bytes = beyond.Bytes();
    bytes[11] = '\x7F';
    ASSERT_EQ(Decode(bytes), ResultOk);
    ASSERT_EQ(Documents().size(), 1u);
    EXPECT_EQ(Documents()[0].length, static_cast<std::int64_t>(bytes.size()));
}
