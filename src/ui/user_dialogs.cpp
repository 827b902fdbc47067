// The native UserDialogs and the installed-implementation pointer.
#include "ui/user_dialogs.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace {

// A question asked in the middle of a long fill shows the normal cursor while it waits for the user.
class NativeUserDialogs : public UserDialogs {
public:
    int Message(const wxString& message, const wxString& caption, long style, wxWindow* parent) override {
        wxBusyCursorSuspender normalCursor;
        return wxMessageBox(message, caption, style, parent);
    }
    wxString ChooseFile(const wxString& message, const wxString& defaultFolder, const wxString& defaultName,
                        const wxString& defaultExtension, const wxString& wildcard, int flags,
                        wxWindow* parent) override {
        wxBusyCursorSuspender normalCursor;
        return wxFileSelector(message, defaultFolder, defaultName, defaultExtension, wildcard, flags, parent);
    }
    wxString ChooseFolder(const wxString& message, const wxString& defaultFolder, long style,
                          wxWindow* parent) override {
        wxBusyCursorSuspender normalCursor;
        return wxDirSelector(message, defaultFolder, style, wxDefaultPosition, parent);
    }
};

NativeUserDialogs g_native;
UserDialogs* g_installed = &g_native;

}  // namespace

UserDialogs& GetUserDialogs() { return *g_installed; }

bool AskYesNo(const wxString& question, wxWindow* parent) {
    return GetUserDialogs().Message(question, wxString::FromUTF8("Pytanie"), wxYES_NO | wxICON_QUESTION, parent) ==
           wxYES;
}

void ShowError(const wxString& message, wxWindow* parent) {
    GetUserDialogs().Message(message, wxString::FromUTF8("Błąd"), wxOK | wxICON_ERROR, parent);
}

ScopedUserDialogs::ScopedUserDialogs(UserDialogs& dialogs) : m_previous(g_installed) { g_installed = &dialogs; }

ScopedUserDialogs::~ScopedUserDialogs() { g_installed = m_previous; }
