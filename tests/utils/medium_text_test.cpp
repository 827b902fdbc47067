#include "utils/medium_text.h"

#include <clocale>
#include <string>

#include <gtest/gtest.h>

TEST(MediumText, ConvertsCodePage1250BothWays) {
    // "Zażółć gęślą jaźń" in code page 1250.
    const std::string bytes = "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1";
    const wxString text = FromMediumText(bytes);
    EXPECT_EQ(text, wxString::FromUTF8("Zażółć gęślą jaźń"));
    EXPECT_EQ(ToMediumText(text), bytes);
}

TEST(MediumText, EdgeBytes) {
    EXPECT_EQ(FromMediumText(std::string("AB\0CD", 5)), "AB");        // NUL ends the text
    EXPECT_EQ(FromMediumText(std::string("\x81")), wxString(wxUniChar(0xFFFD)));  // undefined in 1250
    EXPECT_EQ(FromMediumText(std::string("\xA5\x8C")), wxString::FromUTF8("ĄŚ"));
    EXPECT_EQ(ToMediumText(wxString::FromUTF8("€ ж")), "\x80 ?");
}

TEST(MediumText, LongTextsAcrossTheAsciiFastPath) {
    // Texts longer than eight bytes, with the NUL or the Polish letter inside or after an
    // all-ASCII stretch, and a buffer reused for a shorter text.
    const struct {
        std::string bytes;
        const char* utf8;
    } cases[] = {
        {"PARAGON FISKALNY", "PARAGON FISKALNY"},
        {std::string("ABCDEFGHI\0JKL", 13), "ABCDEFGHI"},
        {std::string("ABCDEFG\0HIJKLMNOP", 17), "ABCDEFG"},
        {"ABCDEFGHIJ\xA5KLMNOPQ\xB9", "ABCDEFGHIJĄKLMNOPQą"},
        {"\x8C" "ABCDEFGHIJKLMNOP", "ŚABCDEFGHIJKLMNOP"},
        {"", ""},
    };
    wxString reused = "a text longer than every case below, to be replaced";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(FromMediumText(c.bytes), wxString::FromUTF8(c.utf8));
        AssignFromMediumText(reused, c.bytes.data(), c.bytes.size());
        EXPECT_EQ(reused, wxString::FromUTF8(c.utf8));
    }
}

TEST(MediumText, UpperCaseFollowsTheCodePageWhateverTheLocale) {
    // In code page 1250 every small letter beyond ASCII has its capital 0x10 (0x9A..0x9F), 0x10,
    // 0x14, 0x10, 0x02 or 0x10 (0xB3..0xBF) or 0x20 (0xE0..0xFE) below it; "ß" (0xDF) has none and
    // the signs "µ", "×" and "÷" are no letters.
    auto expectedUpper = [](unsigned byte) -> unsigned {
        if (byte >= 'a' && byte <= 'z') return byte - 0x20;
        switch (byte) {
        case 0x9A: case 0x9C: case 0x9D: case 0x9E: case 0x9F: case 0xB3: case 0xBA: case 0xBF:
            return byte - 0x10;
        case 0xB9: return 0xA5;
        case 0xBE: return 0xBC;
        default: return byte >= 0xE0 && byte <= 0xFE && byte != 0xF7 ? byte - 0x20 : byte;
        }
    };
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    for (const char* locale : {"C", "C.UTF-8"}) {
        SCOPED_TRACE(locale);
        std::setlocale(LC_CTYPE, locale);
        for (unsigned byte = 1; byte < 256; ++byte) {
            const wxString text = FromMediumText(std::string(1, static_cast<char>(byte)));
            if (text == wxString(wxUniChar(0xFFFD))) continue;  // undefined in the code page
            EXPECT_EQ(ToMediumText(UpperMediumText(text)), std::string(1, static_cast<char>(expectedUpper(byte))))
                << std::hex << byte;
        }
        EXPECT_EQ(UpperMediumText(wxString::FromUTF8("Żółty ser 0,5kg")), wxString::FromUTF8("ŻÓŁTY SER 0,5KG"));
        // Characters beyond the code page stay as they are.
        EXPECT_EQ(UpperMediumText(wxString::FromUTF8("ж ǆ")), wxString::FromUTF8("ж ǆ"));
    }
    std::setlocale(LC_CTYPE, previous.c_str());
}
