// Tests of the report printout drawing pages into a wxMemoryDC: the page count of the counting
// pass (run through the preview's runner when it has one),
// pictures landing where the layout placed them, the wide flag, a line too wide for its
// column drawn in rows inside it, and a printout without a device context.
#include <memory>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "reports/printout.h"

namespace {

// A text line that starts with this character followed by "!" marks wide printing, as the wide
// tests below use it.
const wxString ESC(wxChar(0x1B));

// The whole image is filled red, so any pixel inside the drawn picture passes IsRed.
wxImage RedImage(int width, int height) {
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 255, 0, 0);
    return image;
}

// A white page bitmap with a memory DC selected into it, the printout set up on it as the
// printing framework does.
class PageCanvas {
public:
    // The bitmap is cleared to white before SetUp hands the DC to the printout, so the page starts
    // blank. The tests then count every non-white pixel as ink.
    explicit PageCanvas(ROPrintout& printout) : m_bitmap(600, 850, 24) {
        m_dc.SelectObject(m_bitmap);
        m_dc.SetBackground(*wxWHITE_BRUSH);
        m_dc.Clear();
        printout.SetUp(m_dc);
    }

    wxMemoryDC& Dc() { return m_dc; }

    // The bitmap is taken out of the memory DC so it can be converted, and then put back, so the
    // same canvas can be drawn on and read again.
    wxImage Pixels() {
        m_dc.SelectObject(wxNullBitmap);
        wxImage image = m_bitmap.ConvertToImage();
        m_dc.SelectObject(m_bitmap);
        return image;
    }

private:
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
};

// The loose thresholds also accept red pixels whose colour shifted a little when the picture was
// scaled onto the page.
bool IsRed(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 60 && image.GetBlue(x, y) < 60;
}

// A pixel counts if any channel is below 200, so faint grey ink counts too, and an untouched white
// page gives 0.
int CountNonWhite(const wxImage& image) {
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (image.GetRed(x, y) < 200 || image.GetGreen(x, y) < 200 || image.GetBlue(x, y) < 200) {
                ++count;
            }
        }
    }
    return count;
}

// The 300 short lines come first and the picture last, so the picture lands on the last page that
// the count reports.
TEST(ROPrintoutDrawing, CountsPagesAndDrawsPicturesWhereLaidOut) {
    ROPrintModel model;
    for (int i = 0; i < 300; ++i) {
        model.AddText(wxString::Format("Pozycja %03d", i));
    }
    model.AddImage(RedImage(120, 60), "bc", 1, 0, "KOD", 1);
    wxPageSetupDialogData setup;
    ROPrintout printout(wxString::FromUTF8("Raport okresowy"), &setup, std::make_shared<const ROPrintModel>(model), 0);
    // The printout's title is the preview caption and not the report title it was built with. That
    // report title becomes the page header, as the next test shows.
    EXPECT_EQ(printout.GetTitle(), wxString::FromUTF8("Podgląd wydruku"));
    PageCanvas canvas(printout);

    // The page count is made here, and Pages() holds its result from then on.
    printout.OnPreparePrinting();
    ASSERT_NE(printout.Pages(), nullptr);
    const int pages = printout.GetPageCount();
    ASSERT_GE(pages, 2);  // 300 lines never fit one page of three columns
    EXPECT_EQ(printout.Pages()->PageCount(), pages);
    EXPECT_EQ(printout.Pages()->metrics.columns, 3);
    EXPECT_GE(printout.GetFontSize(), 2);
    EXPECT_LE(printout.GetFontSize(), 7);
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    // The printout offers all counted pages, and only page 1 is selected by default.
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(minPage, 1);
    EXPECT_EQ(maxPage, pages);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 1);
    EXPECT_TRUE(printout.HasPage(pages));
    EXPECT_FALSE(printout.HasPage(pages + 1));
    // Page numbers start at 1, so neither 0 nor the page after the last exists.
    EXPECT_FALSE(printout.HasPage(0));

    // The layout gives places in logical units, and the DC converts them to bitmap pixels. The
    // conversions come after OnPrintPage, so they use the DC's scale and origin as drawing left
    // them.
    const std::optional<ROLaidOutPage> last = printout.LayOutPage(pages);
    ASSERT_TRUE(last.has_value());
    const auto picture = std::find_if(last->items.begin(), last->items.end(), [](const ROPlacedItem& i) {
        return i.kind == ROPlacedItem::Kind::Picture;
    });
    ASSERT_NE(picture, last->items.end());
    ASSERT_TRUE(printout.OnPrintPage(pages));
    wxMemoryDC& dc = canvas.Dc();
    const int left = dc.LogicalToDeviceX(picture->x);
    const int top = dc.LogicalToDeviceY(picture->y);
    const int right = dc.LogicalToDeviceX(picture->x + picture->width);
    const int bottom = dc.LogicalToDeviceY(picture->y + picture->height);
    const wxImage pixels = canvas.Pixels();
    ASSERT_LT(right, pixels.GetWidth());
    ASSERT_LT(bottom, pixels.GetHeight());
    // The centre and an inner corner must be red, and points 3 pixels past the right and bottom
    // edges must not be. This shows that the picture was drawn at the laid-out size and place.
    EXPECT_TRUE(IsRed(pixels, (left + right) / 2, (top + bottom) / 2));
    EXPECT_TRUE(IsRed(pixels, left + 2, top + 2));
    EXPECT_FALSE(IsRed(pixels, right + 3, (top + bottom) / 2));
    EXPECT_FALSE(IsRed(pixels, (left + right) / 2, bottom + 3));
}

// Dark pixels in the rectangle of width x height device pixels at a device point.
int CountNonWhiteAt(const wxImage& pixels, const wxPoint& at, int width, int height) {
    const wxRect box = wxRect(at, wxSize(width, height)).Intersect(wxRect(pixels.GetSize()));
    return box.IsEmpty() ? 0 : CountNonWhite(pixels.GetSubImage(box));
}

TEST(ROPrintoutDrawing, DrawsTheHeaderAndTheFooterOfEveryPage) {
    ROPrintModel model;
    for (int i = 0; i < 300; ++i) {
        model.AddText(wxString::Format("Pozycja %03d", i));
    }
    wxPageSetupDialogData setup;  // the header stands above the top margin
    setup.SetMarginTopLeft(wxPoint(15, 15));
    setup.SetMarginBottomRight(wxPoint(15, 15));
    ROPrintout printout(wxString::FromUTF8("Raport okresowy"), &setup, std::make_shared<const ROPrintModel>(model), 0);
    PageCanvas canvas(printout);
    printout.OnPreparePrinting();
    ASSERT_GE(printout.GetPageCount(), 2);
    // The first and the last page are checked. The canvas is cleared for each, so ink from the
    // previous page cannot be counted.
    for (int page : {1, printout.GetPageCount()}) {
        SCOPED_TRACE(page);
        canvas.Dc().Clear();
        ASSERT_TRUE(printout.OnPrintPage(page));
        // The device places of the header and footer texts, before the bitmap is read.
        const std::optional<ROLaidOutPage> laidOut = printout.LayOutPage(page);
        ASSERT_TRUE(laidOut.has_value());
        std::vector<std::pair<ROPlacedItem::Kind, wxPoint>> places;
        for (const ROPlacedItem& item : laidOut->items) {
            if (item.kind == ROPlacedItem::Kind::Header) {
                EXPECT_EQ(item.text, wxString::FromUTF8("Raport okresowy"));
            } else if (item.kind == ROPlacedItem::Kind::Footer) {
                EXPECT_TRUE(item.text.StartsWith(wxString::Format("Strona %d z ", page)));
            } else {
                continue;
            }
            // Only the top-left point of each text is converted. A 30 x 8 pixel box from there is
            // where its first letters must have left ink.
            places.emplace_back(item.kind, canvas.Dc().LogicalToDevice(item.x, item.y));
        }
        const wxImage pixels = canvas.Pixels();
        int header = 0, footer = 0;
        for (const auto& [kind, at] : places) {
            (kind == ROPlacedItem::Kind::Header ? header : footer) += CountNonWhiteAt(pixels, at, 30, 8);
        }
        EXPECT_GT(header, 0);
        EXPECT_GT(footer, 0);
    }
}

TEST(ROPrintoutDrawing, PagesAreCountedOnceWhenPrintingIsPrepared) {
    // The drawn pages are the counted ones: a change of the page setup after the preparation
    // (which a second count would follow) leaves them as they were counted.
    ROPrintModel model;
    for (int i = 0; i < 300; ++i) {
        model.AddText(wxString::Format("Pozycja %03d", i));
    }
    model.AddImage(RedImage(120, 60), "bc", 1, 0, "KOD", 1);
    wxPageSetupDialogData setup;
    ROPrintout printout(wxString(), &setup, std::make_shared<const ROPrintModel>(model), 0);
    PageCanvas canvas(printout);
    printout.OnPreparePrinting();
    const int pages = printout.GetPageCount();
    const std::optional<ROLaidOutPage> last = printout.LayOutPage(pages);
    ASSERT_TRUE(last.has_value());
    const auto picture = std::find_if(last->items.begin(), last->items.end(), [](const ROPlacedItem& i) {
        return i.kind == ROPlacedItem::Kind::Picture;
    });
    ASSERT_NE(picture, last->items.end());

    // The margins change only after the count, so the count's metrics and the ones the new setup
    // gives now can differ.
    setup.SetMarginTopLeft(wxPoint(50, 50));
    setup.SetMarginBottomRight(wxPoint(50, 50));
    // Without this difference the test could not tell the stored pages apart from a fresh count.
    ASSERT_FALSE(*printout.Measure() == printout.Pages()->metrics);  // a new count would differ
    ASSERT_TRUE(printout.OnPrintPage(pages));
    EXPECT_EQ(printout.GetPageCount(), pages);
    wxMemoryDC& dc = canvas.Dc();
    const wxImage pixels = canvas.Pixels();
    // The picture is still found at its counted place, so the page was drawn from the stored
    // count.
    EXPECT_TRUE(IsRed(pixels, dc.LogicalToDeviceX(picture->x + picture->width / 2),
                      dc.LogicalToDeviceY(picture->y + picture->height / 2)));
}

// The printout has no page setup here. The ESC "!" line alone switches it to two columns.
TEST(ROPrintoutDrawing, WideModelPrintsInTwoColumns) {
    ROPrintModel model;
    model.AddText(ESC + "!" + wxString('x', 50));
    ROPrintout printout(wxString(), nullptr, std::make_shared<const ROPrintModel>(model), 0);
    PageCanvas canvas(printout);
    printout.OnPreparePrinting();
    EXPECT_EQ(printout.GetFlags() & ROPrintout::kTwoColumns, ROPrintout::kTwoColumns);
    EXPECT_EQ(printout.Pages()->metrics.columns, 2);
    EXPECT_EQ(printout.GetPageCount(), 1);
    ASSERT_TRUE(printout.OnPrintPage(1));
    EXPECT_GT(CountNonWhite(canvas.Pixels()), 0);
}

// About 150 characters are too many for one of the two columns, so the layout cuts the line at
// blanks into exactly three rows.
TEST(ROPrintoutDrawing, ALineWiderThanItsColumnIsDrawnInRowsInsideIt) {
    ROPrintModel model;
    wxString line;  // 150 characters, words of 4
    for (int i = 0; i < 30; ++i) line += wxString::Format("Wy%02d ", i);
    model.AddText(line);
    ROPrintout printout(wxString(), nullptr, std::make_shared<const ROPrintModel>(model), 0);
    PageCanvas canvas(printout);
    printout.OnPreparePrinting();
    ASSERT_EQ(printout.Pages()->metrics.columns, 2);
    const std::optional<ROLaidOutPage> page = printout.LayOutPage(1);
    ASSERT_TRUE(page.has_value());
    int rows = 0;
    for (const ROPlacedItem& item : page->items) {
        if (item.kind == ROPlacedItem::Kind::Text) ++rows;
    }
    EXPECT_EQ(rows, 3);
    ASSERT_TRUE(printout.OnPrintPage(1));
    // The rows carry ink, and nothing is drawn in the second column (above the footer).
    wxMemoryDC& dc = canvas.Dc();
    // The margins rect is taken with a default setup, since the printout has none. Half its width
    // is where the second column starts, as in the two-column layout tests.
    const wxRect area = printout.GetLogicalPageMarginsRect(wxPageSetupDialogData());
    const int secondColumn = dc.LogicalToDeviceX(area.width / 2);
    // The last item is taken as the footer, and its top bounds the checked areas, so the footer's
    // own ink is not counted.
    const int footerTop = dc.LogicalToDeviceY(page->items.back().y);
    const wxImage pixels = canvas.Pixels();
    const wxPoint firstColumn = dc.LogicalToDevice(0, 0);
    EXPECT_GT(CountNonWhiteAt(pixels, firstColumn, secondColumn - firstColumn.x, footerTop - firstColumn.y), 0);
    // Everything from the second column to the bitmap's right edge, above the footer, must stay
    // white: the three rows stay in the first column.
    EXPECT_EQ(CountNonWhiteAt(pixels, wxPoint(secondColumn, 0), pixels.GetWidth() - secondColumn, footerTop), 0);
}

TEST(ROPrintoutDrawing, EmptyModelAndPagesOutOfRangeDrawNothing) {
    ROPrintModel text;
    text.AddText("tekst");
    ROPrintout printout(wxString(), nullptr, std::make_shared<const ROPrintModel>(text), 0);
    PageCanvas canvas(printout);
    printout.OnPreparePrinting();
    // A page past the count still returns true but draws nothing.
    EXPECT_TRUE(printout.OnPrintPage(2));
    EXPECT_EQ(CountNonWhite(canvas.Pixels()), 0);

    // An empty model counts as one page, and nothing is drawn on it, not even a footer.
    ROPrintout empty(wxString("Tytul"), nullptr, std::make_shared<const ROPrintModel>(ROPrintModel()), 0);
    PageCanvas emptyCanvas(empty);
    empty.OnPreparePrinting();
    EXPECT_EQ(empty.GetPageCount(), 1);
    EXPECT_TRUE(empty.OnPrintPage(1));
    EXPECT_EQ(CountNonWhite(emptyCanvas.Pixels()), 0);
}

TEST(ROPrintoutDrawing, WithoutDeviceContextNothingIsDrawn) {
    ROPrintModel model;
    model.AddText("tekst");
    ROPrintout printout(wxString(), nullptr, std::make_shared<const ROPrintModel>(model), 0);
    // Without SetUp the printout has no DC. It still reports one page, but it lays out nothing and
    // refuses to print.
    printout.OnPreparePrinting();
    EXPECT_EQ(printout.GetPageCount(), 1);
    EXPECT_FALSE(printout.LayOutPage(1).has_value());
    EXPECT_FALSE(printout.OnPrintPage(1));
}

// Counts through the runner it is given, as the preview does: the work hears KeepGoing and tells
// its progress; stopping it leaves one blank page.
class CountingHost : public ReportHost {
public:
    explicit CountingHost(bool stop) : m_stop(stop) {}
    void ShowMessage(const wxString&, const wxString&, long) override {}
    bool AskYesNo(const wxString&) override { return false; }
    bool LocateVolume(const wxString&, int, wxString&) override { return false; }
    // Returns false when a stop is wanted, so the count ends as soon as it checks.
    bool KeepGoing() override { return !m_stop; }
    // Only the latest progress report is kept, so the test can compare it with the final count.
    void ShowProgress(const ReportProgress& progress) override { last = progress; }
    ReportProgress last;

private:
    bool m_stop;
};

TEST(ROPrintoutDrawing, PagesAreCountedThroughTheRunnerAndAStoppedCountLeavesABlankPage) {
    ROPrintModel model;
    for (int i = 0; i < 300; ++i) model.AddText(wxString::Format("Pozycja %03d", i));
    const auto source = std::make_shared<const ROPrintModel>(model);
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop);
        ROPrintout printout(wxString(), nullptr, source, 0);
        int runs = 0;
        CountingHost host(stop);
        // The runner is handed the counting work, runs it against the host, and returns whether it
        // finished. Here it reports failure exactly when a stop was asked for.
        printout.SetPageCounting([&](const std::function<void(ReportHost&)>& work) {
            ++runs;
            work(host);
            return !stop;
        });
        PageCanvas canvas(printout);
        printout.OnPreparePrinting();
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(printout.CountStopped(), stop);
        if (stop) {
            // A stopped count leaves one page that draws blank.
            EXPECT_EQ(printout.GetPageCount(), 1);
            ASSERT_TRUE(printout.OnPrintPage(1));
            EXPECT_EQ(CountNonWhite(canvas.Pixels()), 0);
            continue;
        }
        EXPECT_GE(printout.GetPageCount(), 2);
        // The last progress report belongs to the layout step, and its done value equals the final
        // page count.
        EXPECT_EQ(host.last.step, ReportProgress::Step::Layout);
        EXPECT_EQ(host.last.done, printout.GetPageCount());

        // The printing printout takes the counted pages when it measures the same layout.
        ROPrintout forPrinting(wxString(), nullptr, source, 0);
        // The runner would add to runs if it were called, so runs staying at 1 shows the printing
        // printout did not count again.
        forPrinting.SetPageCounting([&](const std::function<void(ReportHost&)>&) { return ++runs, false; });
        // The offered pages are taken because both printouts have the same source, no setup, and a
        // canvas of the same size. Pages() then gives the very same object.
        forPrinting.OfferPages(printout.Pages());
        PageCanvas printingCanvas(forPrinting);
        forPrinting.OnPreparePrinting();
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(forPrinting.Pages(), printout.Pages());
    }
}

}  // namespace
