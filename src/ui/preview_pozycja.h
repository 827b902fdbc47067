#pragma once
// PreviewPozycja: the form class of "Pozycja": a read-only monospace text of one sale line and
// "Zamknij". The button carries wxID_CANCEL, so the framework closes the dialog with that result; the
// form binds no handler.

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

enum PreviewPozycjaId : int {
    kIdPreviewPozycja = 1131,
    kIdPozycjaText = 1132,
};

class PreviewPozycja : public wxDialog {
public:
    PreviewPozycja(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                   long style);

protected:
    wxTextCtrl* m_lineText;
    wxButton* m_closeButton;
};
