#pragma once
// DialogKonfiguracji: the form class of "Konfiguracja": the default media folder's field with
// "Wybierz", and "Zatwierdź" and "Anuluj" (wxID_CANCEL, so Escape presses it).

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

enum DialogKonfiguracjiId : int {
    kIdDialogKonfiguracji = 1121,
    kIdConfigPath = 1122,
    kIdConfigChoose = 1123,
    kIdConfigAccept = 1124,
};

class DialogKonfiguracji : public wxDialog {
public:
    DialogKonfiguracji(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style);
    ~DialogKonfiguracji() override;

protected:
    wxStaticText* m_pathLabel;
    wxTextCtrl* m_pathField;
    wxButton* m_chooseButton;
    wxButton* m_acceptButton;
    wxButton* m_cancelButton;

    // Handlers; each default lets the event pass on.
    virtual void OnInitDialog(wxInitDialogEvent& event) { event.Skip(); }
    virtual void OnChooseFolder(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAccept(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCancel(wxCommandEvent& event) { event.Skip(); }

private:
    void ConnectHandlers(bool connect);
};
