// A shop medium from the generator behind tools/make-medium verifies completely and decodes into
// the documents it was made of, for the report-totals layout of every device kind it may carry.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <gtest/gtest.h>

#include "medium/bcd.h"
#include "medium/filedecoder.h"
#include "medium/medium_keys.h"
#include "medium/storage.h"
#include "medium/storage_add_thread.h"
#include "support/medium_signing_keys.h"
#include "support/shop_medium.h"
#include "support/signed_medium_test.h"
#include "utils/escape_pairs.h"
#include "utils/report_lines.h"

namespace {

using ShopMediumTest = SignedMediumTest<11, false>;

TEST_F(ShopMediumTest, ClosedMediumWithHistoryVerifiesAndDecodes) {
    ShopMediumOptions options;
    options.days = 3;
    options.receiptsPerDay = 120;
    options.invoicesPerDay = 3;
    options.mediumNumber = 3;
    options.closed = true;
    options.monthFolders = true;
    options.startYear = 2024, options.startMonth = 2, options.startDay = 28;
    options.firstReport = 41;
    const wxString root = Folder() + "/medium";
    WriteShopMedium(root, options, *keys_);

    wxString number;
    int32_t medium = 0, flag = 0, kind = 0;
    ASSERT_EQ(ZDVStorage::VolumeId(root, number, medium, &flag, &kind), ResultOk);
    EXPECT_EQ(number, "ABC12345678");
    EXPECT_EQ(medium, 3);
    EXPECT_EQ(kind, 12);
    const wxString numberFolder = root + "/ABC12345678";
    EXPECT_EQ(ZDVStorage::CheckSignature(numberFolder + "/current.dat", number, medium), ResultOk);
    EXPECT_EQ(ZDVStorage::CheckSignature(numberFolder + "/history.dat", number, medium), ResultOk);
    EXPECT_EQ(ZDVStorage::CheckSignature(numberFolder + "/end.sig", "", 0), ResultOk);
    EXPECT_EQ(ZDVStorageAddThread::VerifyDayFiles(numberFolder, 41, 43), ResultOk);
    EXPECT_EQ(std::filesystem::file_size(std::string(numberFolder.utf8_str()) + "/history.dat"), 48u);

    const wxArrayString dayFiles = ZDVStorage::ListDayFiles(numberFolder);
    ASSERT_EQ(dayFiles.size(), 3u);
    EXPECT_TRUE(dayFiles[0].EndsWith("/2024-02/0041.day"));
    EXPECT_TRUE(dayFiles[2].EndsWith("/2024-03/0043.day"));  // 2024 is a leap year
    int discounts = 0, cancelled = 0, barcodes = 0, rateChanges = 0;
    for (const wxString& dayFile : dayFiles) {
        SCOPED_TRACE(dayFile.utf8_str().data());
        EXPECT_EQ(ZDVStorage::CheckSignature(dayFile, number, medium), ResultOk);
        documentFileDecoder decoder;
        decoder.keepLines = true;
        ASSERT_EQ(decoder.DecodeFile(dayFile, -1, -1, kind, 0), ResultOk);
        int receipts = 0, invoices = 0, cancelledHere = 0;
        const documentRecord* totals = nullptr;
        for (const decodedDocument& document : decoder.documents) {
            receipts += document.type == DocReceipt;
            invoices += document.type == DocInvoice;
            cancelledHere += document.cancelled;
            rateChanges += document.type == DocAdministrative && document.HasRecord(RecordVatRates);
            barcodes += document.HasRecord(RecordBarcode);
            for (const documentRecord& record : document.records) {
                if (record.RT == RecordSaleItem && record.text.Contains("RABAT")) ++discounts;
                if (record.RT == RecordReportTotals) totals = &record;
                if (record.RT == RecordSaleItem) {
                    EXPECT_TRUE(record.text.StartsWith(record.name)) << record.text.utf8_str().data();
                }
            }
        }
        EXPECT_EQ(receipts, 120);
        EXPECT_EQ(invoices, 3);
        ASSERT_NE(totals, nullptr);
        EXPECT_EQ(decoder.documents.back().type, DocDailyReport);
        EXPECT_EQ(totals->BI->CO, 120);
        EXPECT_EQ(totals->BI->CC, cancelledHere);
        EXPECT_EQ(totals->FV->CO, 3);
        EXPECT_EQ(totals->CU, "PLN");
        cancelled += cancelledHere;

        // The logo of every receipt refers to the picture record of the same file.
        const documentRecord* logo = nullptr;
        for (const documentRecord& record : decoder.documents[1].records)
            if (record.RT == RecordLogo) logo = &record;
        ASSERT_NE(logo, nullptr);
        documentFileDecoder pictures;
        ASSERT_EQ(pictures.DecodeFile(dayFile, static_cast<int32_t>(logo->logoImageOffset), -1, kind, 1), ResultOk);
        ASSERT_EQ(pictures.documents.size(), 1u);
        EXPECT_EQ(pictures.documents[0].records.at(0).RT, RecordImage);
    }
    EXPECT_GT(discounts, 0);
    EXPECT_GT(cancelled, 0);
    EXPECT_EQ(barcodes, 3 * (12 + 3));  // every tenth receipt and every invoice
    EXPECT_EQ(rateChanges, 1);
}

TEST_F(ShopMediumTest, EveryReportTotalsLayoutDecodes) {
    // One device kind per layout (0 to 5, the layout-5 kinds with and without TW/TT), and none.
    for (std::optional<int32_t> kind : {std::optional<int32_t>(), std::optional<int32_t>(0), std::optional<int32_t>(1),
                                        std::optional<int32_t>(3), std::optional<int32_t>(4),
                                        std::optional<int32_t>(12), std::optional<int32_t>(14),
                                        std::optional<int32_t>(22)}) {
        SCOPED_TRACE(kind.value_or(-1));
        ShopMediumOptions options;
        options.days = 1;
        options.receiptsPerDay = 5;
        options.deviceKind = kind;
        const wxString root = Folder() + wxString::Format("/kind%d", kind.value_or(-1));
        WriteShopMedium(root, options, *keys_);
        wxString number;
        int32_t medium = 0, flag = 0, readKind = 0;
        ASSERT_EQ(ZDVStorage::VolumeId(root, number, medium, &flag, &readKind), ResultOk);
        EXPECT_EQ(readKind, kind.value_or(-1));
        documentFileDecoder decoder;
        ASSERT_EQ(decoder.DecodeFile(root + "/ABC12345678/0001.day", -1, -1, readKind, 0), ResultOk);
        ASSERT_FALSE(decoder.documents.empty());
        EXPECT_TRUE(decoder.documents.back().HasRecord(RecordReportTotals));
        EXPECT_EQ(decoder.documents.back().number, 1);
    }
}

// The printed daily report of a day file: its lines, the totals record and the RAM-reset and
// currency-change documents before it.
struct PrintedDay {
    wxArrayString lines;
    documentRecord totals;
    int ramResets = 0, currencyChanges = 0;
};

PrintedDay ReadPrintedDay(const wxString& dayFile, int kind) {
    documentFileDecoder decoder;
    decoder.keepLines = true;
    EXPECT_EQ(decoder.DecodeFile(dayFile, -1, -1, kind, 0), ResultOk);
    PrintedDay day;
    for (const decodedDocument& document : decoder.documents) {
        day.ramResets += document.HasRecord(RecordRamReset);
        wxArrayString lines;
        document.GetPrintoutLines(lines);
        for (const wxString& line : lines) day.currencyChanges += line.Contains("AKTUALNA WALUTA EWIDENCYJNA");
    }
    if (decoder.documents.empty()) return day;
    decoder.documents.back().GetPrintoutLines(day.lines);
    for (const documentRecord& record : decoder.documents.back().records)
        if (record.RT == RecordReportTotals) day.totals = record;
    return day;
}

// The value at the end of the first printed line that starts with label; empty without one.
wxString PrintedValue(const wxArrayString& lines, const wxString& label) {
    for (const wxString& line : lines)
        if (line.StartsWith(label)) return line.AfterLast(' ');
    return wxString();
}

wxString Amount(const BcdAmount& amount) {
    char text[kBcdFormat6Size];
    BcdFormat6(text, amount.data(), 2);
    return text;
}

TEST_F(ShopMediumTest, DailyReportsPrintTheirTotalsInTheLayoutOfTheDeviceKind) {
    BcdSetDecimalSeparator(',');
    const wxString nip = wxString::FromUTF8("NIP 525-000-12-34");
    for (int kind : {0, 12}) {
        SCOPED_TRACE(kind);
        ShopMediumOptions options;
        options.days = 3;
        options.receiptsPerDay = 150;
        options.deviceKind = kind;
        options.ramResetDays = {1};
        options.firstRamReset = 11;
        options.currencyChangeDay = 2;
        const wxString root = Folder() + wxString::Format("/kind%d", kind);
        WriteShopMedium(root, options, *keys_);
        for (int report = 1; report <= 3; ++report) {
            SCOPED_TRACE(report);
            const PrintedDay day = ReadPrintedDay(root + wxString::Format("/ABC12345678/%04d.day", report), kind);
            ASSERT_TRUE(day.totals.BI);
            const vatTotals& receipts = *day.totals.BI;
            EXPECT_EQ(day.lines[2].Strip(wxString::both), nip);
            EXPECT_EQ(PrintedValue(day.lines, wxString::FromUTF8("ILOŚĆ PARAGONÓW ")), wxString::Format("%d", receipts.CO));
            EXPECT_EQ(PrintedValue(day.lines, wxString::FromUTF8("ILOŚĆ PARAGONÓW ANULOWANYCH")),
                      wxString::Format("%d", receipts.CC));
            EXPECT_EQ(PrintedValue(day.lines, wxString::FromUTF8("KWOTA PARAGONÓW ANULOWANYCH")), Amount(receipts.CA));
            EXPECT_EQ(PrintedValue(day.lines, wxString::FromUTF8("ILOŚĆ FAKTUR")), wxString::Format("%d", day.totals.FV->CO));
            EXPECT_EQ(PrintedValue(day.lines, kind == 12 ? "WALUTA EWIDENCYJNA" : "EWIDENCJA"), day.totals.CU);
            EXPECT_EQ(day.totals.CU, report == 3 ? "EUR" : "PLN");
            EXPECT_EQ(day.currencyChanges, report == 3 ? 1 : 0);
            EXPECT_EQ(day.ramResets, report == 2 ? 1 : 0);
            const int reset = day.lines.Index("ZEROWANIE RAM");
            if (report == 2) {
                ASSERT_NE(reset, wxNOT_FOUND);
                EXPECT_TRUE(day.lines[reset + 1].StartsWith("   11   2024-01-02 07:00")) << day.lines[reset + 1];
            } else {
                EXPECT_EQ(reset, wxNOT_FOUND);
            }
            // Long printouts: the title on two lines, the running totals and the line after the
            // unique number as the register prints it; short ones: the item count and the digest.
            const wxString text = JoinLines(day.lines);
            EXPECT_EQ(text.Contains("RAPORT FISKALNY\n" + wxString(' ', 14) + "\x1BWDOBOWY\n"), kind == 12);
            EXPECT_EQ(text.Contains(wxString::FromUTF8("TOTALIZERY NARASTAJĄCE")), kind == 12);
            EXPECT_EQ(text.Contains(wxString::FromUTF8("\nILOŚĆ POZYCJI")), kind == 0);
            EXPECT_EQ(text.Contains("\nSHA-1:\n"), kind == 0);
            EXPECT_TRUE(day.lines[day.lines.size() - (kind == 12 ? 2 : 1)].EndsWith(
                kind == 12 ? "PL 11659257913186536" : "PL ABC12345678"));
        }
    }
}

// Columns a printed line takes on the 40-column paper: from ESC "W", "B" or "E" on, every letter
// prints double width.
int PrintedColumns(const wxString& line) {
    int columns = 0;
    bool bold = false;
    for (size_t i = 0; i < line.length(); ++i) {
        if (line[i] == kEscape && i + 1 < line.length()) {
            const wxChar code = line[++i];
            bold = bold || code == 'W' || code == 'B' || code == 'E';
        } else {
            columns += bold ? 2 : 1;
        }
    }
    return columns;
}

TEST_F(ShopMediumTest, EveryPrintedLineFitsThePaper) {
    // Receipts, invoices, RAM resets, a currency change and both daily-report forms.
    for (int32_t kind : {0, 12}) {
        ShopMediumOptions options;
        options.days = 3;
        options.receiptsPerDay = 20;
        options.invoicesPerDay = 2;
        options.deviceKind = kind;
        options.ramResetDays = {1};
        options.currencyChangeDay = 2;
        const wxString root = Folder() + wxString::Format("/kind%d", kind);
        WriteShopMedium(root, options, *keys_);
        for (int day = 1; day <= options.days; ++day) {
            documentFileDecoder decoder;
            decoder.keepLines = true;
            ASSERT_EQ(decoder.DecodeFile(root + wxString::Format("/ABC12345678/%04d.day", day), -1, -1, kind, 0),
                      ResultOk);
            for (const decodedDocument& document : decoder.documents) {
                wxArrayString lines;
                document.GetPrintoutLines(lines);
                for (const wxString& line : lines) EXPECT_LE(PrintedColumns(line), 40) << "kind " << kind << ": " << line;
            }
        }
    }
}

TEST_F(ShopMediumTest, SameOptionsWriteTheSameFiles) {
    ShopMediumOptions options;
    options.days = 1;
    options.seed = 99;
    WriteShopMedium(Folder() + "/a", options, *keys_);
    WriteShopMedium(Folder() + "/b", options, *keys_);
    auto read = [](const wxString& path) {
        std::ifstream in(std::string(path.utf8_str()), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(read(Folder() + "/a/ABC12345678/0001.day"), read(Folder() + "/b/ABC12345678/0001.day"));
    EXPECT_FALSE(read(Folder() + "/a/ABC12345678/0001.day").empty());
}

}  // namespace
