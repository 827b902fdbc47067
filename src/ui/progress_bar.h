#pragma once
// ProgressBar: the form class of "Wykonywanie...": a gauge of range 100 and "Przerwij".

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/gauge.h>

enum ProgressBarId : int {
    kIdProgressBar = 1103,
    kIdProgressGauge = 1104,
    kIdProgressAbort = 1105,
};

class ProgressBar : public wxDialog {
public:
    ProgressBar(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);
    ~ProgressBar() override;

protected:
    wxGauge* m_gauge;
    wxButton* m_abortButton;

    // Handlers; each default lets the event pass on.
    virtual void OnAbort(wxCommandEvent& event) { event.Skip(); }

private:
    void ConnectHandlers(bool connect);
};
