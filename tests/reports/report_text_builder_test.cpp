#include "reports/report_text_builder.h"

#include <gtest/gtest.h>

namespace {

wxArrayString Lines(std::initializer_list<const char*> texts) {
    wxArrayString lines;
    for (const char* text : texts) {
        lines.Add(wxString::FromUTF8(text));
    }
    return lines;
}

const wxString kRule40 = "- - - - - - - - - - - - - - - - - - - - ";

}  // namespace

TEST(ReportTextBuilder, CentresAndJustifies) {
    struct Case {
        const char* name;
        void (*build)(reportTextBuilder&);
        wxArrayString expected;
    };
    const Case cases[] = {
        {"10-character title: 15 blanks in front, nothing after",
         [](reportTextBuilder& b) { b.AddCentred("0123456789"); },
         Lines({"               0123456789"})},
        {"a 40-character title is unchanged",
         [](reportTextBuilder& b) { b.AddCentred(wxString('x', 40)); },
         Lines({"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"})},
        {"label and value fill exactly 40 characters",
         [](reportTextBuilder& b) { b.AddLabelValue(wxString::FromUTF8("SPRZEDAŻ"), "123,45"); },
         Lines({"SPRZEDAŻ                          123,45"})},
        {"39 characters together: one blank between them",
         [](reportTextBuilder& b) { b.AddLabelValue(wxString('L', 30), wxString('V', 9)); },
         Lines({"LLLLLLLLLLLLLLLLLLLLLLLLLLLLLL VVVVVVVVV"})},
        {"too long for one line: label, then the value right-aligned",
         [](reportTextBuilder& b) { b.AddLabelValue(wxString('L', 30), wxString('V', 15)); },
         Lines({"LLLLLLLLLLLLLLLLLLLLLLLLLLLLLL          ",
                "                         VVVVVVVVVVVVVVV"})},
        {"width 56 centres on 56 columns",
         [](reportTextBuilder& b) { b.SetWidth(56); b.AddCentred("0123456789"); },
         Lines({"                       0123456789"})},
    };
    for (const Case& c : cases) {
        reportTextBuilder builder;
        c.build(builder);
        EXPECT_EQ(builder.GetLines(), c.expected) << c.name;
    }
}

TEST(ReportTextBuilder, SeparatorsNeverDoubleUnlessForced) {
    reportTextBuilder builder;
    builder.AddSeparator();
    builder.AddSeparator();
    ASSERT_EQ(builder.GetLines().size(), 1u);
    EXPECT_EQ(builder.GetLines()[0], kRule40);
    builder.AddSeparator(true);
    EXPECT_EQ(builder.GetLines().size(), 2u);
    builder.AddLine("x");
    builder.AddSeparator();
    EXPECT_EQ(builder.GetLines().size(), 4u);
}

TEST(ReportTextBuilder, AppendPutsTheOtherInFrontAndMergesTheRule) {
    reportTextBuilder header;
    header.AddLine("HEADER");
    header.AddSeparator();
    reportTextBuilder body;
    body.AddSeparator();
    body.AddLine("BODY");
    body.Append(header);
    EXPECT_EQ(body.GetLines(), Lines({"HEADER", "- - - - - - - - - - - - - - - - - - - - ", "BODY"}));

    // No rule at the seam of one side: nothing is dropped.
    reportTextBuilder plain;
    plain.AddLine("BODY");
    plain.Append(header);
    EXPECT_EQ(plain.GetLines().size(), 3u);

    wxArrayString copied;
    copied.Add("before");
    body.CopyLines(copied);
    EXPECT_EQ(copied.size(), 4u);
    EXPECT_EQ(copied[0], "before");
    EXPECT_EQ(copied[3], "BODY");
}
