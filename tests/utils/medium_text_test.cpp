#include "utils/medium_text.h"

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
