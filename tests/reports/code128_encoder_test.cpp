// Code 128: symbol table, check symbol, image size and the walk through code sets, each symbol read
// back with zxing-cpp.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "barcode_reader.h"
#include "reports/barcode_render.h"
#include "reports/code128_encoder.h"

namespace {

documentRecord Code128Record(const std::string& bytes, int kind = BarcodeCode128) {
    documentRecord record;
    record.barcodeKind = kind;
    record.barcodeData.assign(bytes.begin(), bytes.end());
    return record;
}

TEST(Code128Patterns, EveryValueIsAValidSymbolCharacter) {
    // Fixed points of the standard's table; every other value has 3 bars in 11 modules.
    EXPECT_EQ(code128Encoder::GetPattern(0), "bbsbbssbbss");
    EXPECT_EQ(code128Encoder::GetPattern(104), "bbsbssbssss");
    EXPECT_EQ(code128Encoder::GetPattern(106), "bbsssbbbsbsbb");
    EXPECT_EQ(code128Encoder::GetPattern(-1), "");
    EXPECT_EQ(code128Encoder::GetPattern(107), "");
    std::set<wxString> seen;
    for (int value = 0; value < 106; ++value) {
        const wxString pattern = code128Encoder::GetPattern(value);
        SCOPED_TRACE(value);
        ASSERT_EQ(pattern.length(), 11u);
        EXPECT_TRUE(pattern.StartsWith("b"));
        EXPECT_TRUE(pattern.EndsWith("s"));
        EXPECT_EQ(pattern.Freq('b') % 2, 0) << "Code 128 bars add up to an even module count";
        EXPECT_TRUE(seen.insert(pattern).second);
    }
}

TEST(Code128Encoder, AbcAndEmptyTextFollowTheStandardSizes) {
    struct Case {
        const char* text;
        int check;  // (104 + sum of weight x symbol) mod 103
        int width;  // 11 x symbols + 35
    } const cases[] = {
        {"ABC", 1, 68},  // (104 + 33 + 2 x 34 + 3 x 35) mod 103 = 1
        {"", 1, 35},     // 104 mod 103
    };
    for (const Case& c : cases) {
        code128Encoder encoder;
        wxImage image;
        ASSERT_TRUE(encoder.Encode(c.text, image));
        EXPECT_EQ(encoder.CheckSymbol(), c.check) << c.text;
        EXPECT_EQ(image.GetWidth(), c.width) << c.text;
        EXPECT_EQ(image.GetHeight(), 48);
    }
}

TEST(Code128Encoder, DrawsFromTheFirstColumnToTheLast) {
    wxImage image;
    code128Encoder().Encode("ABC", image);
    for (int y : {0, 47}) {
        EXPECT_EQ(image.GetRed(0, y), 0) << "the start symbol's first bar is at x = 0";
        EXPECT_EQ(image.GetRed(67, y), 0) << "the stop symbol's last bar ends at the right edge";
        EXPECT_EQ(image.GetRed(2, y), 255);
    }
}

TEST(Code128Render, ReadsBackAsTheDeviceMeantIt) {
    std::string printable;
    for (char c = ' '; c <= '~'; ++c)
        printable += c;
    std::string pairs = "\xC7";  // CODE C, then every digit pair 00 to 99
    std::string pairDigits;
    for (int n = 0; n < 100; ++n) {
        pairDigits += char('0' + n / 10);
        pairDigits += char('0' + n % 10);
    }
    pairs += pairDigits;
    struct Case {
        std::string data;
        std::string expected;  // what a reader gets
        int width;             // 0: not checked
    } const cases[] = {
        {"ABC", "ABC", 68},
        {printable, printable, 0},
        {pairs, pairDigits, 0},
        {"\xC7" "1234", "1234", 68},              // created 90 wide, cropped to 4 symbols
        {"\xC7" "12" "\xC8" "ab", "12ab", 0},     // CODE B leaves code set C
        {"\xC7" "12" "\xC9" "\x0A" "A", "12\nA", 0},  // CODE A: control characters
        {"\xC7" "123", "1203", 0},                // a last odd digit is read alone: symbol 3
        {"A\x0A" "B", "AB", 57},                  // no symbol for LF in code set B
        {"A\x80\xC2\xCF\xFF" "B", "AB", 57},      // bytes without a symbol are left out
        {"a\xC6\x0A" "b", "a\nb", 0},             // SHIFT: the next character comes from set A
        {"\xC7" "12" "\xCA" "34", "1234", 79},  // FNC1 in code set C is drawn; readers drop it here
        {"\xC7" "+5" "12", "0512", 68},          // a sign in code set C: "+5" reads as 5
        {"\xC7" "-5" "12", "12", 57},            // "-5" reads as -5: no symbol, no check weight
        {std::string("AB\0CD", 5), "AB", 57},     // the text ends at a NUL byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        for (int kind : {BarcodeCode128, BarcodeCode128Alt}) {
            wxImage image;
            ASSERT_TRUE(RenderBarcode(Code128Record(c.data, kind), image));
            if (c.width) {
                EXPECT_EQ(image.GetWidth(), c.width);
            }
            const ReadBackSymbol read = ReadBackBarcode(image, ZXing::BarcodeFormat::Code128);
            ASSERT_TRUE(read.valid);
            EXPECT_EQ(read.bytes, c.expected);
            EXPECT_EQ(read.orientation, 0);
        }
    }
}

TEST(Code128Encoder, TheImageIsAsWideAsTheSymbolsDrawn) {
    // Character 206 is STOP: 13 modules where every other symbol has 11.
    struct Case {
        std::string text;
        int width;
    } const cases[] = {
        {"\xCE", 11 + 13 + 11 + 13},
        {"A\xCE" "B", 11 + 11 + 13 + 11 + 11 + 13},
        {std::string(2000, '\xCE'), 11 + 2000 * 13 + 11 + 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        wxImage image;
        ASSERT_TRUE(code128Encoder().Encode(wxString::From8BitData(c.text.data(), c.text.size()), image));
        ASSERT_EQ(image.GetWidth(), c.width);
        const wxString stop = code128Encoder::GetPattern(106);
        for (int module = 0; module < 13; ++module)
            EXPECT_EQ(image.GetRed(c.width - 13 + module, 47), stop[module] == 'b' ? 0 : 255);
    }
}

TEST(Code128Render, ASymbolWiderThanAPictureMayBeIsNotDrawn) {
    // 2975 letters: 11 x 2975 + 35 = 32,760 pixels, within the 32,767 a picture may have.
    wxImage image;
    ASSERT_TRUE(RenderBarcode(Code128Record(std::string(2975, 'A')), image));
    EXPECT_EQ(image.GetWidth(), 32760);
    for (size_t length : {size_t(2976), size_t(65535)}) {
        wxImage untouched(3, 3);
        EXPECT_FALSE(RenderBarcode(Code128Record(std::string(length, 'A')), untouched)) << length;
        EXPECT_EQ(untouched.GetWidth(), 3);
    }
}

TEST(Code128Render, EmptyDataDrawsNothing) {
    wxImage image(3, 3);
    EXPECT_FALSE(RenderBarcode(Code128Record(""), image));
    EXPECT_EQ(image.GetWidth(), 3);
}

TEST(Code128Encoder, StartAInTheMiddleIsDrawnAsWritten) {
    // Character 203 is START A: drawn in the middle of the symbol, as the text asks.
    wxImage image;
    code128Encoder encoder;
    encoder.Encode(wxString::From8BitData("A\xCB" "B"), image);
    EXPECT_EQ(image.GetWidth(), 11 * 3 + 35);
    const wxString startA = code128Encoder::GetPattern(103);
    for (int module = 0; module < 11; ++module)
        EXPECT_EQ(image.GetRed(22 + module, 0), startA[module] == 'b' ? 0 : 255);
}

}  // namespace
