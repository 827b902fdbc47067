// ZDVDialogKonfiguracji: the folder chooser and the message go through GetUserDialogs(); nothing is
// stored here.
#include "ui/zdv_dialog_konfiguracji.h"

#include <wx/dirdlg.h>
#include <wx/filefn.h>
#include <wx/intl.h>

#include "ui/dialog_results.h"
#include "ui/user_dialogs.h"

ZDVDialogKonfiguracji::ZDVDialogKonfiguracji(wxWindow* parent)
    : DialogKonfiguracji(parent, kIdDialogKonfiguracji, wxGetTranslation("Konfiguracja"), wxDefaultPosition,
                         wxSize(496, 139), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX) {}

wxString ZDVDialogKonfiguracji::GetPath() const {
    return m_pathField->GetValue();
}

// Copies m_mediaFolder into the field once, so the caller must set it before ShowModal; later
// changes to the member are not shown.
void ZDVDialogKonfiguracji::OnInitDialog(wxInitDialogEvent&) {
    m_pathField->SetValue(m_mediaFolder);
}

void ZDVDialogKonfiguracji::OnChooseFolder(wxCommandEvent&) {
    // The chooser opens at whatever the field holds now, which may be text the user typed rather
    // than m_mediaFolder.
    const wxString folder =
        GetUserDialogs().ChooseFolder(wxString::FromUTF8("Wybierz katalog nośnika kopii"), m_pathField->GetValue(),
                                      wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST, this);
    // An empty result leaves the field unchanged.
    if (!folder.empty()) m_pathField->SetValue(folder);
}

void ZDVDialogKonfiguracji::OnAccept(wxCommandEvent&) {
    const wxString path = m_pathField->GetValue();
    // The emptiness check comes first, so an empty field never reaches wxDirExists.
    if (!path.empty() && wxDirExists(path)) {
        EndModal(kDialogAccept);
        return;
    }
    // The dialog stays open after this message, so the user can correct the path or cancel.
    GetUserDialogs().Message(wxString::FromUTF8("Wskazana ścieżka nie istnieje"), wxString::FromUTF8("Błąd"),
                             wxOK | wxICON_ERROR, this);
}

void ZDVDialogKonfiguracji::OnCancel(wxCommandEvent&) {
    EndModal(kDialogCancel);
}
