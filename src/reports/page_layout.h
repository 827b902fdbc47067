#pragma once
// The printer-free page layout of a print model: the report text flows top to bottom through two
// columns (wide reports) or three per page, with thin rules between the columns; a line wider than
// its column goes on in rows below (WrapLine); pictures are sized against the width of a report
// line and move to the next column when they do not fit below the text; every page carries the
// footer "Strona %d z %d" and the header text. The layout only needs text measurements, so tests
// run it without a printer; the printout draws the placed items.
//
// A report of tens of thousands of pages is never laid out whole: one pass over its source counts
// the pages and notes where each starts (a few bytes a page), and a page is laid out when it is
// drawn, from the block it starts in. Both are linear in the lines they pass.

#include <cstdint>
#include <optional>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "utils/keep_going.h"
#include "reports/print_model.h"
#include "reports/report_progress.h"

// Measures text in the printout's monospaced font of a given point size, in logical units.
class ROTextMeasure {
public:
    virtual ~ROTextMeasure() = default;
    virtual wxSize TextExtent(const wxString& text, int pointSize) const = 0;
};

// Point size of the page footer and header.
constexpr int kROFooterFontSize = 9;

// The usable area of a page, in logical units, with the origin at its top-left corner.
struct ROPageArea {
    int width = 0;   // W
    int height = 0;  // H: the height of the page-margins rectangle minus 8
};

struct ROPlacedItem {
    enum class Kind {
        Text,     // `text` at (x, y) in the report font: a line's displayed text or one row of it
        Rule,     // a vertical rule from (x, y) down to (x, y + height)
        Picture,  // `picture` scaled to width x height, top-left at (x, y)
        Footer,   // `text` at (x, y) in the footer font
        Header,   // `text` at (x, y) in the footer font
    };
    Kind kind = Kind::Text;
    int x = 0;
    int y = 0;
    int width = 0;    // Picture: at least 1
    int height = 0;   // Picture: at least 1; Rule: its length
    wxString text;    // Text, Footer, Header
    wxImage picture;  // Picture: shares the pixels of the report's picture
};

struct ROLaidOutPage {
    std::vector<ROPlacedItem> items;  // in drawing order; the footer and header come last
};

// What a layout takes from its measurements; two layouts with equal metrics place every item alike.
struct ROLayoutMetrics {
    ROPageArea area;
    int fontSize = 0;     // point size of the report text
    int lineHeight = 0;   // h: height of one text line
    int columns = 3;
    int narrowWidth = 0;  // w40: width of a 40-character line
    int wideWidth = 0;    // w56: width of a 56-character line
    int columnChars = 1;  // characters of a text row that fit a column
    int headerWidth = 0;  // of the header text in the footer font; 0 without header
};

bool operator==(const ROLayoutMetrics& a, const ROLayoutMetrics& b);

// Where a page starts: the position of the block that holds its first line (ROPrintSource), the
// line within the block and, for a line cut into rows, the row.
struct ROPageStart {
    std::int64_t block = 0;
    std::uint32_t line = 0;
    std::uint32_t row = 0;
};

// The pages of a report under one set of metrics.
struct ROPageIndex {
    ROLayoutMetrics metrics;
    std::vector<ROPageStart> starts;  // one per page; none for a report with nothing to lay out

    // Never 0: an empty report is one page without items.
    int PageCount() const { return starts.empty() ? 1 : static_cast<int>(starts.size()); }
};

struct ROPageLayout {
    int fontSize = 0;    // point size of the report text
    int lineHeight = 0;  // h: height of one text line
    int columns = 3;
    std::vector<ROLaidOutPage> pages;  // never empty: an empty model gives one page without items
};

// The largest point size from 7 down to 3 at which the sample line of the layout (56 characters
// for two columns, 40 for three) fits width / columns - 3; 2 when none does.
int ChooseReportFontSize(const ROTextMeasure& measure, int width, int columns);

// The metrics of a layout on area in two columns (twoColumns) or three, with a header text (may be
// empty).
ROLayoutMetrics MeasureLayout(const ROTextMeasure& measure, const ROPageArea& area, bool twoColumns,
                              const wxString& header);

// Counts the pages of the source, block by block, noting where each starts. Asks keepGoing before
// each block and tells progress the pages counted so far (ReportProgress::Step::Layout). None when
// keepGoing said stop or the source could not be read.
std::optional<ROPageIndex> IndexPages(const ROPrintSource& source, const ROLayoutMetrics& metrics,
                                      const KeepGoingCheck& keepGoing = {}, const ReportProgressNote& progress = {});

// Page `page` (1-based) of the index laid out from the block it starts in, with its footer and the
// header text; no items for a page out of range or of an empty report. None when the source could
// not be read.
std::optional<ROLaidOutPage> LayOutPage(const ROPrintSource& source, const ROPageIndex& index, int page,
                                        const wxString& header);

// Lays the whole model out. A picture that cannot fit even an empty column is scaled down to the
// column height, so the layout always ends. The last page is the one that holds the last line:
// a report that fills its last page exactly gets no blank page after it.
ROPageLayout LayoutPrintModel(const ROPrintModel& model, const wxString& header,
                              const ROPageArea& area, bool twoColumns, const ROTextMeasure& measure);
