// Damaged day files: a file cut inside any field of any record gives that field's code and keeps
// the documents closed before it; unknown type bytes, huge sizes and random bytes end with a code.
#include "medium/filedecoder.h"

#include <random>
#include <set>

#include <gtest/gtest.h>

#include "decoder_fixture.h"
#include "medium/result_code.h"
#include "support/heap_peak.h"
#include "support/log_capture.h"

namespace {

const std::uint32_t kNoon = DeviceSeconds(2024, 3, 1, 12, 0);

// One record and its fields in file order: bytes each field takes and its code.
struct Field {
    int size;
    int code;
};

struct TruncationCase {
    const char* name;
    int kind;
    std::string record;         // the whole record, type byte first
    std::vector<Field> fields;  // after the type byte
};

documentRecord SampleReport() {
    documentRecord report;
    report.NU = 1;
    report.CU = "PLN";
    report.VA = VatRateTable{};
    return report;
}

std::string Bytes(const DayFileWriter& writer) { return writer.Bytes(); }

// Head of every 'E' layout, codes from base: NU, word, TI, CU, VA, then BI's TO, CO, CC, CA.
std::vector<Field> ReportHead(int base) {
    return {{2, base},         {4, base + 1},     {4, base + 2}, {3, base + 3}, {14, base + 4},
            {42, base + 5},    {2, base + 6},     {2, base + 7}, {6, base + 8}};
}

std::vector<Field> Join(std::vector<Field> head, const std::vector<Field>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

std::vector<TruncationCase> Cases() {
    const std::vector<Field> secondBlock = {{42, 2018}, {2, 2019}, {2, 2020}, {6, 2021}};
    const std::vector<Field> graphicHead = {{2, 2066}, {1, 2067}, {3, 2069}};
    std::vector<TruncationCase> cases = {
        {"sale item", 0, Bytes(DayFileWriter().Item("ABC", 1)), {{1, 2001}, {1, 2002}, {3, 2004}}},
        {"time", 0, Bytes(DayFileWriter().Time(kNoon)), {{4, 2005}}},
        {"cancel time", 0, Bytes(DayFileWriter().CancelTime(kNoon)), {{4, 2005}}},
        {"header", 0, Bytes(DayFileWriter().Header(1, kNoon, 2)), {{1, 2006}, {4, 2007}, {4, 2008}}},
        {"vat rates", 0, Bytes(DayFileWriter().VatRates({})), {{14, 2058}}},
        {"ram reset", 0, Bytes(DayFileWriter().RamReset(1, 2, 3)), {{2, 2059}, {4, 2060}, {1, 2061}}},
        {"number", 0, Bytes(DayFileWriter().Number(5)), {{4, 2062}}},
        {"printed line", 0, Bytes(DayFileWriter().Line("ABCD")), {{1, 2063}, {4, 2065}}},
        {"picture", 0, Bytes(DayFileWriter().Picture("ABC", 9, 2, {1, 2, 3, 4})),
         Join(graphicHead, {{2, 2070}, {2, 2071}, {4, 2072}})},
        {"logo", 0, Bytes(DayFileWriter().Logo("ABC", 7, 1, 2)),
         Join(graphicHead, {{1, 2073}, {1, 2074}, {4, 2075}})},
        {"barcode 1", 0, Bytes(DayFileWriter().Barcode("ABC", {1, "xy"})),
         Join(graphicHead, {{1, 2076}, {1, 2077}, {1, 2078}, {1, 2079}, {2, 2088}, {2, 2089}})},
        {"barcode 2", 0, Bytes(DayFileWriter().Barcode("ABC", {2, "xy"})),
         Join(graphicHead, {{1, 2076}, {1, 2077}, {1, 2078}, {1, 2079}, {2, 2088}, {2, 2089}})},
        {"barcode 3", 0, Bytes(DayFileWriter().Barcode("ABC", {3, "xy"})),
         Join(graphicHead, {{1, 2076}, {1, 2082}, {1, 2083}, {1, 2084}, {1, 2085}, {1, 2086},
                            {1, 2087}, {2, 2088}, {2, 2089}})},
        {"barcode 4", 0, Bytes(DayFileWriter().Barcode("ABC", {4, "xy"})),
         Join(graphicHead, {{1, 2076}, {1, 2080}, {1, 2081}, {2, 2088}, {2, 2089}})},
        {"barcode 5", 0, Bytes(DayFileWriter().Barcode("ABC", {5, "xy"})),
         Join(graphicHead, {{1, 2076}, {2, 2088}, {2, 2089}})},
    };
    const documentRecord report = SampleReport();
    cases.push_back({"report layout 0", 0, Bytes(DayFileWriter(0).ReportTotals(report)),
                     Join(Join(ReportHead(2009), secondBlock), {{4, 2022}})});
    cases.push_back({"report layout 1", 1, Bytes(DayFileWriter(1).ReportTotals(report)),
                     Join(ReportHead(2023), {{4, 2032}, {2, 2033}, {6, 2034}})});
    cases.push_back({"report layout 2", 9, Bytes(DayFileWriter(9).ReportTotals(report)),
                     Join(ReportHead(2035), {{4, 2044}, {2, 2045}})});
    cases.push_back({"report layout 3", 4, Bytes(DayFileWriter(4).ReportTotals(report)),
                     Join(ReportHead(2046), {{4, 2055}, {2, 2056}, {42, 2057}})});
    cases.push_back({"report layout 4", 12, Bytes(DayFileWriter(12).ReportTotals(report)),
                     Join(Join(ReportHead(2009), secondBlock), {{4, 2022}, {4, 2023}, {4, 2024}})});
    cases.push_back({"report layout 5", 14, Bytes(DayFileWriter(14).ReportTotals(report)),
                     Join(Join(ReportHead(2009), secondBlock),
                          {{4, 2022}, {2, 2056}, {42, 2057}, {4, 2023}, {4, 2024}})});
    // The 40 unused bytes are passed by positioning: a file ending there fails at the tail.
    cases.push_back({"report layout 5 with TW", 22, Bytes(DayFileWriter(22).ReportTotals(report)),
                     Join(Join(ReportHead(2009), secondBlock),
                          {{4, 2022}, {2, 2107}, {2, 2108}, {40, 2023}, {4, 2023}, {4, 2024}})});
    return cases;
}

}  // namespace

TEST_F(DecoderTest, TruncationInEveryFieldOfEveryRecord) {
    for (const TruncationCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        int total = 1;
        for (const Field& field : c.fields) {
            total += field.size;
        }
        ASSERT_EQ(static_cast<int>(c.record.size()), total);
        // A closed receipt, then an open one that the damaged record belongs to ('D' and 'G'
        // records close it themselves).
        DayFileWriter day(c.kind);
        day.Header(DocReceipt, kNoon, 1).Line("kept").Header(DocReceipt, kNoon, 2).Line("dropped");
        const std::string prefix = day.Bytes();
        Options options;
        options.kind = c.kind;
        ASSERT_EQ(Decode(prefix + c.record, options), ResultOk);
        const bool boundary = c.record[0] == 'D' || c.record[0] == 'G';
        int offset = 1;
        for (const Field& field : c.fields) {
            for (int cut = offset; cut < offset + field.size; ++cut) {
                EXPECT_EQ(Decode(prefix + c.record.substr(0, cut), options), field.code)
                    << "cut after " << cut << " bytes";
                ASSERT_EQ(Documents().size(), boundary ? 2u : 1u) << "cut after " << cut << " bytes";
                EXPECT_EQ(Documents()[0].number, 1);
            }
            offset += field.size;
        }
    }
}

TEST_F(DecoderTest, UnknownTypeByteKeepsClosedDocuments) {
    DayFileWriter day;
    day.Header(DocReceipt, kNoon, 1).Line("a").Header(DocReceipt, kNoon, 2).Raw("Z").Line("b");
    EXPECT_EQ(Decode(day), ResultUnknownRecord);
    ASSERT_EQ(Documents().size(), 1u);
    EXPECT_EQ(Documents()[0].number, 1);
    EXPECT_EQ(Decode(std::string(1, '\0')), ResultUnknownRecord);
}

TEST_F(DecoderTest, HugePictureSizesFailWithoutAllocating) {
    DayFileWriter day;
    day.Header(DocReceipt, kNoon, 1).Picture("", 0xFFFF, 0xFFFF, {1, 2, 3}, 0xFFFF);
    EXPECT_EQ(Decode(day), DecodeErrorImageBytes);
    EXPECT_TRUE(Documents().empty());
    DayFileWriter barcode;
    barcode.Header(DocReceipt, kNoon, 1).Raw(std::string("b\xFF\xFF\x00\x05\xFF\xFF" "abc", 10));
    EXPECT_EQ(Decode(barcode), DecodeErrorBarcodeDataBytes);
}

// Graphic records whose size field ends before their fields: each would take the records after it
// as its picture or barcode bytes while the next record starts 8 bytes on, so that a file of them
// claimed its own bytes again for every record (100 MB for this 64 KiB file). The first one ends
// the run, within the room of the file's records (about 400 bytes per 8-byte record), for the
// whole file as for the document view's range and the logo look-up.
TEST_F(DecoderTest, GraphicFieldsPastTheirSizeEndTheRunInBoundedMemory) {
    struct Bomb {
        const char* name;
        std::string record;  // 8 bytes with T = 8
    };
    const Bomb bombs[] = {
        {"picture of 256 x 64 bytes", std::string("i\x00\x08\x00\x08\x00\x00\x40", 8)},
        {"barcode of 16 KiB", std::string("b\x00\x08\x00\x00\x40\x00\x00", 8)},
    };
    for (const Bomb& bomb : bombs) {
        SCOPED_TRACE(bomb.name);
        std::string bytes = DayFileWriter().Header(DocReceipt, kNoon, 1).Bytes();
        for (int i = 0; i < 8192; ++i) bytes += bomb.record;
        Options whole, range, logo;
        range.start = 0;
        range.length = static_cast<std::int32_t>(bytes.size());
        logo.start = 10;
        logo.stopAfterGraphic = 1;
        for (const Options& options : {whole, range, logo}) {
            int result = 0;
            const std::size_t peak = HeapPeakOf([&] { result = Decode(bytes, options); });
            EXPECT_EQ(result, DecodeErrorGraphicEnd);
            EXPECT_TRUE(Documents().empty());
            EXPECT_LT(peak, 64 * bytes.size() + (1u << 20)) << "start " << options.start;
        }
    }
}

TEST_F(DecoderTest, StartBeyondTheFileFindsNothing) {
    Options options;
    options.start = 1000;
    EXPECT_EQ(Decode(DayFileWriter().Header(DocReceipt, kNoon, 1).Bytes(), options), ResultOk);
    EXPECT_TRUE(Documents().empty());
}

// Random bytes and random damage to a sound file: every run ends with a known code.
TEST_F(DecoderTest, RandomInputEndsWithACode) {
    std::set<int> allowed = {ResultOk, ResultUnknownRecord};
    for (int code = 2001; code <= 2090; ++code) {
        allowed.insert(code);
    }
    allowed.insert({2107, 2108});

    DayFileWriter sound(14);
    documentRecord report = SampleReport();
    sound.Header(DocReceipt, kNoon, 1).Line("CHLEB 1 x 3,50").Item("CHLEB", 0).Line(" RABAT")
        .Barcode("kod", {1, "abc"}).Picture("p", 16, 2, {1, 2, 3, 4}).Logo("l", 0)
        .Time(kNoon).Header(DocDailyReport, kNoon, 2).ReportTotals(report).RamReset(3);

    LogCapture quiet;  // items without a starting line are warned about
    std::mt19937 random(20240301);
    for (int round = 0; round < 400; ++round) {
        std::string bytes;
        if (round % 2 == 0) {
            bytes.resize(random() % 600);
            for (char& byte : bytes) {
                byte = static_cast<char>(random() % 256);
            }
            // Bias towards valid type bytes so that records get deep into their fields.
            const char types[] = "\x0A" "ABCDEFGHbil";
            for (std::size_t i = 0; i < bytes.size(); i += 1 + random() % 8) {
                bytes[i] = types[random() % (sizeof types - 1)];
            }
        } else {
            bytes = sound.Bytes();
            for (int flips = 0; flips < 4; ++flips) {
                bytes[random() % bytes.size()] = static_cast<char>(random() % 256);
            }
            bytes.resize(random() % (bytes.size() + 1));
        }
        Options options;
        options.kind = static_cast<int>(random() % 48) - 1;
        options.stopAfterGraphic = round % 7 == 0;
        const int result = Decode(bytes, options);
        EXPECT_TRUE(allowed.count(result)) << "round " << round << " gave " << result;
    }
}
