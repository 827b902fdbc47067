// The PDF writer checked through a real PDF reader (poppler): font loading, cell geometry and cursor
// moves, automatic page breaks with header, footer and page count, pictures embedded
// once per name, searchable Polish text, lines drawn as glyph runs or shaped, and failed saves.
#include "reports/pdf_document.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include <gtest/gtest.h>
#include <wx/log.h>

#include "support/file_contents.h"
#include "support/file_size_limit.h"
#include "support/pdf_probe.h"
#include "support/temporary_folder.h"

namespace {

const wxString kFontDescription = VARNEX_SOURCE_DIR "/data/luximr.xml";
constexpr double kMargin = 28.35 / 72 * 25.4;  // default margin, mm
constexpr double kCellMargin = kMargin / 10;
constexpr double kTolerance = 0.3;              // mm

class PdfDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pdf.AddFont("Mono", "", kFontDescription));
        ASSERT_TRUE(pdf.SetFont("mono", "", 10));
    }

    TemporaryCurrentFolder folder{false};
    PdfDocument pdf;
};

}  // namespace

TEST(PdfDocumentFonts, AddFontNeedsAReadableDescriptionOfAnInstalledFace) {
    TemporaryCurrentFolder folder(false);
    WriteFileContents("no-face.xml", "<pdf-font></pdf-font>");
    WriteFileContents("not-xml.xml", "DejaVu Sans Mono");
    WriteFileContents("other-root.xml", "<font><face>DejaVu Sans Mono</face></font>");
    WriteFileContents("missing-face.xml", "<pdf-font><face>Nonexistent Typeface Xq</face></pdf-font>");
    WriteFileContents("local.xml", "<pdf-font>\n  <face> DejaVu Sans Mono </face>\n</pdf-font>");
    const struct {
        const char* file;
        bool loads;
    } cases[] = {
        {"missing.xml", false}, {"no-face.xml", false}, {"not-xml.xml", false},
        {"other-root.xml", false}, {"missing-face.xml", false},  // no silent substitute font
        {"local.xml", true},  // relative to the current folder
    };
    for (const auto& c : cases) {
        wxLogNull quiet;
        PdfDocument pdf;
        EXPECT_EQ(pdf.AddFont("LuxiMono", "", c.file), c.loads) << c.file;
        EXPECT_EQ(pdf.SetFont("LuxiMono", "", 7), c.loads) << c.file;
    }
    PdfDocument pdf;
    ASSERT_TRUE(pdf.AddFont("LuxiMono", "", kFontDescription));
    EXPECT_FALSE(pdf.SetFont("LuxiMono", "B", 7));  // only the style that was added
    EXPECT_FALSE(pdf.SetFont("Courier", "", 7));
}

TEST_F(PdfDocumentTest, CellMovesTheCursorAsAsked) {
    pdf.AddPage();
    EXPECT_NEAR(pdf.GetX(), kMargin, 1e-9);
    EXPECT_NEAR(pdf.GetY(), kMargin, 1e-9);
    const struct {
        PdfLineBreak lineBreak;
        double x, y;  // expected after Cell(30, 5) at (50, 100)
    } cases[] = {
        {PdfLineBreak::Right, 80, 100},
        {PdfLineBreak::NextLine, kMargin, 105},
        {PdfLineBreak::Below, 50, 105},
    };
    for (const auto& c : cases) {
        pdf.SetY(100);
        EXPECT_NEAR(pdf.GetX(), kMargin, 1e-9);  // SetY returns x to the left margin
        pdf.SetX(50);
        pdf.Cell(30, 5, "x", c.lineBreak);
        EXPECT_NEAR(pdf.GetX(), c.x, 1e-9);
        EXPECT_NEAR(pdf.GetY(), c.y, 1e-9);
    }
    pdf.SetX(-60);  // from the right edge
    EXPECT_NEAR(pdf.GetX(), 150, 1e-9);
    pdf.Ln(7);
    EXPECT_NEAR(pdf.GetX(), kMargin, 1e-9);
    EXPECT_NEAR(pdf.GetY(), 112, 1e-9);
    pdf.Ln();  // by the last cell height
    EXPECT_NEAR(pdf.GetY(), 117, 1e-9);
}

TEST_F(PdfDocumentTest, CellAlignsTextWithinItsWidth) {
    pdf.AddPage();
    pdf.SetY(50);
    pdf.SetX(40);
    pdf.Cell(60, 6, "lewo", PdfLineBreak::NextLine, PdfAlign::Left);
    pdf.SetX(40);
    pdf.Cell(60, 6, "prawo", PdfLineBreak::NextLine, PdfAlign::Right);
    pdf.SetX(40);
    pdf.Cell(60, 6, "środek", PdfLineBreak::NextLine, PdfAlign::Center);
    pdf.Cell(0, 6, "margines", PdfLineBreak::NextLine, PdfAlign::Right);  // width 0: to the right margin
    ASSERT_TRUE(pdf.SaveAsFile("cells.pdf"));

    const auto words = PdfWords("cells.pdf");
    const PdfWord* left = FindPdfWord(words, "lewo");
    const PdfWord* right = FindPdfWord(words, "prawo");
    const PdfWord* centre = FindPdfWord(words, "środek");
    const PdfWord* margin = FindPdfWord(words, "margines");
    ASSERT_TRUE(left && right && centre && margin);
    EXPECT_NEAR(left->xMin, 40 + kCellMargin, kTolerance);
    EXPECT_NEAR(right->xMax, 100 - kCellMargin, kTolerance);
    EXPECT_NEAR((centre->xMin + centre->xMax) / 2, 70, kTolerance);
    EXPECT_NEAR(margin->xMax, 210 - kMargin - kCellMargin, kTolerance);
    EXPECT_NEAR(right->yMin - left->yMin, 6, kTolerance);
    // The width used for the layout is the width drawn: 10 pt mono, 6 characters.
    EXPECT_NEAR(centre->xMax - centre->xMin, pdf.GetStringWidth("środek"), kTolerance);
}

namespace {

// Counts header and footer calls and prints the page number with the page-count alias.
class CountingDocument : public PdfDocument {
public:
    void Header() override {
        ++headers;
        Cell(0, 5, wxString::Format("Naglowek%d", PageNo()), PdfLineBreak::NextLine);
    }
    void Footer() override {
        ++footers;
        SetY(-8);  // below the page-break line: must not break the page again
        Cell(0, 5, wxString::Format("Stopka%d/{nb}", PageNo()));
    }
    int headers = 0;
    int footers = 0;
};

}  // namespace

TEST(PdfDocumentPages, AutomaticPageBreaksCallHeaderAndFooterAndCountPages) {
    TemporaryCurrentFolder folder(false);
    CountingDocument pdf;
    ASSERT_TRUE(pdf.AddFont("LuxiMono", "", kFontDescription));
    pdf.SetFont("LuxiMono", "", 10);
    pdf.SetAutoPageBreak(true, 20);
    pdf.AliasNbPages();
    pdf.AddPage();
    for (int i = 0; i < 100; ++i) {
        pdf.Cell(0, 6, wxString::Format("linia%03d", i), PdfLineBreak::NextLine);  // (297 - 20 - 10 - 5) / 6: 43 a page
    }
    ASSERT_TRUE(pdf.SaveAsFile("pages.pdf"));
    EXPECT_EQ(pdf.PageNo(), 3);
    EXPECT_EQ(pdf.headers, 3);
    EXPECT_EQ(pdf.footers, 3);

    const std::string text3 = PdfText("pages.pdf");
    EXPECT_NE(text3.find("Stopka2/3"), std::string::npos);
    EXPECT_EQ(text3.find("{nb}"), std::string::npos);
    for (const PdfWord& word : PdfWords("pages.pdf")) {
        if (word.text.rfind("linia", 0) == 0) {
            EXPECT_LE(word.yMax, 297 - 20 + kTolerance) << word.text;
            EXPECT_GE(word.yMin, kMargin + 5 - kTolerance) << word.text;  // below the header
        }
    }
    const auto words = PdfWords("pages.pdf");
    const PdfWord* firstOnPage2 = FindPdfWord(words, "linia043");
    ASSERT_TRUE(firstOnPage2);
    EXPECT_EQ(firstOnPage2->page, 2);
}

namespace {

// Pages of text with a picture on each, as the report writers make them.
void DrawPages(CountingDocument& pdf, const wxImage& picture) {
    ASSERT_TRUE(pdf.AddFont("LuxiMono", "", kFontDescription));
    pdf.SetFont("LuxiMono", "", 10);
    pdf.SetAutoPageBreak(true, 20);
    pdf.AliasNbPages();
    pdf.SetTitle("Tytuł");
    pdf.AddPage();
    for (int i = 0; i < 150; ++i) {
        pdf.Cell(0, 6, wxString::Format(wxString::FromUTF8("linia %03d zażółć"), i), PdfLineBreak::NextLine);
        if (i % 20 == 0) pdf.Image("@logo", picture, 20, pdf.GetY(), 30, 10);
        if (i % 50 == 0) pdf.Line(10, pdf.GetY(), 50, pdf.GetY());
    }
}

}  // namespace

// Counting the pages, then drawing each into the file as it ends, gives the very file that
// recording every page and saving them at the end gives; a stop or a wrong count leaves no file.
TEST(PdfDocumentPages, PagesDrawnAsTheyEndGiveTheFileOfPagesSavedAtTheEnd) {
    TemporaryCurrentFolder folder(false);
    wxImage picture(30, 10);
    for (int x = 0; x < 30; ++x) picture.SetRGB(x, x % 10, 200, 10, 10);

    CountingDocument recorded;
    DrawPages(recorded, picture);
    ASSERT_TRUE(recorded.SaveAsFile("recorded.pdf"));

    CountingDocument counter;
    counter.CountPagesOnly();
    DrawPages(counter, picture);
    EXPECT_EQ(counter.PageNo(), recorded.PageNo());
    EXPECT_EQ(counter.PageNo(), 4);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);  // counting writes nothing

    CountingDocument streamed;
    ASSERT_TRUE(streamed.StartFile("streamed.pdf", counter.PageNo()));
    DrawPages(streamed, picture);
    EXPECT_FALSE(std::filesystem::exists("streamed.pdf"));  // only once it is complete
    ASSERT_TRUE(streamed.FinishFile());
    EXPECT_EQ(PdfWithoutCreationDate(ReadFileContents("streamed.pdf")),
              PdfWithoutCreationDate(ReadFileContents("recorded.pdf")));
    EXPECT_NE(PdfText("streamed.pdf").find("Stopka4/4"), std::string::npos);
    EXPECT_TRUE(PdfIsWellFormed("streamed.pdf"));
    const auto images = PdfImages("streamed.pdf");
    ASSERT_EQ(images.size(), 8u);
    for (const PdfImageUse& use : images) EXPECT_EQ(use.objectId, images[0].objectId);  // once on every page

    WriteFileContents("old.pdf", "stary");
    {
        CountingDocument abandoned;
        ASSERT_TRUE(abandoned.StartFile("old.pdf", counter.PageNo()));
        DrawPages(abandoned, picture);
    }  // stopped: never finished
    CountingDocument miscounted;
    ASSERT_TRUE(miscounted.StartFile("old.pdf", counter.PageNo() + 1));
    DrawPages(miscounted, picture);
    EXPECT_FALSE(miscounted.FinishFile());
    EXPECT_EQ(ReadFileContents("old.pdf"), "stary");
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(".")) left.insert(entry.path().filename().string());
    EXPECT_EQ(left, std::set<std::string>({"old.pdf", "recorded.pdf", "streamed.pdf"}));
}

TEST_F(PdfDocumentTest, WithoutAutomaticBreaksTextRunsOn) {
    pdf.SetAutoPageBreak(false, 0);
    pdf.AddPage();
    pdf.SetY(290);
    pdf.Cell(0, 20, "dalej");
    ASSERT_TRUE(pdf.SaveAsFile("nobreak.pdf"));
    EXPECT_EQ(pdf.PageNo(), 1);
}

TEST_F(PdfDocumentTest, PolishTextIsEmbeddedSearchable) {
    pdf.AddPage();
    pdf.Cell(0, 5, wxString::FromUTF8("Zażółć gęślą jaźń"), PdfLineBreak::NextLine);
    pdf.Cell(0, 5, wxString::FromUTF8("ŻÓŁTA ĆMA"), PdfLineBreak::NextLine);
    ASSERT_TRUE(pdf.SaveAsFile("polish.pdf"));
    const std::string text = PdfText("polish.pdf");
    EXPECT_NE(text.find("Zażółć gęślą jaźń\nŻÓŁTA ĆMA"), std::string::npos) << text;
    const std::string fonts = PdfFonts("polish.pdf");
    // name, type, encoding, emb, sub, uni: embedded subset with a Unicode map
    EXPECT_NE(fonts.find("DejaVuSansMono"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("yes yes yes"), std::string::npos) << fonts;
}

// Lines are drawn as runs of glyphs found once per character; a line with a character the font
// lacks is shaped whole, in a fallback font where one has the character (embedded too), else as the
// font's missing-glyph box standing for it; a character beyond the Latin letters keeps its text.
// Every kind, in one column, sits where the layout measured it, and its text reads back.
TEST_F(PdfDocumentTest, LinesOfEveryKindSitWhereTheLayoutPutThem) {
    const wxString lines[] = {
        wxString::FromUTF8("ŻÓŁW 12,99 A"),
        wxString::FromUTF8("CHA 漢字 KOT"),  // no installed font has these
        wxString::FromUTF8("P A R A G O N    KOT"),
        wxString::FromUTF8("CENA 5 € KOT"),
        wxString::FromUTF8("NR ① KOT"),  // in the proportional face of the family, not the monospaced one
    };
    pdf.AddPage();
    for (const wxString& line : lines) {
        pdf.SetX(30);
        pdf.Cell(0, 5, line, PdfLineBreak::NextLine);
    }
    ASSERT_TRUE(pdf.SaveAsFile("kinds.pdf"));

    const std::string text = PdfText("kinds.pdf");
    EXPECT_NE(text.find("ŻÓŁW 12,99 A"), std::string::npos) << text;
    EXPECT_NE(text.find("P A R A G O N"), std::string::npos) << text;
    EXPECT_NE(text.find("CENA 5 € KOT"), std::string::npos) << text;
    EXPECT_NE(text.find("CHA 漢字 KOT"), std::string::npos) << text;
    EXPECT_NE(text.find("NR ① KOT"), std::string::npos) << text;
    const std::string fonts = PdfFonts("kinds.pdf");
    EXPECT_NE(fonts.find("+DejaVuSans "), std::string::npos) << fonts;  // the fallback, once
    const auto words = PdfWords("kinds.pdf");
    std::vector<const PdfWord*> cats;
    for (const PdfWord& word : words) {
        if (word.text == "KOT") cats.push_back(&word);
    }
    ASSERT_EQ(cats.size(), 4u) << text;
    // by line, top down: the text layer's order of words need not be the drawing order
    std::sort(cats.begin(), cats.end(), [](const PdfWord* a, const PdfWord* b) { return a->yMin < b->yMin; });
    EXPECT_NEAR(cats[0]->xMin, 30 + kCellMargin + pdf.GetStringWidth(wxString::FromUTF8("CHA 漢字 ")), kTolerance);
    EXPECT_NEAR(cats[1]->xMin, 30 + kCellMargin + pdf.GetStringWidth("P A R A G O N    "), kTolerance);
    EXPECT_NEAR(cats[2]->xMin, 30 + kCellMargin + pdf.GetStringWidth(wxString::FromUTF8("CENA 5 € ")), kTolerance);
    EXPECT_NEAR(cats[3]->xMin, 30 + kCellMargin + pdf.GetStringWidth(wxString::FromUTF8("NR ① ")), kTolerance);
    EXPECT_TRUE(PdfIsWellFormed("kinds.pdf"));
    const PdfWord* price = FindPdfWord(words, "12,99");
    ASSERT_TRUE(price);
    EXPECT_NEAR(price->xMin, 30 + kCellMargin + pdf.GetStringWidth(wxString::FromUTF8("ŻÓŁW ")), kTolerance);
}

TEST_F(PdfDocumentTest, APictureIsEmbeddedOncePerName) {
    wxImage black(8, 4);  // black
    wxImage white(8, 4);
    white.SetRGB(wxRect(0, 0, 8, 4), 255, 255, 255);
    pdf.AddPage();
    EXPECT_TRUE(pdf.Image("@a", black, 20, 20, 40, 20));
    EXPECT_TRUE(pdf.Image("@a", white, 20, 50, 40, 20));  // the name's first picture again
    EXPECT_TRUE(pdf.Image("@b", black, 20, 80, 16, 8));
    pdf.AddPage();
    EXPECT_TRUE(pdf.Image("@a", wxImage(), 20, 20, 40, 20));  // pixels are not needed any more
    EXPECT_FALSE(pdf.Image("@c", wxImage(), 20, 20, 40, 20));
    EXPECT_FALSE(pdf.Image("@d", black, 20, 20, 0, 20));
    ASSERT_TRUE(pdf.SaveAsFile("images.pdf"));

    const auto images = PdfImages("images.pdf");
    ASSERT_EQ(images.size(), 4u);
    std::set<int> objects;
    for (const PdfImageUse& use : images) {
        objects.insert(use.objectId);
        EXPECT_EQ(use.width, 8);
        EXPECT_EQ(use.height, 4);
    }
    EXPECT_EQ(objects.size(), 2u);
    EXPECT_EQ(images[0].objectId, images[1].objectId);
    EXPECT_EQ(images[3].page, 2);
    EXPECT_EQ(images[3].objectId, images[0].objectId);

    const PdfBox second = PdfDarkBox("images.pdf", 1, {0, 45, 210, 75});  // drawn black, not white
    EXPECT_NEAR(second.xMin, 20, 0.2);
    EXPECT_NEAR(second.xMax, 60, 0.2);
    EXPECT_NEAR(second.yMin, 50, 0.2);
    EXPECT_NEAR(second.yMax, 70, 0.2);
}

// The page shows through where a picture is transparent, by its alpha or its mask colour.
TEST_F(PdfDocumentTest, APictureShowsThePageThroughWhereItIsTransparent) {
    wxImage withAlpha(8, 4);  // black
    withAlpha.SetAlpha();
    wxImage withMask(8, 4);
    withMask.SetRGB(wxRect(0, 0, 4, 4), 255, 0, 255);
    withMask.SetMaskColour(255, 0, 255);
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 4; ++y) withAlpha.SetAlpha(x, y, x < 4 ? 0 : 255);
    }
    pdf.AddPage();
    ASSERT_TRUE(pdf.Image("@alpha", withAlpha, 20, 20, 40, 20));
    ASSERT_TRUE(pdf.Image("@mask", withMask, 20, 50, 40, 20));
    ASSERT_TRUE(pdf.SaveAsFile("transparent.pdf"));
    EXPECT_TRUE(PdfIsWellFormed("transparent.pdf"));
    for (const double top : {20, 50}) {
        const PdfBox box = PdfDarkBox("transparent.pdf", 1, {0, top - 5, 210, top + 25});
        EXPECT_NEAR(box.xMin, 40, 0.2) << top;  // the left half lets the white page through
        EXPECT_NEAR(box.xMax, 60, 0.2) << top;
        EXPECT_NEAR(box.yMin, top, 0.2) << top;
        EXPECT_NEAR(box.yMax, top + 20, 0.2) << top;
    }
}

TEST_F(PdfDocumentTest, LinesAreDrawn) {
    pdf.AddPage();
    pdf.Line(73 - 1, 20, 73 - 1, 284);
    ASSERT_TRUE(pdf.SaveAsFile("line.pdf"));
    const PdfBox box = PdfDarkBox("line.pdf", 1, {70, 0, 75, 297});
    EXPECT_NEAR(box.xMin, 72, 0.2);
    EXPECT_NEAR(box.yMin, 20, 0.2);
    EXPECT_NEAR(box.yMax, 284, 0.2);
}

TEST_F(PdfDocumentTest, AFailedSaveKeepsTheExistingFile) {
    pdf.AddPage();
    pdf.Cell(0, 5, "tekst");
    WriteFileContents("old.pdf", "old");
    {
        ScopedFileSizeLimit diskFull(4);
        EXPECT_FALSE(pdf.SaveAsFile("old.pdf"));
    }
    EXPECT_EQ(ReadFileContents("old.pdf"), "old");
    EXPECT_FALSE(pdf.SaveAsFile("missing/report.pdf"));
    EXPECT_TRUE(pdf.SaveAsFile("ok.pdf"));
    EXPECT_EQ(ReadFileContents("ok.pdf").rfind("%PDF-", 0), 0u);
}

TEST(PdfDocumentPages, AnEmptyDocumentGetsOnePage) {
    TemporaryCurrentFolder folder(false);
    PdfDocument pdf;
    ASSERT_TRUE(pdf.SaveAsFile("empty.pdf"));
    EXPECT_EQ(pdf.PageNo(), 1);
    EXPECT_FALSE(PdfText("empty.pdf").empty());  // a valid file: pdftotext gives a form feed
}
