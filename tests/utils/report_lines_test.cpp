/*
 * Checks the report-line helpers only through their outputs: centring text in a width, justifying
 * two texts across a width, dashed separator lines and counting the lines that are not separators,
 * appending and joining line arrays, spacing out text, and wrapping a line into pieces. Most tests
 * loop over tables of cases and stream the case values into the failure message. Expected strings
 * are built by hand from blanks and letters. Lines turns a brace list of C strings into the
 * wxArrayString form the helpers use.
 */
#include "utils/report_lines.h"

#include <gtest/gtest.h>

namespace {

// Adds the texts in the listed order, so expected arrays can be written as brace lists.
wxArrayString Lines(std::initializer_list<const char*> texts) {
    wxArrayString lines;
    for (const char* text : texts) {
        lines.Add(text);
    }
    return lines;
}

}  // namespace

TEST(ReportLines, CentreText) {
    struct Case {
        // Each case gives the text length, the width and the blanks expected before the text: 10
        // in 40 gets (40 - 10) / 2 = 15, 39 in 40 rounds down to 0, 45 in 40 gets none, and 5 in
        // 56 gets 25.
        int length, width, blanks;
    } cases[] = {
        {10, 40, 15}, {39, 40, 0}, {40, 40, 0}, {45, 40, 0}, {0, 40, 20}, {5, 56, 25},
    };
    for (const Case& c : cases) {
        const wxString text(wxUniChar('x'), c.length);
        const wxString centred = CentreText(text, c.width);
        EXPECT_EQ(centred, wxString(' ', c.blanks) + text) << c.length << " on " << c.width;
    }
    const wxString longText(wxUniChar('y'), 45);
    // Centre40 leaves text longer than 40 unchanged, and "AB" gets (40 - 2) / 2 = 19 blanks.
    EXPECT_EQ(Centre40(longText), longText);
    EXPECT_EQ(Centre40("AB"), wxString(' ', 19) + "AB");
}

TEST(ReportLines, JustifyPair) {
    // The blanks make up the width exactly: 40 - 4 - 5 = 31.
    EXPECT_EQ(JustifyPair("ABCD", "12345", 40), "ABCD" + wxString(' ', 31) + "12345");
    EXPECT_EQ(JustifyPair("ABCD", "12345", 10), "ABCD 12345");  // 4 + 5 + 1 is not below 10
    EXPECT_EQ(JustifyPair("ABCD", "12345", 11), "ABCD  12345");
    // With an empty right text the left one is padded to the width, and text already wider is not
    // cut.
    EXPECT_EQ(JustifyPair("ABCD", "", 3), "ABCD");
    EXPECT_EQ(JustifyPair("AB", "", 4), "AB  ");
}

TEST(ReportLines, Separators) {
    EXPECT_EQ(SeparatorLine(40).length(), 40u);
    EXPECT_TRUE(SeparatorLine(40).EndsWith(" "));
    EXPECT_EQ(SeparatorLine(56), SeparatorLine(2) + SeparatorLine(54));
    EXPECT_EQ(SeparatorLine(56).length(), 56u);
    // The line is width / 2 pairs of a dash and a blank, so an odd width loses a character: 7
    // gives three pairs and 1 gives none.
    EXPECT_EQ(SeparatorLine(7), "- - - ");
    EXPECT_EQ(SeparatorLine(1), "");

    wxArrayString lines = Lines({"SUMA", "- - - - - - x"});
    AddSeparatorLine(lines, 40);
    lines.Add("- - - - -");  // five pairs: not a separator
    lines.Add(" - - - - - - -");
    EXPECT_EQ(lines.size(), 5u);
    // Two of the five lines count as separators, and the line AddSeparatorLine appended is one of
    // them.
    EXPECT_EQ(CountNonSeparatorLines(lines), 3);
}

TEST(ReportLines, AppendAndJoin) {
    wxArrayString target = Lines({"a"});
    // AppendLines returns the target array itself, checked here by address.
    EXPECT_EQ(&AppendLines(target, Lines({"b", "", "c"})), &target);
    EXPECT_EQ(target, Lines({"a", "b", "", "c"}));
    // Every line, including an empty one, ends in "\n", and an empty array joins to empty text.
    EXPECT_EQ(JoinLines(target), "a\nb\n\nc\n");
    EXPECT_EQ(JoinLines(wxArrayString()), "");
}

TEST(ReportLines, SpaceOut) {
    // The first count characters stay as they are and each later one gets a blank after it: with
    // 2, "AB" stays and "C " and "D " follow. A count at or past the length leaves the text as it
    // is, and the Polish case shows that characters are counted, not UTF-8 bytes.
    EXPECT_EQ(SpaceOut("ABCD", 2), "ABC D ");
    EXPECT_EQ(SpaceOut("ABCD", 0), "A B C D ");
    EXPECT_EQ(SpaceOut("ABCD", 4), "ABCD");
    EXPECT_EQ(SpaceOut("ABCD", 9), "ABCD");
    EXPECT_EQ(SpaceOut(wxString::FromUTF8("ŻÓŁW"), 3), wxString::FromUTF8("ŻÓŁW "));
}

TEST(ReportLines, WrapLine) {
    const struct {
        const char* text;
        int width;
        std::initializer_list<const char*> pieces;
    } cases[] = {
        {"", 10, {""}},
        {"krotki", 10, {"krotki"}},
        {"dokladnie10", 11, {"dokladnie10"}},
        {"ala ma kota i psa", 10, {"ala ma", "kota i psa"}},  // the blank at the cut is dropped
        {"xxxxxxxxxxxxxxxxxxxxxxxxx", 10, {"xxxxxxxxxx", "xxxxxxxxxx", "xxxxx"}},
        {"2024-01-01 59,99 A", 16, {"2024-01-01 59,99", "A"}},  // a blank right after a full piece
        {"   wciety", 4, {"  ", "wcie", "ty"}},
        {"abc", 0, {"a", "b", "c"}},  // at least one character a piece
    };
    // A piece breaks at the last blank within the width, and that blank is dropped; a word wider
    // than the width is cut hard. So "   wciety" in 4 breaks at its third blank into "  ", then
    // cuts into "wcie" and "ty".
    for (const auto& c : cases) {
        EXPECT_EQ(WrapLine(c.text, c.width), Lines(c.pieces)) << c.text;
    }
    wxArrayString polish;
    polish.Add(wxString::FromUTF8("ŻÓŁTA"));
    polish.Add(wxString::FromUTF8("ĆMA"));
    // The width counts characters, so "ŻÓŁTA " fits 6 and the break falls on its blank even though
    // the letters take several bytes.
    EXPECT_EQ(WrapLine(wxString::FromUTF8("ŻÓŁTA ĆMA"), 6), polish);
}
