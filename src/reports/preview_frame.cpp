// The report print-preview frame: full control bar, zoom, and the report lines it keeps alive.
#include "reports/preview_frame.h"

#include <wx/print.h>
#include <wx/textctrl.h>

namespace {

// The "go to page" field shows five digits whole: a year's listing runs to tens of thousands of
// pages, and the toolkit sizes the field for four digits without its own padding. Before the bar is
// on screen the toolkit counts too little of that padding: room for two digits more covers it.
const wxString kWidestPageNumber = "9999999";

constexpr long kAllPreviewButtons = wxPREVIEW_PRINT | wxPREVIEW_PREVIOUS | wxPREVIEW_NEXT |
                                    wxPREVIEW_ZOOM | wxPREVIEW_FIRST | wxPREVIEW_LAST |
                                    wxPREVIEW_GOTO;

}  // namespace

myPreviewFrame::myPreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent, const wxString& title,
                               const wxPoint& pos, const wxSize& size, long style,
                               const wxString& name)
    : wxPreviewFrame(preview, parent, title, pos, size, style, name) {}

void myPreviewFrame::CreateControlBar() {
    m_controlBar = new wxPreviewControlBar(m_printPreview, kAllPreviewButtons, this,
                                           wxDefaultPosition, wxDefaultSize, 0, wxS("panel"));
    m_controlBar->CreateButtons();
    if (auto* page = dynamic_cast<wxTextCtrl*>(m_controlBar->FindWindow(wxID_PREVIEW_GOTO))) {
        page->SetMinSize(page->GetSizeFromTextSize(page->GetTextExtent(kWidestPageNumber)));
        m_controlBar->Layout();
    }
}

void myPreviewFrame::SetZoom(int percent) {
    if (m_controlBar != nullptr) {
        m_controlBar->SetZoomControl(percent);
    }
    m_printPreview->SetZoom(percent);
}
