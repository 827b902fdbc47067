// Tests of the print model: escape pairs and bold spacing in AddText, the wide flag, pictures
// stored once by key, key order, block look-up of wide printing and independent copies.
#include <gtest/gtest.h>

#include "reports/print_model.h"

namespace {

const wxString ESC(wxChar(0x1B));

wxString Repeat(const wxString& text, int times) {
    wxString repeated;
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

struct AddTextCase {
    const char* name;
    wxString line;
    wxString displayed;
    bool wide;
};

class PrintModelAddText : public ::testing::TestWithParam<AddTextCase> {};

TEST_P(PrintModelAddText, DisplaysTextAndSetsWide) {
    const AddTextCase& c = GetParam();
    ROPrintModel model;
    model.AddText(c.line);
    ASSERT_EQ(model.Lines().size(), 1u);
    const ROPrintLine& line = model.Lines()[0];
    EXPECT_EQ(line.displayText, c.displayed);
    EXPECT_EQ(line.rawText, c.line);
    EXPECT_TRUE(line.IsText());
    EXPECT_EQ(line.flag, 0);
    EXPECT_EQ(model.IsWide(), c.wide);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PrintModelAddText,
    ::testing::Values(
        AddTextCase{"BoldFromStart", ESC + "WTOTAL", "T O T A L ", false},
        AddTextCase{"BoldAfterTwoLetters", "AB" + ESC + "ECD", "ABC D ", false},
        // B is looked for after W: its position wins although it stands earlier in the line.
        AddTextCase{"LaterPairOverrides", "A" + ESC + "BBC" + ESC + "WDE", "AB C D E ", false},
        AddTextCase{"SecondPairFurtherRight", "A" + ESC + "WBC" + ESC + "BDE", "ABCD E ", false},
        // Invisible pairs before the bold pair do not count for its position.
        AddTextCase{"PairsBeforeBoldDoNotCount", ESC + "4AB" + ESC + "WCD", "ABC D ", false},
        AddTextCase{"EveryOccurrenceRemoved", ESC + "WA" + ESC + "WB", "A B ", false},
        AddTextCase{"OtherPairsDropped", "x" + ESC + "4y" + ESC + "_z" + ESC + "d", "xyz", false},
        AddTextCase{"TrailingEscDropped", wxString("abc") + ESC, "abc", false},
        AddTextCase{"OnlyWidePair", ESC + "!", "", true},
        AddTextCase{"WidePairInText", "AB" + ESC + "!CD", "ABCD", true},
        AddTextCase{"FortyCharacters", wxString('x', 40), wxString('x', 40), false},
        AddTextCase{"FortyOneCharacters", wxString('x', 41), wxString('x', 41), true},
        AddTextCase{"BoldSpacingMakesWide", ESC + "E" + wxString('y', 25), Repeat("y ", 25), true},
        AddTextCase{"PolishLetters", wxString::FromUTF8("Zażółć"), wxString::FromUTF8("Zażółć"),
                    false}),
    [](const ::testing::TestParamInfo<AddTextCase>& info) { return info.param.name; });

TEST(PrintModel, WideFlagIsNeverCleared) {
    ROPrintModel model;
    model.AddText(ESC + "!");
    model.AddText("short");
    model.AddBreak();
    EXPECT_TRUE(model.IsWide());
}

TEST(PrintModel, AddLinesKeepsOrderAndBreakHasNoText) {
    ROPrintModel model;
    wxArrayString lines;
    lines.Add("one");
    lines.Add("two");
    model.AddLines(lines);
    model.AddBreak();
    ASSERT_EQ(model.Lines().size(), 3u);
    EXPECT_EQ(model.Lines()[0].displayText, "one");
    EXPECT_EQ(model.Lines()[1].displayText, "two");
    const ROPrintLine& brk = model.Lines()[2];
    EXPECT_TRUE(brk.IsBreak());
    EXPECT_FALSE(brk.IsText());
    EXPECT_TRUE(brk.rawText.empty() && brk.displayText.empty() && brk.key.text.empty());
}

wxImage FilledImage(int width, int height, unsigned char red) {
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), red, 0, 0);
    return image;
}

TEST(PrintModel, EqualKeysStoreOnePictureAndTwoLines) {
    ROPrintModel model;
    model.AddImage(FilledImage(4, 2, 10), "logo", 7, 3, "LOGO", 2);
    model.AddImage(FilledImage(4, 2, 20), "logo", 7, 3, "LOGO2", 3);
    model.AddImageRef("logo", 7, 3, "LOGO3", 0);
    ASSERT_EQ(model.Images().size(), 1u);
    EXPECT_EQ(model.Images().begin()->second.GetRed(0, 0), 20);
    ASSERT_EQ(model.Lines().size(), 3u);
    for (const ROPrintLine& line : model.Lines()) {
        EXPECT_TRUE(line.IsPicture());
        EXPECT_EQ(line.rawText, line.displayText);
        ASSERT_NE(model.FindImage(line), nullptr);
    }
    EXPECT_EQ(model.Lines()[0].flag, 0);  // only the lowest bit is kept
    EXPECT_EQ(model.Lines()[1].flag, 1);
    EXPECT_TRUE(model.HasImage("logo", 7, 3));
    EXPECT_FALSE(model.HasImage("logo", 3, 7));
    EXPECT_FALSE(model.IsWide());
}

TEST(PrintModel, ReferenceWithoutPictureFindsNothing) {
    ROPrintModel model;
    model.AddImageRef("bc", 1, 1, "12345", 1);
    model.AddImage(wxImage(), "empty", 0, 0, "E", 0);  // a picture without pixels
    EXPECT_TRUE(model.Lines()[0].IsPicture());
    EXPECT_EQ(model.FindImage(model.Lines()[0]), nullptr);
    EXPECT_EQ(model.FindImage(model.Lines()[1]), nullptr);
}

TEST(PrintModel, KeysOrderByTextThenSecondThenFirst) {
    // Each key is below the next.
    const ROPrintImageKey ordered[] = {
        {"a", 9, 1}, {"a", 1, 2}, {"a", 2, 2}, {"b", 0, 0},
    };
    for (size_t i = 0; i + 1 < std::size(ordered); ++i) {
        EXPECT_TRUE(ordered[i] < ordered[i + 1]) << i;
        EXPECT_FALSE(ordered[i + 1] < ordered[i]) << i;
        EXPECT_FALSE(ordered[i] == ordered[i + 1]) << i;
    }
    EXPECT_TRUE((ROPrintImageKey{"a", 1, 2} == ROPrintImageKey{"a", 1, 2}));
}

TEST(PrintModel, CopiesAreIndependent) {
    ROPrintModel model;
    wxImage image = FilledImage(2, 2, 10);
    model.AddImage(image, "k", 0, 0, "pic", 0);
    // The caller drawing on into its own image must not reach the model.
    image.GetData()[0] = 99;
    ROPrintModel copy = model;

    model.AddText(ESC + "!");
    model.AddImage(FilledImage(2, 2, 50), "k", 0, 0, "pic", 0);

    EXPECT_FALSE(copy.IsWide());
    ASSERT_EQ(copy.Lines().size(), 1u);
    EXPECT_EQ(copy.Images().begin()->second.GetRed(0, 0), 10);
    EXPECT_EQ(model.Images().begin()->second.GetRed(0, 0), 50);
}

TEST(PrintModel, WidePrintBlockEndsAtBreaks) {
    ROPrintModel model;
    model.AddText("header");                       // 0
    model.AddBreak();                              // 1
    model.AddText("A" + ESC + "!B");               // 2
    model.AddImageRef("logo", 0, 0, "L", 0);       // 3
    model.AddText("after");                        // 4
    model.AddBreak();                              // 5
    model.AddImageRef("logo", 0, 0, "L", 0);       // 6
    model.AddText("x" + ESC + "!");                // 7
    model.AddImageRef("logo", 0, 0, "L", 0);       // 8 (first line of its block is a picture)
    EXPECT_FALSE(model.BlockHasWidePrint(0));
    EXPECT_TRUE(model.BlockHasWidePrint(3));
    EXPECT_TRUE(model.BlockHasWidePrint(4));
    EXPECT_TRUE(model.BlockHasWidePrint(6));        // found after the line
    EXPECT_TRUE(model.BlockHasWidePrint(8));        // found before the line
    EXPECT_FALSE(model.BlockHasWidePrint(99));

    ROPrintModel narrow;
    narrow.AddText("x" + ESC + "!");
    narrow.AddBreak();
    narrow.AddImageRef("logo", 0, 0, "L", 0);
    EXPECT_FALSE(narrow.BlockHasWidePrint(2));
}

}  // namespace
