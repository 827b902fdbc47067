// The report print-preview frame: full control bar, zoom, and the report lines it keeps alive.
#include "reports/preview_frame.h"

#include <wx/print.h>

namespace {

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
}

void myPreviewFrame::SetZoom(int percent) {
    if (m_controlBar != nullptr) {
        m_controlBar->SetZoomControl(percent);
    }
    m_printPreview->SetZoom(percent);
}
