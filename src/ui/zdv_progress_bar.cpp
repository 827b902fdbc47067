// ZDVProgressBar: the abort flag; the dialog itself stays until the caller destroys it.
#include "ui/zdv_progress_bar.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

ZDVProgressBar::ZDVProgressBar(wxWindow* parent)
    : ProgressBar(parent, kIdProgressBar, wxGetTranslation("Wykonywanie..."), wxDefaultPosition, wxSize(568, 97),
                  wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX) {
    m_count = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                               wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE, "count");
    GetSizer()->Insert(1, m_count, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);  // fits the designed size
    Layout();
    EnableCloseButton(false);
    Bind(wxEVT_CLOSE_WINDOW, &ZDVProgressBar::OnCloseRequest, this);
}

// The button goes grey once pressed: the request is taken, the dialog stays until the work stops.
void ZDVProgressBar::OnAbort(wxCommandEvent&) {
    m_abortRequested = true;
    m_abortButton->Disable();
}

// A window manager may still send a close request; hiding the dialog would leave the add-medium
// command running without its only abort button, so the request becomes one.
void ZDVProgressBar::OnCloseRequest(wxCloseEvent& event) {
    if (!event.CanVeto()) {
        event.Skip();
        return;
    }
    m_abortRequested = true;
    event.Veto();
}

void ZDVProgressBar::SetCountText(const wxString& text) {
    if (m_count->GetLabel() != text) m_count->SetLabel(text);
}
