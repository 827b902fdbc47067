// PreviewPozycja: the line text over "Zamknij" in one vertical box sizer.
#include "ui/preview_pozycja.h"

#include <wx/sizer.h>

#include "ui/form_helpers.h"

PreviewPozycja::PreviewPozycja(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style) {
    // Create is called on the default-constructed base before any child is made, so the text and
    // the button have a parent window.
    Create(parent, id, title, pos, size, style, "dialog");
    auto* box = new wxBoxSizer(wxVERTICAL);
    m_lineText = new wxTextCtrl(this, kIdPozycjaText, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxTE_MULTILINE | wxTE_READONLY);
    // A teletype font at the normal point size keeps the line's columns aligned character for
    // character.
    m_lineText->SetFont(
        wxFont(wxNORMAL_FONT->GetPointSize(), wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    box->Add(m_lineText, 1, wxEXPAND | wxALL, 2);
    // With wxID_CANCEL the dialog's default handling closes it with that result, and Escape does
    // the same.
    m_closeButton = new wxButton(this, wxID_CANCEL, "Zamknij");
    box->Add(m_closeButton, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 2);

    form::FinishDialog(this, box);
}
