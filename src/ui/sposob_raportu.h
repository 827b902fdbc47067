#pragma once
// SposobRaportu: the form class of "Parametry raportu": "Zapis do pliku", "Wydruk", "Podgląd"
// (created disabled) and "Anuluj" in a row, and the check box "Nie drukuj grafik i kodów kreskowych".

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>

enum SposobRaportuId : int {
    kIdSposobRaportu = 1116,
    kIdOutputSaveToFile = 1117,
    kIdOutputPrint = 1118,
    kIdOutputPreview = 1119,
    kIdOutputCancel = 1120,
};

class SposobRaportu : public wxDialog {
public:
    SposobRaportu(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                  long style);
    ~SposobRaportu() override;

protected:
    wxButton* m_saveButton;
    wxButton* m_printButton;
    wxButton* m_previewButton;
    wxButton* m_cancelButton;
    wxCheckBox* m_noGraphics;   // "Nie drukuj grafik i kodów kreskowych"

    // Handlers; each default lets the event pass on.
    virtual void OnSaveToFile(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPrint(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPreview(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCancel(wxCommandEvent& event) { event.Skip(); }

private:
    void ConnectHandlers(bool connect);
};
