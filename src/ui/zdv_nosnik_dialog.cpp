// ZDVNosnikDialog: each button ends the dialog with its code.
#include "ui/zdv_nosnik_dialog.h"

#include <wx/intl.h>

#include "ui/dialog_results.h"

ZDVNosnikDialog::ZDVNosnikDialog(wxWindow* parent)
    : NosnikDialog(parent, kIdNosnikDialog, wxGetTranslation(wxString::FromUTF8("Sprawdź nośnik")), wxDefaultPosition,
                   wxSize(335, 180), wxCAPTION) {}

void ZDVNosnikDialog::SetMessage(const wxString& message) {
    // Wrapped to the width the layout gave the label (setting the text resizes it to the text); the
    // dialog grows taller when a long folder name needs more lines than it has room for.
    const int width = m_message->GetSize().GetWidth();
    m_message->SetLabel(message);
    if (width > 0) m_message->Wrap(width);
    const int neededHeight = GetBestSize().GetHeight();
    if (neededHeight > GetSize().GetHeight()) SetSize(-1, neededHeight);
    Layout();
}

// Consumed: the message set by the caller stays as it is.
void ZDVNosnikDialog::OnInitDialog(wxInitDialogEvent&) {}

void ZDVNosnikDialog::OnChangePath(wxCommandEvent&) {
    EndModal(kDialogChangePath);
}

void ZDVNosnikDialog::OnRetry(wxCommandEvent&) {
    EndModal(kDialogRetry);
}

void ZDVNosnikDialog::OnCancel(wxCommandEvent&) {
    EndModal(kDialogCancel);
}
