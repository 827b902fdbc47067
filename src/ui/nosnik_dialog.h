#pragma once
// NosnikDialog: the form class of "Sprawdź nośnik": the message label above "Zmień ścieżkę",
// "Ponów próbę" and "Anuluj".

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/stattext.h>

enum NosnikDialogId : int {
    kIdNosnikDialog = 1099,
    kIdNosnikChangePath = 1100,
    kIdNosnikRetry = 1101,
    kIdNosnikCancel = 1102,
};

class NosnikDialog : public wxDialog {
public:
    NosnikDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                 long style);
    ~NosnikDialog() override;

protected:
    wxStaticText* m_message;
    wxButton* m_changePathButton;
    wxButton* m_retryButton;
    wxButton* m_cancelButton;

    // Handlers; each default lets the event pass on.
    virtual void OnInitDialog(wxInitDialogEvent& event) { event.Skip(); }
    virtual void OnChangePath(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRetry(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCancel(wxCommandEvent& event) { event.Skip(); }

private:
    void ConnectHandlers(bool connect);
};
