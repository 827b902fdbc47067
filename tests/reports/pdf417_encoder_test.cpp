// PDF417: codewords against worked examples of the standard and hand computations, segmentation and
// compaction, sizing and limits, and whole symbols read back with zxing-cpp.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "barcode_reader.h"
#include "reports/barcode_render.h"
#include "reports/pdf417_encoder.h"

namespace {

// A symbol with fixed data columns and the given level, as the barcode drawing asks for it.
pdf417Symbol Encode(const std::string& text, int columns, int level, int options = kPdf417FixedColumns | kPdf417UseErrorLevel) {
    pdf417Symbol symbol;
    InitPdf417Symbol(symbol);
    symbol.text = reinterpret_cast<const uint8_t*>(text.data());
    symbol.textLength = static_cast<int>(text.size());
    symbol.dataColumns = columns;
    symbol.errorLevel = level;
    symbol.options = options;
    EncodePdf417(symbol);
    return symbol;
}

std::vector<int> Codewords(const pdf417Symbol& symbol, int from, int count) {
    return std::vector<int>(symbol.codewords + from, symbol.codewords + from + count);
}

TEST(Pdf417Encoder, WorkedExampleOfTheStandard) {
    // "PDF417", level 1, 3 columns: the example symbol of the standard, data and error correction.
    const pdf417Symbol symbol = Encode("PDF417", 3, 1);
    ASSERT_EQ(symbol.errorCode, kPdf417Ok);
    EXPECT_EQ(symbol.rows, 3);
    EXPECT_EQ(symbol.errorLevel, 1);
    EXPECT_EQ(symbol.codewordCount, 9);
    EXPECT_EQ(Codewords(symbol, 0, 9), (std::vector<int>{5, 453, 178, 121, 239, 452, 327, 657, 619}));
}

TEST(Pdf417Encoder, AbcWithTwoColumnsAtLevelZero) {
    const pdf417Symbol symbol = Encode("ABC", 2, 0);
    ASSERT_EQ(symbol.errorCode, kPdf417Ok);
    // A,B = 0 x 30 + 1; C and the closing 29 = 2 x 30 + 29; one pad codeword; descriptor 4.
    EXPECT_EQ(Codewords(symbol, 0, 4), (std::vector<int>{4, 1, 89, 900}));
    EXPECT_EQ(symbol.rows, 3);
    EXPECT_EQ(symbol.codewordCount, 6);
    EXPECT_EQ(symbol.bitColumns, 103);
    EXPECT_EQ(symbol.bitMatrix.size(), 3u * 13);
}

TEST(Pdf417Encoder, SegmentsAndCompaction) {
    struct Case {
        std::string text;
        std::vector<int> data;  // codewords after the length descriptor
    } const cases[] = {
        // The numeric example of the standard: 15 digits.
        {"000213298174000", {902, 1, 624, 434, 632, 282, 200}},
        // 13 digits: numeric, 13 / 3 + 1 codewords of 11234567890123 in base 900 (computed with
        // arbitrary-precision integers), as below.
        {"1234567890123", {902, 17, 110, 836, 811, 223}},
        // Twelve digits alone become numeric as a single segment of 8 or more digits.
        {"123456789012", {902, 1, 641, 83, 621, 112}},
        // A byte between AB and C joins the text (lengths 2 + 1 >= 3): shifted with 913.
        {"AB\x01" "C", {1, 913, 1, 89}},
        // Between A and B (1 + 1 < 3) the byte segment takes both letters in: byte compaction.
        {"A\x01" "B", {901, 65, 1, 66}},
        // 6 bytes: 924 and 0x808182838485 in base 900.
        {"\x80\x81\x82\x83\x84\x85", {924, 215, 318, 502, 193, 33}},
        // 7 bytes: 901, the same 5 codewords and the seventh byte alone.
        {"\x80\x81\x82\x83\x84\x85\x86", {901, 215, 318, 502, 193, 33, 0x86}},
        // Sub-modes: a (ll 27) b, 1 (ml 28), ; (ps 29), C (al 28), closing 29.
        {"ab1;C", {27 * 30 + 0, 1 * 30 + 28, 1 * 30 + 29, 0 * 30 + 28, 2 * 30 + 29}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const pdf417Symbol symbol = Encode(c.text, 4, 0);
        ASSERT_EQ(symbol.errorCode, kPdf417Ok);
        EXPECT_EQ(Codewords(symbol, 1, static_cast<int>(c.data.size())), c.data);
    }
    // A letter before twelve digits keeps one text segment: no numeric latch anywhere.
    const pdf417Symbol mixed = Encode("A123456789012", 4, 0);
    EXPECT_EQ(std::count(mixed.codewords + 1, mixed.codewords + mixed.codewords[0], 902), 0);
}

TEST(Pdf417Encoder, SubModeAndMergeChoices) {
    // Choices that a reader decodes either way, so only the codewords show them.
    struct Case {
        std::string text;
        std::vector<int> data;  // codewords after the length descriptor
    } const cases[] = {
        // Lower case, then an upper-case letter followed by two more: latch back to alpha (28 28).
        {"aBCD", {27 * 30 + 0, 28 * 30 + 28, 1 * 30 + 2, 3 * 30 + 29}},
        // ... followed by fewer: one shifted letter (27) and lower case goes on.
        {"aBc", {27 * 30 + 0, 27 * 30 + 1, 2 * 30 + 29}},
        // Punctuation followed by two more: latch through mixed to punctuation (28 25), back to
        // alpha by 29.
        {"A;<>B", {0 * 30 + 28, 25 * 30 + 0, 1 * 30 + 2, 29 * 30 + 1}},
        // ... followed by fewer: punctuation shifts (29).
        {"A;<B", {0 * 30 + 29, 0 * 30 + 29, 1 * 30 + 1}},
        {"A;B", {0 * 30 + 29, 0 * 30 + 1}},
        // A text segment of 5 takes in a following single byte, not a preceding pair.
        {"\x80\x81HELLO\x82", {901, 0x80, 0x81, 900, 7 * 30 + 4, 11 * 30 + 11, 14 * 30 + 29, 913, 0x82}},
        // ... nor a following pair.
        {"\x80\x81HELLO\x82\x83", {901, 0x80, 0x81, 900, 7 * 30 + 4, 11 * 30 + 11, 14 * 30 + 29, 901, 0x82, 0x83}},
        // A byte segment takes in a text shorter than 5 and the byte segment after it.
        {"\x80\x81HI\x82", {901, 0x80, 0x81, 'H', 'I', 0x82}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const pdf417Symbol symbol = Encode(c.text, 4, 0);
        ASSERT_EQ(symbol.errorCode, kPdf417Ok);
        EXPECT_EQ(Codewords(symbol, 1, static_cast<int>(c.data.size())), c.data);
    }
}

TEST(Pdf417Encoder, AutomaticErrorLevelAtItsBoundaries) {
    // Raw codewords give the exact count n; with these column counts the rectangle leaves no more
    // room than the chosen level needs, so the level is the automatic choice itself.
    struct Case {
        int count, columns;
        int level, rows;
    } const cases[] = {
        {40, 1, 2, 48}, {41, 1, 3, 57},      // n <= 40: level 2
        {160, 2, 3, 88}, {161, 3, 4, 65},    // n <= 160: level 3
        {320, 4, 4, 88}, {321, 5, 5, 77},    // n <= 320: level 4, else 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        pdf417Symbol symbol;
        InitPdf417Symbol(symbol);
        symbol.options = kPdf417RawCodewords | kPdf417FixedColumns;
        symbol.dataColumns = c.columns;
        symbol.errorLevel = 8;  // not used without kPdf417UseErrorLevel
        std::fill(symbol.codewords, symbol.codewords + c.count, 900);
        symbol.codewords[0] = c.count;
        symbol.codewordCount = c.count;
        ASSERT_EQ(EncodePdf417(symbol), kPdf417Ok);
        EXPECT_EQ(symbol.errorLevel, c.level);
        EXPECT_EQ(symbol.rows, c.rows);
        EXPECT_EQ(symbol.dataColumns, c.columns);
    }
}

TEST(Pdf417Encoder, SizeLimits) {
    struct Case {
        std::string text;
        int errorCode;
    } const cases[] = {
        {std::string(5421, 'A'), kPdf417TextTooBig},   // over the input limit
        {std::string(5420, '7'), kPdf417TextTooBig},   // within it, but more than 926 codewords
        {std::string(1108, '\x80'), kPdf417Ok},        // 2 + 1108 - 184 = 926 codewords: the largest
        {std::string(1109, '\x80'), kPdf417TextTooBig},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        const pdf417Symbol symbol = Encode(c.text, 30, 0, 0);
        EXPECT_EQ(symbol.errorCode, c.errorCode);
        EXPECT_EQ(symbol.bitMatrix.empty(), c.errorCode != kPdf417Ok);
    }
}

TEST(Pdf417Encoder, SizingOptions) {
    struct Case {
        int options, columns, rows, level;
        int expectColumns, expectRows, expectLevel;
    } const cases[] = {
        // Aspect ratio 0.5, row height 3, automatic level 2, 11 codewords needed:
        // floor((sqrt(68 x 0.5 x 11 x 3 + 32.5^2) - 32.5) / 17 + 0.5) = 1 column of 11 rows.
        {0, 0, 0, 0, 1, 11, 2},
        {kPdf417FixedRectangle, 26, 40, 0, 29, 32, 8},  // 1040 > 928: the maximum rectangle
        {kPdf417FixedRectangle, 20, 50, 0, 16, 58, 8},
        {kPdf417FixedRectangle, 5, 6, 0, 5, 6, 3},      // 30 places, 3 data: 16 <= 27 < 32
        {kPdf417FixedRows, 1, 3, 0, 4, 3, 2},           // 3 + 8 (automatic level 2) over 3 rows
        // Level 9 is taken as the highest that fits (8): 3 + 512 needs more than 90 rows of 2.
        {kPdf417FixedColumns | kPdf417UseErrorLevel, 2, 0, 9, 6, 90, 8},
        {kPdf417FixedColumns | kPdf417UseErrorLevel, 2, 0, -1, 2, 3, 0},   // level -1: 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options * 1000 + c.columns);
        pdf417Symbol symbol;
        InitPdf417Symbol(symbol);
        symbol.text = reinterpret_cast<const uint8_t*>("ABC");
        symbol.options = c.options;
        symbol.dataColumns = c.columns;
        symbol.rows = c.rows;
        symbol.errorLevel = c.level;
        ASSERT_EQ(EncodePdf417(symbol), kPdf417Ok);
        EXPECT_EQ(symbol.dataColumns, c.expectColumns);
        EXPECT_EQ(symbol.rows, c.expectRows);
        EXPECT_EQ(symbol.errorLevel, c.expectLevel);
        EXPECT_EQ(symbol.codewordCount, symbol.rows * symbol.dataColumns);
    }
}

TEST(Pdf417Encoder, InvertFlipsEveryBitOfTheMatrix) {
    const pdf417Symbol plain = Encode("Invert", 3, 2);
    const pdf417Symbol inverted = Encode("Invert", 3, 2, kPdf417FixedColumns | kPdf417UseErrorLevel | kPdf417Invert);
    ASSERT_EQ(plain.bitMatrix.size(), inverted.bitMatrix.size());
    for (size_t i = 0; i < plain.bitMatrix.size(); ++i)
        EXPECT_EQ(plain.bitMatrix[i] ^ inverted.bitMatrix[i], 0xFF);
}

TEST(Pdf417Encoder, RawCodewordsAreChecked) {
    struct Case {
        std::vector<int> codewords;
        int count;
        int errorCode;
    } const cases[] = {
        {{3, 1, 89}, 3, kPdf417Ok},
        {{4, 1, 89}, 3, kPdf417InvalidParameters},    // descriptor differs from the count
        {{3, 1, 929}, 3, kPdf417InvalidParameters},   // no such codeword: no pattern to draw
        {{3, 1, -5}, 3, kPdf417InvalidParameters},
        {{0}, 0, kPdf417InvalidParameters},
    };
    for (const Case& c : cases) {
        pdf417Symbol symbol;
        InitPdf417Symbol(symbol);
        symbol.options = kPdf417RawCodewords | kPdf417FixedColumns;
        symbol.dataColumns = 2;
        std::copy(c.codewords.begin(), c.codewords.end(), symbol.codewords);
        symbol.codewordCount = c.count;
        EXPECT_EQ(EncodePdf417(symbol), c.errorCode);
        EXPECT_EQ(symbol.bitMatrix.empty(), c.errorCode != kPdf417Ok);
    }
}

documentRecord Pdf417Record(const std::string& bytes, int columns, int level, int rowHeight, int rotation = 0) {
    documentRecord record;
    record.barcodeKind = BarcodePdf417;
    record.barcodeData.assign(bytes.begin(), bytes.end());
    record.pdf417Columns = columns;
    record.errorCorrectionLevel = level;
    record.pdf417RowHeight = rowHeight;
    record.pdf417Rotation = rotation;
    return record;
}

TEST(Pdf417Render, ReadsBack) {
    std::string allBytes;
    for (int b = 1; b < 256; ++b)
        allBytes += char(b);
    const std::string cases[] = {
        "PDF417",
        "Hello, World! Paragon nr 1234/2013 (kopia)",
        "lower then UPPER then lower; a;<>b x@@@y ~{}|",
        "tabs\tand\r\nline ends: 10.00$, 5% *=^ done",
        "0123456789012345678901234567890123456789012345678901234567890123456789",  // 70 digits
        "Kod 12345678901234567 w tekscie",
        "AB\x01" "C and then some text",
        allBytes,
        std::string(1108, '\x80'),
    };
    for (const std::string& data : cases) {
        SCOPED_TRACE(data);
        wxImage image;
        ASSERT_TRUE(RenderBarcode(Pdf417Record(data, 6, 2, 3), image));
        const ReadBackSymbol read = ReadBackBarcode(image, ZXing::BarcodeFormat::PDF417);
        ASSERT_TRUE(read.valid);
        EXPECT_EQ(read.bytes, data);
        EXPECT_EQ(read.orientation, 0);
    }
}

TEST(Pdf417Render, TheDrawingSeesTheDataUpToTheFirstNul) {
    wxImage image;
    ASSERT_TRUE(RenderBarcode(Pdf417Record(std::string("Paragon\0ukryty", 15), 4, 2, 3), image));
    const ReadBackSymbol read = ReadBackBarcode(image, ZXing::BarcodeFormat::PDF417);
    ASSERT_TRUE(read.valid);
    EXPECT_EQ(read.bytes, "Paragon");
}

TEST(Pdf417Render, RowHeightAndRotation) {
    // 14 letters: 7 codewords and the descriptor, level 0: 10 rows of one column.
    const std::string data = "ABCDEFGHIJKLMN";
    wxImage image;
    ASSERT_TRUE(RenderBarcode(Pdf417Record(data, 1, 0, 3), image));
    EXPECT_EQ(image.GetSize(), wxSize(86, 30));
    ASSERT_TRUE(RenderBarcode(Pdf417Record(data, 1, 0, 3, 1), image));
    EXPECT_EQ(image.GetSize(), wxSize(30, 86));
    const ReadBackSymbol read = ReadBackBarcode(image, ZXing::BarcodeFormat::PDF417);
    ASSERT_TRUE(read.valid);
    EXPECT_EQ(read.bytes, data);
    EXPECT_EQ(read.orientation, 90);
}

TEST(Pdf417Render, RowHeightIsKeptWithinThePictureBounds) {
    // 10 rows of one column, 86 modules wide.
    struct Case {
        int rowHeight;
        int pixelsPerRow;
    } const cases[] = {{0, 1}, {-4, 1}, {255, 255}, {1 << 30, 3276}};  // 32,767 / 10 rows
    for (const Case& c : cases) {
        wxImage image;
        ASSERT_TRUE(RenderBarcode(Pdf417Record("ABCDEFGHIJKLMN", 1, 0, c.rowHeight), image));
        EXPECT_EQ(image.GetHeight(), 10 * c.pixelsPerRow) << c.rowHeight;
    }
}

TEST(Pdf417Render, TooMuchDataDrawsNothing) {
    wxImage image(2, 2);
    EXPECT_FALSE(RenderBarcode(Pdf417Record(std::string(1109, '\x80'), 6, 2, 3), image));
    EXPECT_EQ(image.GetWidth(), 2);
}

}  // namespace
