#include "utils/escape_pairs.h"

#include <gtest/gtest.h>

namespace {

// Texts with "^" standing for ESC, to keep the tables readable.
wxString E(const char* text) {
    wxString result = wxString::FromUTF8(text);
    result.Replace("^", wxString(kEscape));
    return result;
}

}  // namespace

TEST(EscapePairs, VisibleLength) {
    struct Case {
        const char* text;
        int limit;
        int expected;
    } cases[] = {
        {"^!AB", 4, 2},   {"^!AB", -1, 0}, {"^!AB", 0, 0},  {"^!AB", 100, 2},
        {"AB^WCD", 2, 2}, {"AB^WCD", 3, 2}, {"AB^WCD", 5, 3}, {"^", 1, 0},
        {"^^AB", 4, 2},   {"", 5, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VisibleLength(E(c.text), c.limit), c.expected) << c.text << " limit " << c.limit;
    }
}

TEST(EscapePairs, StripEscapes) {
    struct Case {
        const char* text;
        bool keepNewlines;
        const char* expected;
    } cases[] = {
        {"^WCHLEB^E", true, "CHLEB"},  // a trailing pair
        {"AB^", true, "AB"},           // an ESC at the end goes alone
        {"^^A", true, "A"},            // ESC ESC: the pair is the two ESCs
        {"A\n^!B\n", true, "A\nB\n"},
        {"A\n^!B\n", false, "AB"},
        {"A^\nB", true, "AB"},         // a newline after ESC belongs to the pair
        {"ŻÓŁĆ^4ę", false, "ŻÓŁĆę"},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StripEscapes(E(c.text), c.keepNewlines), wxString::FromUTF8(c.expected))
            << c.text;
    }
}

TEST(EscapePairs, StripControlChars) {
    EXPECT_EQ(StripControlChars(E("A\tB\rC\nD^!E")), "ABCD!E");
    EXPECT_EQ(StripControlChars(wxString::FromUTF8("Zażółć ")), wxString::FromUTF8("Zażółć "));
}
