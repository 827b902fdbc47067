// The report printout: page mapping to the page-setup margins, font measuring on the device
// context and drawing of the laid-out items.
#include "reports/printout.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>

namespace {

wxFont ReportFont(int pointSize) {
    return *wxTheFontList->FindOrCreateFont(pointSize, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL,
                                            wxFONTWEIGHT_NORMAL, false, wxEmptyString,
                                            wxFONTENCODING_DEFAULT);
}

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
                       std::shared_ptr<const ROPrintModel> model, int flags)
    : wxPrintout(wxString::FromUTF8("Podgląd wydruku")),
      m_model(std::move(model)), m_pageSetup(pageSetup),
      m_header(header), m_flags(flags) {}

void ROPrintout::OnPreparePrinting() {
    if (m_model->IsWide()) {
        m_flags |= kTwoColumns;
    }
    m_layout = LayoutPages();
    if (m_layout) {
        m_pageCount = static_cast<int>(m_layout->pages.size());
    }
}

bool ROPrintout::HasPage(int page) {
    return page >= 1 && page <= m_pageCount;
}

bool ROPrintout::OnPrintPage(int page) {
    if (GetDC() == nullptr) {
        return false;
    }
    // Each page may come with a device context of its own (the preview draws into a fresh one):
    // mapping it keeps the kept pages' logical coordinates valid.
    if (m_layout) {
        MapToPageMargins();
    } else {
        m_layout = LayoutPages();
    }
    if (page >= 1 && page <= static_cast<int>(m_layout->pages.size())) {
        DrawPage(*GetDC(), *m_layout, m_layout->pages[page - 1]);
    }
    return true;
}

void ROPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    *minPage = 1;
    *maxPage = m_pageCount;
    *pageFrom = 1;
    *pageTo = 1;
}

ROPageArea ROPrintout::MapToPageMargins() {
    const wxPageSetupDialogData defaultSetup;
    const wxPageSetupDialogData& setup = m_pageSetup != nullptr ? *m_pageSetup : defaultSetup;
    MapScreenSizeToPageMargins(setup);
    const wxRect margins = GetLogicalPageMarginsRect(setup);
    return ROPageArea{margins.width, margins.height - 8};
}

std::optional<ROPageLayout> ROPrintout::LayoutPages() {
    wxDC* dc = GetDC();
    if (dc == nullptr) {
        return std::nullopt;
    }
    const ROPageArea area = MapToPageMargins();
    ROPageLayout layout = LayoutPrintModel(*m_model, m_header, area, (m_flags & kTwoColumns) != 0,
                                           DcTextMeasure(*dc));
    m_fontSize = layout.fontSize;
    return layout;
}

void ROPrintout::DrawPage(wxDC& dc, const ROPageLayout& layout, const ROLaidOutPage& page) const {
    const std::vector<ROPrintLine>& lines = m_model->Lines();
    wxPen rulePen = dc.GetPen().IsOk() ? dc.GetPen() : *wxBLACK_PEN;
    rulePen.SetWidth(1);
    dc.SetPen(rulePen);
    dc.SetFont(ReportFont(layout.fontSize));
    for (const ROPlacedItem& item : page.items) {
        switch (item.kind) {
            case ROPlacedItem::Kind::Text:
                dc.DrawText(item.text.empty() ? lines[item.line].displayText : item.text, item.x, item.y);
                break;
            case ROPlacedItem::Kind::Rule:
                dc.DrawLine(item.x, item.y, item.x, item.y + item.height);
                break;
            case ROPlacedItem::Kind::Picture:
                if (const wxImage* image = m_model->FindImage(lines[item.line])) {
                    const wxBitmap bitmap(
                        image->Scale(item.width, item.height, wxIMAGE_QUALITY_NORMAL));
                    dc.DrawBitmap(bitmap, item.x, item.y, false);
                }
                break;
            case ROPlacedItem::Kind::Footer:
            case ROPlacedItem::Kind::Header:
                dc.SetFont(ReportFont(kROFooterFontSize));
                dc.DrawText(item.text, item.x, item.y);
                break;
        }
    }
}
