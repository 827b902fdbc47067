#pragma once
// AboutMain: the form class of the about box: the logo row, the caption "VARNEX ARCHIWUM", the version
// label, a separator, the read-only information text and "Zamknij". ZDVAboutMain fills them.

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

enum AboutMainId : int {
    kIdAboutMain = 1106,
    kIdAboutLogo = 1107,
    kIdAboutInformation = 1108,
    kIdAboutClose = 1109,
};

class AboutMain : public wxDialog {
public:
    AboutMain(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
              long style);
    ~AboutMain() override;

protected:
    wxStaticBitmap* m_logo;
    wxStaticText* m_caption;       // the brand and " ARCHIWUM"
    wxStaticText* m_description;   // the version line
    wxStaticLine* m_separator;
    wxTextCtrl* m_information;     // program description and key digests
    wxButton* m_closeButton;

    // Handlers; each default lets the event pass on.
    virtual void OnInitDialog(wxInitDialogEvent& event) { event.Skip(); }
    virtual void OnCloseButton(wxCommandEvent& event) { event.Skip(); }

private:
    void ConnectHandlers(bool connect);
};
