// ProgressBar: the gauge over "Przerwij" in one vertical box sizer.
#include "ui/progress_bar.h"

#include <wx/sizer.h>

#include "ui/form_helpers.h"

ProgressBar::ProgressBar(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style) {
    // Create runs here on the default-constructed dialog, so every control below already has this
    // window as its parent.
    Create(parent, id, title, pos, size, style, "dialog");
    auto* box = new wxBoxSizer(wxVERTICAL);
    // The range is 100, so a value of 50 set on the gauge fills half of it.
    m_gauge = new wxGauge(this, kIdProgressGauge, 100, wxDefaultPosition, wxDefaultSize,
                          wxGA_HORIZONTAL | wxGA_SMOOTH, wxDefaultValidator, "gauge");
    box->Add(m_gauge, 0, wxEXPAND | wxALL, 5);
    m_abortButton = new wxButton(this, kIdProgressAbort, "Przerwij");
    box->Add(m_abortButton, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);

    form::FinishDialog(this, box);
    ConnectHandlers(true);
}

ProgressBar::~ProgressBar() {
    ConnectHandlers(false);
}

void ProgressBar::ConnectHandlers(bool connect) {
    // Only the abort button has a handler. OnAbort skips the event by default, so a derived class
    // overrides it to act on "Przerwij".
    form::Link(connect, m_abortButton, wxEVT_BUTTON, &ProgressBar::OnAbort, this);
}
