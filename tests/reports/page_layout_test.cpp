// Tests of the printer-free page layout, whole and page by page, with a fixed-pitch measure:
// every character is pointSize units wide and a line 2 x pointSize high, so at 7 points h = 14,
// w40 = 280 and w56 = 392.
#include "reports/page_layout.h"

#include <gtest/gtest.h>

#include "reports/print_spool.h"

namespace {

using Kind = ROPlacedItem::Kind;

// Every width and height here is an exact multiple of the point size, so each expected position
// below can be worked out by hand.
class FixedPitchMeasure : public ROTextMeasure {
public:
    wxSize TextExtent(const wxString& text, int pointSize) const override {
        return wxSize(static_cast<int>(text.length()) * pointSize, 2 * pointSize);
    }
};

const FixedPitchMeasure kMeasure;
const wxString ESC(wxChar(0x1B));

// W = 900 keeps 7 points in both layouts; H = 150 wraps a column after 11 lines (y 154 > 140).
constexpr ROPageArea kArea{900, 150};
// The lines of a column stand at y = 0, 14, ..., 140.
constexpr int kLinesPerColumn = 11;

// Lays out with no header and the fixed area and measure, so each test only chooses the model and
// the column mode.
ROPageLayout Layout(const ROPrintModel& model, bool twoColumns = false,
                    const wxString& header = wxString()) {
    return LayoutPrintModel(model, header, kArea, twoColumns, kMeasure);
}

// Keeps the found items in layout order, so tests can index lines by their place in the report.
std::vector<ROPlacedItem> ItemsOf(const ROLaidOutPage& page, Kind kind) {
    std::vector<ROPlacedItem> found;
    for (const ROPlacedItem& item : page.items) {
        if (item.kind == kind) {
            found.push_back(item);
        }
    }
    return found;
}

ROPrintModel TextModel(int lines) {
    ROPrintModel model;
    for (int i = 0; i < lines; ++i) {
        model.AddText(wxString::Format("line %d", i));
    }
    return model;
}

// The picture stays blank, because the layout reads only its size.
wxImage Picture(int width, int height) {
    return wxImage(width, height);
}

// The font size is the largest size up to 7 at which a sample fits within its column width less 3
// units. The sample is 40 characters for three columns and 56 for two. Below 3 points the result
// is 2 without measuring, which also covers a zero width.
TEST(ReportFontSize, LargestSizeWhoseSampleFitsAColumn) {
    struct Case {
        int width;
        int columns;
        int expected;
    } cases[] = {
        {3 * 283, 3, 7},      // 283 - 3 = 280 = 40 x 7
        {3 * 283 - 1, 3, 6},  // one unit short of 7 points
        {3 * 123, 3, 3},      // 120 = 40 x 3
        {3 * 122, 3, 2},      // not even 3 points: 2, unmeasured
        {2 * 395, 2, 7},      // 56-character sample: 392 = 56 x 7
        {2 * 394, 2, 6},
        {0, 3, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseReportFontSize(kMeasure, c.width, c.columns), c.expected)
            << c.width << " / " << c.columns;
    }
}

TEST(PageLayout, TextFlowsThroughColumnsAndPages) {
    // 34 lines: 33 fill the three columns of page 1, and the 34th opens page 2. The columns start
    // at x = 0, 300 and 600, thirds of 900.
    const ROPageLayout layout = Layout(TextModel(3 * kLinesPerColumn + 1));
    EXPECT_EQ(layout.fontSize, 7);
    EXPECT_EQ(layout.lineHeight, 14);
    ASSERT_EQ(layout.pages.size(), 2u);

    const std::vector<ROPlacedItem> texts = ItemsOf(layout.pages[0], Kind::Text);
    ASSERT_EQ(texts.size(), 33u);
    struct Expected {
        size_t line;
        int x;
        int y;
    } expected[] = {{0, 0, 0}, {10, 0, 140}, {11, 300, 0}, {21, 300, 140}, {22, 600, 0}};
    for (const Expected& e : expected) {
        EXPECT_EQ(texts[e.line].text, wxString::Format("line %d", static_cast<int>(e.line)));
        EXPECT_EQ(texts[e.line].x, e.x) << e.line;
        EXPECT_EQ(texts[e.line].y, e.y) << e.line;
    }
    // Rules stand 2 % of a column width left of the second and third column.
    const std::vector<ROPlacedItem> rules = ItemsOf(layout.pages[0], Kind::Rule);
    ASSERT_EQ(rules.size(), 2u);
    // 294 = 300 - 6 and 594 = 600 - 6, where 6 is 2 % of the 300-unit column.
    EXPECT_EQ(rules[0].x, 294);
    EXPECT_EQ(rules[1].x, 594);
    EXPECT_EQ(rules[0].y, 0);
    // Each rule spans the whole area height of 150, starting at its top.
    EXPECT_EQ(rules[0].height, 150);

    const std::vector<ROPlacedItem> second = ItemsOf(layout.pages[1], Kind::Text);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].text, "line 33");
    EXPECT_EQ(second[0].x, 0);
    EXPECT_EQ(second[0].y, 0);
}

// 33 and 66 lines end exactly at the bottom of a page, so no empty page follows. One more line
// opens a third page.
TEST(PageLayout, ReportFillingItsLastPageExactlyHasNoBlankPage) {
    EXPECT_EQ(Layout(TextModel(3 * kLinesPerColumn)).pages.size(), 1u);
    EXPECT_EQ(Layout(TextModel(6 * kLinesPerColumn)).pages.size(), 2u);
    EXPECT_EQ(Layout(TextModel(6 * kLinesPerColumn + 1)).pages.size(), 3u);
}

TEST(PageLayout, BreakLinesTakeALineWithoutText) {
    ROPrintModel model;
    model.AddText("a");
    model.AddBreak();
    model.AddText("b");
    const std::vector<ROPlacedItem> texts = ItemsOf(Layout(model).pages[0], Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, "b");
    // The break takes the second line, so "b" stands on the third, at y = 2 x 14 = 28.
    EXPECT_EQ(texts[1].y, 28);
}

TEST(PageLayout, WideLayoutHasTwoColumns) {
    ROPrintModel model;
    for (int i = 0; i < 2 * kLinesPerColumn; ++i) {
        model.AddText(ESC + "!wide");
    }
    // With two columns the font stays 7, since 56 x 7 = 392 fits in 450 - 3. The second column
    // starts at 450 and its rule 9 units left of it, 2 % of 450.
    const ROPageLayout layout = Layout(model, true);
    EXPECT_EQ(layout.columns, 2);
    EXPECT_EQ(layout.fontSize, 7);
    ASSERT_EQ(layout.pages.size(), 1u);
    const std::vector<ROPlacedItem> texts = ItemsOf(layout.pages[0], Kind::Text);
    EXPECT_EQ(texts[kLinesPerColumn].x, 450);
    const std::vector<ROPlacedItem> rules = ItemsOf(layout.pages[0], Kind::Rule);
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0].x, 450 - 9);
}

TEST(PageLayout, ALineWiderThanItsColumnGoesOnInRowsBelowAndIntoTheNextColumn) {
    // 42 characters of 7 units fit a column of 300 - 3 units.
    ROPrintModel model = TextModel(kLinesPerColumn - 2);
    // 42 x 7 = 294 fits in 297, so this line stays whole. The next line is 100 characters and must
    // be cut.
    const wxString fits(wxChar('x'), 42);
    wxString wide;  // 25 words of 4 characters
    for (int i = 0; i < 25; ++i) wide += wxString::Format("w%02d ", i);
    model.AddText(fits);
    model.AddText(wide);
    model.AddText("po");
    const ROPageLayout layout = Layout(model);
    const std::vector<ROPlacedItem> texts = ItemsOf(layout.pages[0], Kind::Text);
    // 9 lines, the whole line, three rows of the cut line, and "po" after them.
    ASSERT_EQ(texts.size(), kLinesPerColumn - 2 + 1 + 3 + 1u);
    const ROPlacedItem& whole = texts[kLinesPerColumn - 2];
    EXPECT_EQ(whole.text, fits);
    wxString joined;
    // Each row holds at most 42 characters, and joining them with one blank gives the line back,
    // so the cutting loses only the blank at each cut.
    for (std::size_t i = kLinesPerColumn - 1; i < kLinesPerColumn + 2; ++i) {
        EXPECT_LE(texts[i].text.length(), 42u);
        joined += (joined.empty() ? "" : " ") + texts[i].text;  // each cut took one blank
    }
    EXPECT_EQ(joined, wide);
    // The first row ends the first column; the other two start the second.
    EXPECT_EQ(texts[kLinesPerColumn - 1].x, 0);
    EXPECT_EQ(texts[kLinesPerColumn].x, 300);
    EXPECT_EQ(texts[kLinesPerColumn].y, 0);
    EXPECT_EQ(texts[kLinesPerColumn + 1].y, 14);
    EXPECT_EQ(texts.back().y, 28);

    // Two columns hold 63 characters: 16 words, cut at the blank after them.
    ROPrintModel wideModel;
    wideModel.AddText(wide);
    const std::vector<ROPlacedItem> rows = ItemsOf(Layout(wideModel, true).pages[0], Kind::Text);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, wide.Left(63));
    EXPECT_EQ(rows[1].text, wide.Mid(64));
}

TEST(PageLayout, FooterAndHeaderOnEveryPage) {
    // 165 lines fill five pages exactly, so the footers read "z 5".
    const ROPageLayout layout = Layout(TextModel(5 * 3 * kLinesPerColumn), false, "Raport");
    ASSERT_EQ(layout.pages.size(), 5u);
    const std::vector<ROPlacedItem> footers = ItemsOf(layout.pages[1], Kind::Footer);
    ASSERT_EQ(footers.size(), 1u);
    EXPECT_EQ(footers[0].text, "Strona 2 z 5");
    // The footer stands just below the 150-unit area and the header above its top at a negative y,
    // so neither takes a text line.
    EXPECT_EQ(footers[0].x, 720);
    EXPECT_EQ(footers[0].y, 152);
    const std::vector<ROPlacedItem> headers = ItemsOf(layout.pages[4], Kind::Header);
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_EQ(headers[0].text, "Raport");
    EXPECT_EQ(headers[0].x, 900 - 6 * kROFooterFontSize);  // right-aligned, footer font
    EXPECT_EQ(headers[0].y, -28);

    // Without a title no header is placed, but the footer still is.
    const ROPageLayout untitled = Layout(TextModel(1));
    EXPECT_TRUE(ItemsOf(untitled.pages[0], Kind::Header).empty());
    EXPECT_EQ(ItemsOf(untitled.pages[0], Kind::Footer)[0].text, "Strona 1 z 1");
}

// An empty report gives one page without even a header or footer, so it prints blank.
TEST(PageLayout, EmptyModelIsOnePageWithNothingOnIt) {
    const ROPageLayout layout = Layout(ROPrintModel(), false, "Raport");
    ASSERT_EQ(layout.pages.size(), 1u);
    EXPECT_TRUE(layout.pages[0].items.empty());
}

// flag is passed on to AddImage: 1 for the barcode cases, 0 for the others. widePrint puts an ESC
// "!" line before the picture and lays out in two columns.
struct PictureCase {
    const char* name;
    int width;
    int height;
    int flag;
    bool widePrint;
    // Only x, width and height of the expected item are compared. y is checked against the line
    // above.
    ROPlacedItem expected;  // x, y, width, height
};

class PageLayoutPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PageLayoutPicture, SizedAgainstTheReferenceLine) {
    const PictureCase& c = GetParam();
    ROPrintModel model;
    if (c.widePrint) {
        model.AddText(ESC + "!");
    }
    model.AddImage(Picture(c.width, c.height), "pic", 1, 2, "P", c.flag);
    const ROPageLayout layout = Layout(model, c.widePrint);
    const std::vector<ROPlacedItem> pictures = ItemsOf(layout.pages[0], Kind::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    const ROPlacedItem& p = pictures[0];
    // The ESC "!" line takes one line of 14 in the wide case. Each picture then starts half a
    // line, 7 units, below its place.
    const int columnY = c.widePrint ? 14 : 0;
    EXPECT_EQ(p.picture.GetSize(), wxSize(c.width, c.height));
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, columnY + 7);
    EXPECT_EQ(p.width, c.expected.width);
    EXPECT_EQ(p.height, c.expected.height);
}

ROPlacedItem At(int x, int width, int height) {
    ROPlacedItem item;
    item.x = x;
    item.width = width;
    item.height = height;
    return item;
}

// Scaled pictures are sized so that 640 pixels fill the line. For example, 640 x 64 in a wide
// block gives 392 x 64 x 392 / 640 = 39.2, cut to 39. Pictures narrower than the line are centred,
// as in (280 - 200) / 2 = 40 for the 200-pixel barcode. Each case is named after its name field.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PageLayoutPicture,
    ::testing::Values(
        // 640 pixels fill w40 = 280.
        PictureCase{"FullWidthLogo", 640, 64, 0, false, At(0, 280, 28)},
        // Half of w40, centred in it.
        PictureCase{"HalfWidthLogo", 320, 64, 0, false, At(70, 140, 28)},
        // Wider than 640 pixels: never wider than the line.
        PictureCase{"WideLogoCapped", 1280, 128, 0, false, At(0, 280, 28)},
        // A block with ESC "!" sizes against w56 = 392.
        PictureCase{"LogoInWideBlock", 640, 64, 0, true, At(0, 392, 39)},
        // Barcodes keep their pixel size when narrower than the line...
        PictureCase{"BarcodeNativeSize", 200, 50, 1, false, At(40, 200, 50)},
        // ...and shrink to it when wider.
        PictureCase{"BarcodeWiderThanLine", 400, 50, 1, false, At(0, 280, 35)},
        // A scaled picture keeps at least one pixel each way.
        PictureCase{"TinyPicture", 1, 1, 0, false, At(139, 1, 1)}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

// A picture takes its height plus a line, with half a line above it and half below. The next line
// goes wherever that sum, cut to an integer, falls.
TEST(PageLayout, PictureThatDoesNotFitMovesToNextColumn) {
    // 640 x 100 gives 280 x 43.75; below 6 lines (y = 84) it fits, as 84 + 43.75 + 14 <= 142,
    // and ends the column; below 7 lines (y = 98) it does not.
    for (const int linesBefore : {6, 7}) {
        ROPrintModel model = TextModel(linesBefore);
        model.AddImage(Picture(640, 100), "logo", 0, 0, "LOGO", 0);
        model.AddText("after");
        const ROLaidOutPage page = Layout(model).pages.at(0);
        const std::vector<ROPlacedItem> pictures = ItemsOf(page, Kind::Picture);
        const std::vector<ROPlacedItem> texts = ItemsOf(page, Kind::Text);
        ASSERT_EQ(pictures.size(), 1u);
        const ROPlacedItem& after = texts.back();
        if (linesBefore == 6) {
            EXPECT_EQ(pictures[0].x, 0);
            EXPECT_EQ(pictures[0].y, 84 + 7);
            EXPECT_EQ(after.x, 300);  // y = (int)(84 + 43.75 + 14) = 141 is past 140
            EXPECT_EQ(after.y, 0);
        } else {
            EXPECT_EQ(pictures[0].x, 300);
            EXPECT_EQ(pictures[0].y, 7);
            EXPECT_EQ(after.x, 300);
            // In the second column the text follows at (int)(0 + 43.75 + 14) = 57.
            EXPECT_EQ(after.y, 57);
        }
        // One rule means the third column stays unused in both cases.
        EXPECT_EQ(ItemsOf(page, Kind::Rule).size(), 1u);
    }
}

TEST(PageLayout, PictureTallerThanAColumnIsScaledToFit) {
    // 640 x 2000 would be 280 x 875; an empty column holds 142 - 14 = 128.
    ROPrintModel model = TextModel(2);
    model.AddImage(Picture(640, 2000), "tall", 0, 0, "TALL", 0);
    model.AddImage(Picture(20, 5000), "bar", 0, 0, "BAR", 1);
    const ROPageLayout layout = Layout(model);
    ASSERT_EQ(layout.pages.size(), 1u);
    const std::vector<ROPlacedItem> pictures = ItemsOf(layout.pages[0], Kind::Picture);
    ASSERT_EQ(pictures.size(), 2u);
    // The centring uses the unrounded width: (280 - 40.96) / 2 = 119.52, cut to 119.
    EXPECT_EQ(pictures[0].x, 300 + 119);  // moved on from below the text, then shrunk
    EXPECT_EQ(pictures[0].y, 7);
    EXPECT_EQ(pictures[0].width, 40);     // 280 x 128 / 875 = 40.96
    EXPECT_EQ(pictures[0].height, 128);
    // The bar goes to the third column: 600 + (280 - 0.512) / 2 = 739.744, cut to 739.
    EXPECT_EQ(pictures[1].x, 739);        // 20 x 128 / 5000 = 0.512: one pixel at least
    EXPECT_EQ(pictures[1].width, 1);
    EXPECT_EQ(pictures[1].height, 128);
}

// The area is only 10 units high, so no line fits. The picture shrinks to 1 unit, and the layout
// still ends with a single page.
TEST(PageLayout, PictureOnAPageTooLowForAnyLineStillEnds) {
    ROPrintModel model;
    model.AddImage(Picture(640, 640), "p", 0, 0, "P", 0);
    model.AddText("x");
    const ROPageLayout layout = LayoutPrintModel(model, wxString(), ROPageArea{900, 10}, false,
                                                 kMeasure);
    EXPECT_EQ(layout.pages.size(), 1u);
    EXPECT_EQ(ItemsOf(layout.pages[0], Kind::Picture).at(0).height, 1);
}

// A reference to a name that was never stored places no picture, so the text starts at y = 0.
TEST(PageLayout, PictureWithoutStoredImageTakesNoRoom) {
    ROPrintModel model;
    model.AddImageRef("missing", 0, 0, "M", 0);
    model.AddText("text");
    const ROLaidOutPage page = Layout(model).pages.at(0);
    EXPECT_TRUE(ItemsOf(page, Kind::Picture).empty());
    EXPECT_EQ(ItemsOf(page, Kind::Text).at(0).y, 0);
}

TEST(PageLayout, ColumnsOfPicturesGiveTheExpectedPageCount) {
    // Each over-tall picture fills a column on its own: six of them fill two pages exactly.
    ROPrintModel model;
    model.AddImage(Picture(640, 2000), "tall", 0, 0, "T", 0);
    for (int i = 1; i < 6; ++i) {
        model.AddImageRef("tall", 0, 0, "T", 0);
    }
    const ROPageLayout layout = Layout(model);
    // The second page holds three of the six pictures, one per column, and its footer counts two
    // pages.
    ASSERT_EQ(layout.pages.size(), 2u);
    EXPECT_EQ(ItemsOf(layout.pages[1], Kind::Picture).size(), 3u);
    EXPECT_EQ(ItemsOf(layout.pages[1], Kind::Footer).at(0).text, "Strona 2 z 2");
}

}  // namespace

namespace {

// A report of many documents as the document report adds them: text, lines too wide for a column,
// wide printing, a logo stored once and referred to, barcodes, pictures too tall for a column.
void FillDocuments(ROPrintSink& sink, int documents) {
    sink.AddText("NAGLOWEK");
    sink.AddBreak();
    wxString wide;
    for (int i = 0; i < 30; ++i) wide += wxString::Format("w%02d ", i);
    for (int d = 0; d < documents; ++d) {
        if (d == 0) {
            sink.AddImage(Picture(320, 40), "day", 1, 0, "LOGO", 0);
        } else {
            sink.AddImageRef("day", 1, 0, "LOGO", 0);
        }
        // Each document has 3 to 9 lines. Every third adds the too-wide line and every fifth a
        // wide-print line.
        for (int i = 0; i < 3 + d % 7; ++i) sink.AddText(wxString::Format("dok %d wiersz %d", d, i));
        if (d % 3 == 0) sink.AddText(wide);
        if (d % 5 == 0) sink.AddText(ESC + "!szeroki");
        sink.AddImage(Picture(60 + d % 50, 20), "day", 100 + d, 0, "KOD", 1);
        // Every eleventh document adds a 64 x 400 picture. It would be 280 x 1750 at full line
        // width, far taller than the 128 units a column holds, so it is scaled to fit.
        if (d % 11 == 0) sink.AddImage(Picture(64, 400), "day", 5000 + d, 0, "WYSOKI", 0);
        if (d + 1 < documents) {
            sink.AddBreak();
            sink.AddText(wxString('*', 40));
            sink.AddBreak();
        }
    }
}

// All placed fields are compared, but pictures only by their size.
void ExpectSameItems(const ROLaidOutPage& paged, const ROLaidOutPage& whole, int page) {
    ASSERT_EQ(paged.items.size(), whole.items.size()) << "page " << page;
    for (std::size_t i = 0; i < paged.items.size(); ++i) {
        const ROPlacedItem& a = paged.items[i];
        const ROPlacedItem& b = whole.items[i];
        EXPECT_TRUE(a.kind == b.kind && a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height &&
                    a.text == b.text &&
                    (a.kind != Kind::Picture || a.picture.GetSize() == b.picture.GetSize()))
            << "page " << page << " item " << i;
    }
}

TEST(PagedLayout, EveryPageLaidOutFromItsStartIsThePageOfTheWholeLayout) {
    for (const bool twoColumns : {false, true}) {
        SCOPED_TRACE(twoColumns);
        ROPrintModel model;
        ROPrintSpool spool;
        FillDocuments(model, 120);
        FillDocuments(spool, 120);
        ASSERT_TRUE(spool.IsOk());
        const ROPageLayout whole = Layout(model, twoColumns, "Raport");
        ASSERT_GT(whole.pages.size(), 20u);
        // The metrics are measured once and shared by both sources. Each source is indexed into
        // page starts, and every page is then laid out alone from its start.
        const ROLayoutMetrics metrics = MeasureLayout(kMeasure, kArea, twoColumns, "Raport");
        for (const ROPrintSource* source : {static_cast<const ROPrintSource*>(&model),
                                            static_cast<const ROPrintSource*>(&spool)}) {
            const std::optional<ROPageIndex> index = IndexPages(*source, metrics);
            ASSERT_TRUE(index.has_value());
            ASSERT_EQ(index->PageCount(), static_cast<int>(whole.pages.size()));
            for (int page = 1; page <= index->PageCount(); ++page) {
                const std::optional<ROLaidOutPage> paged = LayOutPage(*source, *index, page, "Raport");
                ASSERT_TRUE(paged.has_value());
                ExpectSameItems(*paged, whole.pages[page - 1], page);
            }
            // A page past the end gives an empty page and not an empty optional.
            EXPECT_TRUE(LayOutPage(*source, *index, index->PageCount() + 1, "Raport")->items.empty());
        }
    }
}

TEST(PagedLayout, CountTellsItsProgressAndStopsWhenAsked) {
    ROPrintSpool spool;
    FillDocuments(spool, 60);
    const ROLayoutMetrics metrics = MeasureLayout(kMeasure, kArea, false, wxString());
    std::vector<ReportProgress> progress;
    const std::optional<ROPageIndex> index =
        IndexPages(spool, metrics, {}, [&](const ReportProgress& p) { progress.push_back(p); });
    ASSERT_TRUE(index.has_value());
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front().step, ReportProgress::Step::Layout);
    EXPECT_EQ(progress.back().done, index->PageCount());

    int asked = 0;
    // The stop check gives false on its tenth call. The count then gives no index, and being asked
    // exactly 10 times shows it stops at once.
    EXPECT_FALSE(IndexPages(spool, metrics, [&] { return ++asked < 10; }).has_value());
    EXPECT_EQ(asked, 10);
}

TEST(PagedLayout, EmptyReportIsOnePageWithNothingOnIt) {
    const ROPrintModel empty;
    const std::optional<ROPageIndex> index = IndexPages(empty, MeasureLayout(kMeasure, kArea, false, "Raport"));
    // An empty report still counts as one page, and that page holds no items.
    ASSERT_TRUE(index.has_value());
    EXPECT_EQ(index->PageCount(), 1);
    EXPECT_TRUE(LayOutPage(empty, *index, 1, "Raport")->items.empty());
}

}  // namespace
