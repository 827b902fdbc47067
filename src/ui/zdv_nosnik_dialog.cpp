// ZDVNosnikDialog: each button ends the dialog with its code.
#include "ui/zdv_nosnik_dialog.h"

#include <wx/intl.h>

#include "ui/dialog_results.h"

ZDVNosnikDialog::ZDVNosnikDialog(wxWindow* parent)
    : NosnikDialog(parent, kIdNosnikDialog, wxGetTranslation(wxString::FromUTF8("Sprawdź nośnik")), wxDefaultPosition,
                   wxSize(335, 180), wxCAPTION) {}

void ZDVNosnikDialog::SetMessage(const wxString& message) {
    // Wrapped at blanks to the width the layout gave the label (setting the text resizes it to the
    // text). A folder name without blanks cannot wrap: the dialog grows wider for it, and taller
    // when the message needs more lines than it has room for.
    const int width = m_message->GetSize().GetWidth();
    m_message->SetLabel(message);
    if (width > 0) m_message->Wrap(width);
    wxSize size = GetSize();
    const int labelWidth = m_message->GetBestSize().GetWidth();
    if (width > 0 && labelWidth > width) {
        size.x += labelWidth - width;
        m_message->SetLabel(message);  // wrapped again to the wider label
        m_message->Wrap(labelWidth);
    }
    SetSize(size);
    Layout();
    const int neededHeight = GetBestSize().GetHeight();
    if (neededHeight > size.y) SetSize(-1, neededHeight);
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
