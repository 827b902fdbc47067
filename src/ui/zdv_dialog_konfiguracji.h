#pragma once
// ZDVDialogKonfiguracji: "Konfiguracja", the default media folder. The caller sets m_mediaFolder,
// shows the dialog modally and, after kDialogAccept, stores GetPath(). "Zatwierdź" accepts only a
// folder that exists; "Anuluj" (or Escape) ends with kDialogCancel.

#include "ui/dialog_konfiguracji.h"

class ZDVDialogKonfiguracji : public DialogKonfiguracji {
public:
    explicit ZDVDialogKonfiguracji(wxWindow* parent);

    // The text of the path field: the accepted folder after kDialogAccept.
    wxString GetPath() const;

    wxString m_mediaFolder;  // shown in the path field when the dialog opens

protected:
    void OnInitDialog(wxInitDialogEvent& event) override;
    void OnChooseFolder(wxCommandEvent& event) override;
    void OnAccept(wxCommandEvent& event) override;
    void OnCancel(wxCommandEvent& event) override;
};
