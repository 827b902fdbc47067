// The report file writers read back with a real PDF reader: columns and their flow, header, footer
// and page count, picture size, placement and embedding, Polish text; the text writers byte for
// byte; MD5Hex against published digests; failures that must keep an existing file.
#include "reports/report_files.h"

#include <algorithm>
#include <clocale>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <wx/log.h>

#include "reports/print_model.h"
#include "support/file_contents.h"
#include "support/file_size_limit.h"
#include "support/pdf_probe.h"
#include "support/temporary_folder.h"

namespace {

// Font description handed to every PDF writer; a missing one makes the writers fail, as
// FailuresReportFalseAndKeepTheOldFile shows.
const wxString kFontDescription = VARNEX_SOURCE_DIR "/data/luximr.xml";
// 28.35 / 72 * 25.4 = 10.001 mm, so page text and columns start about 10 mm from the left edge.
constexpr double kMargin = 28.35 / 72 * 25.4;  // the PDF writer's default margin, mm
// About 1 mm: the gap between a cell's left edge and its text, added to each expected column
// start.
constexpr double kCellMargin = kMargin / 10;
constexpr double kTolerance = 0.3;              // mm, text positions
constexpr double kPixel = 0.2;                  // mm, rendered picture edges (10 pixels per mm)
constexpr double kCellTop = 0.5;  // mm between a 7 pt text's box top and the top of its 2.8 or 3 mm cell
// Starts the two-character escape pairs in report lines; "!" and "W" pairs appear in these tests.
const wxString kEsc(wxChar(0x1B));

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

wxArrayString NumberedLines(int count) {
    wxArrayString lines;
    for (int i = 0; i < count; ++i) {
        lines.Add(wxString::Format("L%04d", i));
    }
    return lines;
}

// A picture whose pixels are all black.
wxImage BlackImage(int width, int height) { return wxImage(width, height, true); }

}  // namespace

TEST(MD5Hex, DigestsUtf8BytesAsUpperCaseHex) {
    const struct {
        const char* text;  // UTF-8
        const char* digest;
    } cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},     // RFC 1321 test suite
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},  // RFC 1321 test suite
        {"zażółć", "884C73F2B5319AB2BBDA84AACB14EC68"},  // Python hashlib over the UTF-8 bytes
        {"/media/kasa/ABC12345678/0001.day", "FD9EF9D7E1257940B19598A18A678395"},
    };
    // Streaming c.text names the failing case in the message.
    for (const auto& c : cases) {
        EXPECT_EQ(MD5Hex(wxString::FromUTF8(c.text)), c.digest) << c.text;
    }
}

TEST(ReportTextFiles, LinesAreUtf8WithCrLfWhateverTheLocale) {
    TemporaryCurrentFolder folder(false);
    // Copied into a std::string because a later setlocale call may overwrite the string the C
    // library returned.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");  // as with LANG unset
    wxArrayString lines;
    lines.Add(wxString::FromUTF8("Zażółć gęślą jaźń"));
    lines.Add(kEsc + "WSUMA" + kEsc + "_");  // escape pairs are kept as they are
    lines.Add("");
    lines.Add("koniec");
    WriteFileContents("raport.txt", "old content that is longer than the new one and must disappear entirely....");
    const bool written = SaveLinesAsText(lines, "raport.txt");
    // The locale is restored before any ASSERT, so a failure cannot leave later tests running
    // under "C".
    std::setlocale(LC_ALL, previous.c_str());

    ASSERT_TRUE(written);
    // Every line, the last included, ends in CR LF, and an empty line becomes a bare CR LF; escape
    // pairs pass through untouched, and nothing of the longer old content remains.
    EXPECT_EQ(ReadFileContents("raport.txt"), "Zażółć gęślą jaźń\r\n\x1BWSUMA\x1B_\r\n\r\nkoniec\r\n");
    // An empty list gives a zero-byte file, not a lone line ending.
    ASSERT_TRUE(SaveLinesAsText(wxArrayString(), "empty.txt"));
    EXPECT_EQ(ReadFileContents("empty.txt"), "");
}

// In the model's display text the W escape pair is dropped and each following letter is followed
// by a blank ("A B "); a picture line writes its text and a break writes nothing.
TEST(ReportTextFiles, ModelGivesDisplayTextOfTextAndPictureLines) {
    TemporaryCurrentFolder folder(false);
    ROPrintModel model;
    model.AddText(kEsc + "WAB");
    model.AddImage(BlackImage(4, 4), "/m/0001.day", 7, 0, wxString::FromUTF8("[logo Łódź]"), 0);
    model.AddBreak();
    model.AddText("po przerwie");
    ASSERT_TRUE(SaveModelAsText(model, "model.txt"));
    EXPECT_EQ(ReadFileContents("model.txt"), "A B \r\n[logo Łódź]\r\npo przerwie\r\n");
}

// Three lines need 21 bytes ("L0000" plus CR LF each), more than the 4-byte limit, so the write
// fails and "old" must survive.
TEST(ReportTextFiles, AFailedWriteKeepsTheOldFile) {
    TemporaryCurrentFolder folder(false);
    WriteFileContents("raport.txt", "old");
    {
        ScopedFileSizeLimit diskFull(4);
        EXPECT_FALSE(SaveLinesAsText(NumberedLines(3), "raport.txt"));
    }
    EXPECT_EQ(ReadFileContents("raport.txt"), "old");
    EXPECT_FALSE(SaveLinesAsText(NumberedLines(3), "missing/raport.txt"));
}

// 3 * 97 + 10 = 301 lines: 291 fill the three columns of page 1 and 10 go to the first column of
// page 2.
TEST(ReportPdfFiles, LinesFlowThroughThreeColumnsThenAPage) {
    TemporaryCurrentFolder folder(false);
    // 97 lines of 2.8 mm fit between 10 mm and the break line at 284 mm.
    ASSERT_TRUE(SaveLinesAsPdf(NumberedLines(3 * 97 + 10), "columns.pdf", "", false, kFontDescription));

    const auto words = PdfWords("columns.pdf");
    // Left edges of the three columns, in mm, 63 mm apart.
    const double columnX[] = {10, 73, 136};
    int previousKey = -1;
    int count = 0;
    for (const PdfWord& word : words) {
        if (word.text[0] != 'L') {
            continue;
        }
        const int number = std::stoi(word.text.substr(1));
        // Column within the page: for L0200, 200 % 291 / 97 = 2, the third column of page 1; for
        // L0295, 295 % 291 = 4, the first column of page 2.
        const int column = number % (3 * 97) / 97;
        EXPECT_EQ(word.page, 1 + number / (3 * 97)) << word.text;
        EXPECT_NEAR(word.xMin, columnX[column] + kCellMargin, kTolerance) << word.text;
        // Row offset from L0000's top: L0096 sits 96 * 2.8 = 268.8 mm lower, on whichever page and
        // column it falls.
        EXPECT_NEAR(word.yMin, FindPdfWord(words, "L0000")->yMin + number % 97 * 2.8, kTolerance) << word.text;
        // Words must come back in line order, so the flow runs down each column before moving
        // right.
        EXPECT_GT(number, previousKey);
        previousKey = number;
        ++count;
    }
    EXPECT_EQ(count, 3 * 97 + 10);
    // The footer counts pages: 301 lines need two pages.
    EXPECT_TRUE(Contains(PdfText("columns.pdf"), "Strona 2 z 2"));

    // A rule 1 mm left of each new column, from the top margin to 13 mm above the bottom edge.
    for (const double x : {72.0, 135.0}) {
        // A 1 mm strip around the rule's x over the full page height.
        const PdfBox rule = PdfDarkBox("columns.pdf", 1, {x - 0.5, 0, x + 0.5, 297});
        EXPECT_NEAR(rule.yMin, 10, kPixel) << x;
        EXPECT_NEAR(rule.yMax, 284, kPixel) << x;
    }
    // On page 2 only 10 lines remain, all in column 1, so no rule is expected left of column 2.
    EXPECT_EQ(PdfDarkBox("columns.pdf", 2, {71.5, 0, 72.5, 297}).yMax, 0);  // page 2 fills column 1 only
}

// Wide printing gives two columns, so 2 * 97 = 194 lines fill exactly one page.
TEST(ReportPdfFiles, WideLinesUseTwoColumns) {
    TemporaryCurrentFolder folder(false);
    ASSERT_TRUE(SaveLinesAsPdf(NumberedLines(2 * 97), "wide.pdf", "", true, kFontDescription));
    const auto words = PdfWords("wide.pdf");
    const PdfWord* first = FindPdfWord(words, "L0000");
    const PdfWord* second = FindPdfWord(words, "L0097");
    ASSERT_TRUE(first && second);
    EXPECT_NEAR(first->xMin, 10 + kCellMargin, kTolerance);
    EXPECT_NEAR(second->xMin, 104 + kCellMargin, kTolerance);  // 189 / 2 as integers: 94 mm
    EXPECT_EQ(second->page, 1);
    EXPECT_TRUE(Contains(PdfText("wide.pdf"), "Strona 1 z 1"));
}

// 100 characters make the model wide, since a text line of more than 40 characters sets the wide
// flag, so both writers lay the line out in 94 mm columns.
TEST(ReportPdfFiles, ALineWiderThanItsColumnGoesOnBelowInsideTheColumn) {
    TemporaryCurrentFolder folder(false);
    wxString longLine;  // 25 words of 4 characters: 100 characters, more than a wide column holds
    for (int i = 0; i < 25; ++i) longLine += wxString::Format("w%02d ", i);
    wxArrayString lines;
    lines.Add(longLine);
    lines.Add("dalej");
    ROPrintModel model;
    model.AddLines(lines);
    ASSERT_TRUE(model.IsWide());
    ASSERT_TRUE(SaveLinesAsPdf(lines, "lines.pdf", "", false, kFontDescription));
    ASSERT_TRUE(SaveModelAsPdf(model, "model.pdf", "", kFontDescription));

    for (const std::string file : {"lines.pdf", "model.pdf"}) {
        auto words = PdfWords(file);
        // Words below 280 mm are the footer; dropping them leaves the 25 words and "dalej".
        words.erase(std::remove_if(words.begin(), words.end(), [](const PdfWord& w) { return w.yMin > 280; }),
                    words.end());  // the footer
        ASSERT_EQ(words.size(), 26u) << file;  // nothing lost
        for (const PdfWord& word : words) {
            // The right edge stays inside the first wide column: 10 + 94 mm, less 1 mm before the
            // next column's rule, less the cell margin.
            EXPECT_LE(word.xMax, 10 + 94 - 1 - kCellMargin + kTolerance) << file << " " << word.text;
            EXPECT_GE(word.xMin, 10 + kCellMargin - kTolerance) << file << " " << word.text;
        }
        const PdfWord* first = FindPdfWord(words, "w00");
        const PdfWord* last = FindPdfWord(words, "w24");
        const PdfWord* next = FindPdfWord(words, "dalej");
        ASSERT_TRUE(first && last && next);
        EXPECT_NEAR(last->yMin, first->yMin + 2.8, kTolerance) << file;  // wrapped once, at a blank
        EXPECT_NEAR(next->yMin, last->yMin + 2.8, kTolerance) << file;
    }
}

// 4 * 282 + 1 = 1129 lines: four full pages and one line on a fifth.
TEST(ReportPdfFiles, TitleGivesHeadersAndFootersCountPages) {
    TemporaryCurrentFolder folder(false);
    // With a title the text starts at 20 mm: 94 lines a column, 282 a page.
    wxArrayString lines = NumberedLines(4 * 282);
    lines.Add(wxString::FromUTF8("Zażółć gęślą jaźń"));
    ASSERT_TRUE(SaveLinesAsPdf(lines, "title.pdf", wxString::FromUTF8("Raport sprzedaży"), false, kFontDescription));

    const std::string text = PdfText("title.pdf");
    EXPECT_TRUE(Contains(text, "Strona 2 z 5"));
    EXPECT_TRUE(Contains(text, "Strona 5 z 5"));
    EXPECT_TRUE(Contains(text, "Zażółć gęślą jaźń"));
    const auto words = PdfWords("title.pdf");
    int headers = 0;
    for (const PdfWord& word : words) {
        if (word.text == "sprzedaży") {
            ++headers;
            // Right-aligned in a cell from the left margin to 10 mm before the right margin.
            EXPECT_NEAR(word.xMax, 210 - kMargin - 10 - kCellMargin, kTolerance);
            // The header line is the first thing on each page, at the 10 mm top margin.
            EXPECT_NEAR(word.yMin, 10, kCellTop);
        }
        if (word.text == "Strona") {
            // The footer's "Strona" starts at 160 mm, 12 mm above the bottom edge.
            EXPECT_NEAR(word.xMin, 160 + kCellMargin, kTolerance);
            EXPECT_NEAR(word.yMin, 297 - 12, kCellTop);
        }
    }
    // One header per page, five pages.
    EXPECT_EQ(headers, 5);
    const PdfWord* first = FindPdfWord(words, "L0000");
    ASSERT_TRUE(first);
    // With a title the text starts at 20 mm, below the header line.
    EXPECT_NEAR(first->yMin, 20, kCellTop);
}

TEST(ReportPdfFiles, WithoutTitleThereIsNoHeaderAndTextStartsAt10mm) {
    TemporaryCurrentFolder folder(false);
    ASSERT_TRUE(SaveLinesAsPdf(NumberedLines(5), "plain.pdf", "", false, kFontDescription));
    const auto words = PdfWords("plain.pdf");
    const PdfWord* first = FindPdfWord(words, "L0000");
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->yMin, 10, kCellTop);
    for (const PdfWord& word : words) {
        EXPECT_GE(word.yMin, first->yMin) << word.text;
    }
}

// A missing font and a file size limit each make both writers fail; after each kind of failure the
// old content must still be there.
TEST(ReportPdfFiles, FailuresReportFalseAndKeepTheOldFile) {
    TemporaryCurrentFolder folder(false);
    WriteFileContents("old.pdf", "old");
    ROPrintModel model;
    model.AddText("x");
    {
        // Silences wx logging while the missing font makes the writers fail.
        wxLogNull quiet;
        EXPECT_FALSE(SaveLinesAsPdf(NumberedLines(3), "old.pdf", "", false, "missing-font.xml"));
        EXPECT_FALSE(SaveModelAsPdf(model, "old.pdf", "", "missing-font.xml"));
    }
    EXPECT_EQ(ReadFileContents("old.pdf"), "old");
    {
        ScopedFileSizeLimit diskFull(4);
        EXPECT_FALSE(SaveLinesAsPdf(NumberedLines(3), "old.pdf", "", false, kFontDescription));
        EXPECT_FALSE(SaveModelAsPdf(model, "old.pdf", "", kFontDescription));
    }
    EXPECT_EQ(ReadFileContents("old.pdf"), "old");
}

TEST(ReportPdfFiles, PicturesAreSizedAndCentredInTheUsableWidth) {
    const double narrow = 0.65 * 63;  // usable width, three columns
    const struct {
        const char* what;
        int pixels;  // picture width; height a quarter of it
        int flag;
        bool wideLineInBlock;
        bool wideLineElsewhere;
        double usable;
        double width;  // mm
    } cases[] = {
        {"640 px fill the usable width", 640, 0, false, false, narrow, narrow},
        {"wider pictures are limited to it", 1280, 0, false, false, narrow, narrow},
        {"a small picture keeps its scale", 40, 0, false, false, narrow, 40.0 / 640 * narrow},
        {"barcode up to 0.1 U: x3", 40, 1, false, false, narrow, 3 * 40.0 / 640 * narrow},
        {"barcode up to 0.2 U: x2.5", 100, 1, false, false, narrow, 2.5 * 100.0 / 640 * narrow},
        {"barcode up to 0.3 U: x1.75", 180, 1, false, false, narrow, 1.75 * 180.0 / 640 * narrow},
        {"barcode up to 0.4 U: x1.25", 240, 1, false, false, narrow, 1.25 * 240.0 / 640 * narrow},
        {"larger barcodes unchanged", 320, 1, false, false, narrow, 320.0 / 640 * narrow},
        {"56-column block: 0.9 of a 94 mm column", 640, 0, true, false, 0.9 * 94, 0.9 * 94},
        {"wide report, 40-column block", 640, 0, false, true, 0.65 * 94, 0.65 * 94},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryCurrentFolder folder(false);
        ROPrintModel model;
        // A wide line in the picture's own block gives it 0.9 of a 94 mm column; the same line
        // behind a break makes only the report wide, giving 0.65 of 94 mm.
        if (c.wideLineInBlock || c.wideLineElsewhere) {
            model.AddText(kEsc + "!x");
            if (c.wideLineElsewhere) {
                model.AddBreak();
            }
        }
        model.AddImage(BlackImage(c.pixels, c.pixels / 4), "/m/0001.day", 100, 0, "[kod]", c.flag);
        ASSERT_TRUE(SaveModelAsPdf(model, "picture.pdf", "", kFontDescription));
        // Below the text line, if any; the pictures end above 40 mm.
        const bool withText = c.wideLineInBlock || c.wideLineElsewhere;
        // With a text line above, the search starts at 13 mm so the line's glyphs are not counted
        // as picture.
        const PdfBox box = PdfDarkBox("picture.pdf", 1, {0, withText ? 13.0 : 0.0, 105, 40});
        // Centred in the usable width: a 40 px picture is 2.56 mm wide and starts at 10 + (40.95 -
        // 2.56) / 2, about 29.2 mm.
        EXPECT_NEAR(box.xMin, 10 + (c.usable - c.width) / 2, kPixel);
        EXPECT_NEAR(box.xMax - box.xMin, c.width, kPixel);
        const double top = withText ? 10 + 2.8 : 10;
        // The picture's height is a quarter of its width, so its bottom sits width / 4 below its
        // top, which is 10 mm or 12.8 mm when a text line comes first.
        EXPECT_NEAR(box.yMax, top + c.width / 4, kPixel);
    }
}

// Stored pictures are drawn and their texts are not; a reference to a stored key reuses the same
// PDF object; an unknown reference, an empty picture and one too wide print their text instead.
TEST(ReportPdfFiles, PicturesAreEmbeddedOncePerKeyAndMissingOnesPrintTheirText) {
    TemporaryCurrentFolder folder(false);
    ROPrintModel model;
    model.AddImage(BlackImage(64, 16), "/m/0001.day", 100, 0, "[logo]", 0);
    model.AddText("paragon 1");
    model.AddBreak();
    model.AddImageRef("/m/0001.day", 100, 0, "[logo]", 0);
    model.AddImage(BlackImage(32, 8), "/m/0001.day", 200, 0, "[kod]", 1);
    model.AddImageRef("/m/0002.day", 5, 0, wxString::FromUTF8("[brak obrazu Ż]"), 0);
    model.AddImage(wxImage(), "/m/0003.day", 6, 0, "[pusty obraz]", 0);
    // Wider than a PDF picture can be: its text stands in for it.
    model.AddImage(BlackImage(40000, 1), "/m/0003.day", 7, 0, "[za szeroki]", 1);
    ASSERT_TRUE(SaveModelAsPdf(model, "pictures.pdf", "", kFontDescription));

    const auto images = PdfImages("pictures.pdf");
    // The logo appears twice (stored, then referenced) and the barcode once; nothing else is
    // embedded.
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0].objectId, images[1].objectId);
    EXPECT_NE(images[0].objectId, images[2].objectId);
    EXPECT_EQ(images[2].width, 32);
    const std::string text = PdfText("pictures.pdf");
    EXPECT_TRUE(Contains(text, "[brak obrazu Ż]"));
    EXPECT_TRUE(Contains(text, "[pusty obraz]"));
    EXPECT_TRUE(Contains(text, "[za szeroki]"));
    EXPECT_FALSE(Contains(text, "[logo]"));
    EXPECT_FALSE(Contains(text, "[kod]"));
}

// 96 lines with one break among them, then a picture that no longer fits in the first column.
TEST(ReportPdfFiles, ModelFlowsIntoTheNextColumnAndBreaksLeaveNoTrace) {
    TemporaryCurrentFolder folder(false);
    ROPrintModel model;
    for (int i = 0; i < 96; ++i) {
        model.AddText(wxString::Format("T%03d", i));
        if (i == 10) {
            model.AddBreak();
        }
    }
    // 10.24 mm high: passes the break line after 96 lines, so it opens the second column.
    model.AddImage(BlackImage(640, 160), "/m/0001.day", 1, 0, "[logo]", 0);
    model.AddText("po obrazie");
    ASSERT_TRUE(SaveModelAsPdf(model, "flow.pdf", "", kFontDescription));

    const auto words = PdfWords("flow.pdf");
    const PdfWord* t10 = FindPdfWord(words, "T010");
    const PdfWord* t11 = FindPdfWord(words, "T011");
    const PdfWord* t95 = FindPdfWord(words, "T095");
    const PdfWord* after = FindPdfWord(words, "po");
    ASSERT_TRUE(t10 && t11 && t95 && after);
    // The break takes no space: T011 follows T010 by one line.
    EXPECT_NEAR(t11->yMin - t10->yMin, 2.8, kTolerance);
    // T095, the last text line, is still in the first column.
    EXPECT_NEAR(t95->xMin, 10 + kCellMargin, kTolerance);
    // The search area lies right of the first rule at 72 mm and above 20.8 mm, covering the 10.24
    // mm picture at the top of column 2.
    const PdfBox picture = PdfDarkBox("flow.pdf", 1, {72.5, 0, 140, 20.8});  // right of the rule
    EXPECT_NEAR(picture.xMin, 73, kPixel);
    EXPECT_NEAR(picture.xMax, 73 + 0.65 * 63, kPixel);
    EXPECT_NEAR(picture.yMin, 10, kPixel);
    EXPECT_NEAR(picture.yMax, 10 + 0.65 * 63 / 4, kPixel);
    // The next line follows 1 mm below the picture, in the same column.
    EXPECT_EQ(after->page, 1);
    EXPECT_NEAR(after->xMin, 73 + kCellMargin, kTolerance);
    // The next line's top lies 1 mm below the picture's bottom.
    EXPECT_NEAR(after->yMin, picture.yMax + 1, kCellTop);
}
