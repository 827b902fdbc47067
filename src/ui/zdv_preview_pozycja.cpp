// ZDVPreviewPozycja: fills the line text and runs the modal loop.
#include "ui/zdv_preview_pozycja.h"

#include <wx/intl.h>

ZDVPreviewPozycja::ZDVPreviewPozycja(wxWindow* parent)
    : PreviewPozycja(parent, kIdPreviewPozycja, wxGetTranslation("Pozycja"), wxDefaultPosition, wxSize(477, 234),
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX) {}

void ZDVPreviewPozycja::ShowText(const wxString& text) {
    m_lineText->SetValue(text);
    ShowModal();
}
