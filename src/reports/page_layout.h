#pragma once
// The printer-free page layout of a print model: the report text flows top to bottom through two
// columns (wide reports) or three per page, with thin rules between the columns; a line wider than
// its column goes on in rows below (WrapLine); pictures are sized against the width of a report
// line and move to the next column when they do not fit below the text; every page carries the
// footer "Strona %d z %d" and the header text. The layout only needs text measurements, so tests
// run it without a printer; the printout draws the placed items. Laying out is linear in the
// number of lines and allocates one item per drawn row.

#include <cstddef>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "reports/print_model.h"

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
        Text,     // the displayed text of model line `line` at (x, y), report font; `text` instead
                  // when not empty: one row of a line too wide for its column
        Rule,     // a vertical rule from (x, y) down to (x, y + height)
        Picture,  // the picture of model line `line` scaled to width x height, top-left at (x, y)
        Footer,   // `text` at (x, y) in the footer font
        Header,   // `text` at (x, y) in the footer font
    };
    Kind kind = Kind::Text;
    int x = 0;
    int y = 0;
    int width = 0;          // Picture: at least 1
    int height = 0;         // Picture: at least 1; Rule: its length
    std::size_t line = 0;   // Text, Picture: index into the model's lines
    wxString text;          // Footer, Header; Text: a row of a wrapped line
};

struct ROLaidOutPage {
    std::vector<ROPlacedItem> items;  // in drawing order; the footer and header come last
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

// Lays the whole model out. A picture that cannot fit even an empty column is scaled down to the
// column height, so the layout always ends. The last page is the one that holds the last line:
// a report that fills its last page exactly gets no blank page after it.
ROPageLayout LayoutPrintModel(const ROPrintModel& model, const wxString& header,
                              const ROPageArea& area, bool twoColumns, const ROTextMeasure& measure);
