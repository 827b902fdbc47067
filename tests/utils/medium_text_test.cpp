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
