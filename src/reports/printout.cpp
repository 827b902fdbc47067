// The report printout: page mapping to the page-setup margins, font measuring on the device
// context, the page count and the drawing of one laid-out page.
#include "reports/printout.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>

namespace {

// Measuring and drawing both take their font from here, so the widths the layout counted are the
// widths drawn; the font list's entry is copied out.
wxFont ReportFont(int pointSize) {
    return *wxTheFontList->FindOrCreateFont(pointSize, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL,
                                            wxFONTWEIGHT_NORMAL, false, wxEmptyString,
                                            wxFONTENCODING_DEFAULT);
}

// Lets the layout measure text on the printout's own device context, at any point size, with the
// report font.
class DcTextMeasure : public ROTextMeasure {
public:
    explicit DcTextMeasure(wxDC& dc) : m_dc(dc) {}

    wxSize TextExtent(const wxString& text, int pointSize) const override {
        const wxFont font = ReportFont(pointSize);
        wxCoord width = 0;
        wxCoord height = 0;
        m_dc.GetTextExtent(text, &width, &height, nullptr, nullptr, &font);
        return wxSize(width, height);
    }

private:
    wxDC& m_dc;
};

}  // namespace

ROPrintout::ROPrintout(const wxString& header, const wxPageSetupDialogData* pageSetup,
                       std::shared_ptr<const ROPrintSource> source, int flags)
    : wxPrintout(wxString::FromUTF8("Podgląd wydruku")),
      m_source(std::move(source)), m_pageSetup(pageSetup),
      m_header(header), m_flags(flags) {}

// The two-column flag must be set before counting, because Measure reads m_flags to choose the
// layout.
void ROPrintout::OnPreparePrinting() {
    if (m_source->IsWide()) {
        m_flags |= kTwoColumns;
    }
    CountPages();
}

// Reuses its own index or an offered one whenever the metrics match, so a second call on an
// unchanged page setup counts nothing; otherwise it indexes the whole source again.
bool ROPrintout::CountPages() {
    const std::optional<ROLayoutMetrics> metrics = Measure();
    if (!metrics) {
        return false;
    }
    if (m_pages && m_pages->metrics == *metrics) {
        return true;
    }
    if (m_offered && m_offered->metrics == *metrics) {
        m_pages = m_offered;
    } else {
        std::optional<ROPageIndex> index;
        if (m_counting) {
            // The runner answers false when the user stopped the count; index then stays empty and
            // the page count comes from an empty index.
            m_countStopped = !m_counting([&](ReportHost& host) {
                index = IndexPages(*m_source, *metrics, KeepGoingOf(host), ProgressOf(host));
            });
        } else {
            index = IndexPages(*m_source, *metrics);
        }
        // A source that cannot be read back, or a count stopped, leaves one blank page.
        m_sourceUnreadable = !index && !m_countStopped;
        m_pages = std::make_shared<const ROPageIndex>(index ? std::move(*index) : ROPageIndex{*metrics, {}});
    }
    m_pageCount = m_pages->PageCount();
    return true;
}

bool ROPrintout::HasPage(int page) {
    return page >= 1 && page <= m_pageCount;
}

bool ROPrintout::OnPrintPage(int page) {
    if (GetDC() == nullptr) {
        return false;
    }
    // Each page may come with a device context of its own (the preview draws into a fresh one):
    // mapping it keeps the counted pages' logical coordinates valid.
    if (!m_pages) {
        // Printing that skipped OnPreparePrinting still gets its pages counted once, on the first
        // page drawn.
        CountPages();
    }
    if (const std::optional<ROLaidOutPage> laidOut = LayOutPage(page)) {
        DrawPage(*GetDC(), *laidOut);
    }
    return true;
}

// The selectable range is every counted page, while the suggested range starts as page 1 alone.
void ROPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    *minPage = 1;
    *maxPage = m_pageCount;
    *pageFrom = 1;
    *pageTo = 1;
}

// A null page setup falls back to default margins; the returned height is 8 logical units short of
// the margins, e.g. 2000 by 2800 gives an area of 2000 by 2792.
ROPageArea ROPrintout::MapToPageMargins() {
    const wxPageSetupDialogData defaultSetup;
    const wxPageSetupDialogData& setup = m_pageSetup != nullptr ? *m_pageSetup : defaultSetup;
    MapScreenSizeToPageMargins(setup);
    const wxRect margins = GetLogicalPageMarginsRect(setup);
    return ROPageArea{margins.width, margins.height - 8};
}

std::optional<ROLayoutMetrics> ROPrintout::Measure() {
    wxDC* dc = GetDC();
    if (dc == nullptr) {
        return std::nullopt;
    }
    const ROPageArea area = MapToPageMargins();
    return MeasureLayout(DcTextMeasure(*dc), area, (m_flags & kTwoColumns) != 0, m_header);
}

std::optional<ROLaidOutPage> ROPrintout::LayOutPage(int page) {
    if (GetDC() == nullptr || !m_pages) {
        return std::nullopt;
    }
    // Mapped again for each page, since a page may come with a fresh device context; the call
    // below is the free layout function, not this method.
    MapToPageMargins();
    return ::LayOutPage(*m_source, *m_pages, page, m_header);
}

void ROPrintout::DrawPage(wxDC& dc, const ROLaidOutPage& page) const {
    // Rules are drawn 1 unit wide, in the context's pen colour, or in black when it has no valid
    // pen.
    wxPen rulePen = dc.GetPen().IsOk() ? dc.GetPen() : *wxBLACK_PEN;
    rulePen.SetWidth(1);
    dc.SetPen(rulePen);
    // The same font size the page count measured with.
    dc.SetFont(ReportFont(m_pages->metrics.fontSize));
    for (const ROPlacedItem& item : page.items) {
        switch (item.kind) {
            case ROPlacedItem::Kind::Text:
                dc.DrawText(item.text, item.x, item.y);
                break;
            case ROPlacedItem::Kind::Rule:
                // A rule is vertical: it runs down from (x, y) for the item's height.
                dc.DrawLine(item.x, item.y, item.x, item.y + item.height);
                break;
            case ROPlacedItem::Kind::Picture: {
                // Scaled for this page only, to the size the layout placed it at.
                const wxBitmap bitmap(item.picture.Scale(item.width, item.height, wxIMAGE_QUALITY_NORMAL));
                dc.DrawBitmap(bitmap, item.x, item.y, false);
                break;
            }
            case ROPlacedItem::Kind::Footer:
            case ROPlacedItem::Kind::Header:
                // Headers and footers use their own smaller font.
                dc.SetFont(ReportFont(kROFooterFontSize));
                dc.DrawText(item.text, item.x, item.y);
                break;
        }
    }
}
