#pragma once
// ZDVNosnikDialog: "Sprawdź nośnik", asked when a medium is not in its stored folder. The caller sets
// the message, shows it modally and acts on kDialogChangePath, kDialogRetry or kDialogCancel.

#include "ui/nosnik_dialog.h"

class ZDVNosnikDialog : public NosnikDialog {
public:
    explicit ZDVNosnikDialog(wxWindow* parent);

    // Shows `message`, wrapped at blanks to the label's width (the dialog's width); the dialog grows
    // wider for a word longer than that and taller when the message needs it.
    void SetMessage(const wxString& message);

protected:
    void OnInitDialog(wxInitDialogEvent& event) override;
    void OnChangePath(wxCommandEvent& event) override;
    void OnRetry(wxCommandEvent& event) override;
    void OnCancel(wxCommandEvent& event) override;
};
