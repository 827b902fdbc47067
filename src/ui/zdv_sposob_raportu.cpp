// ZDVSposobRaportu: each button ends the dialog with its code; the window has no working close button.
#include "ui/zdv_sposob_raportu.h"

#include <wx/intl.h>

#include "ui/dialog_results.h"

ZDVSposobRaportu::ZDVSposobRaportu(wxWindow* parent, bool previewAllowed)
    : SposobRaportu(parent, kIdSposobRaportu, wxGetTranslation("Parametry raportu"), wxDefaultPosition,
                    wxSize(424, 119), wxCAPTION) {
    EnableCloseButton(false);
    if (previewAllowed) m_previewButton->Enable();
}

bool ZDVSposobRaportu::GetPrintGraphics() const {
    return !m_noGraphics->GetValue();
}

void ZDVSposobRaportu::OnSaveToFile(wxCommandEvent&) {
    EndModal(kDialogSaveToFile);
}

void ZDVSposobRaportu::OnPrint(wxCommandEvent&) {
    EndModal(kDialogPrint);
}

void ZDVSposobRaportu::OnPreview(wxCommandEvent&) {
    EndModal(kDialogPreview);
}

void ZDVSposobRaportu::OnCancel(wxCommandEvent&) {
    EndModal(kDialogAccept);
}
