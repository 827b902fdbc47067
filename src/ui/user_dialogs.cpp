// The native UserDialogs and the installed-implementation pointer.
#include "ui/user_dialogs.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "ui/dialog_results.h"
#include "ui/running_work.h"
#include "ui/zdv_nosnik_dialog.h"

namespace {

// A question asked in the middle of a long fill shows the normal cursor while it waits for the user.
class NativeUserDialogs : public UserDialogs {
public:
    // Converts the dialog's wxID_* result into the wxYES, wxNO, wxOK or wxCANCEL values that
    // callers compare against.
    int Message(const wxString& message, const wxString& caption, long style, wxWindow* parent) override {
        // The busy cursor is suspended only for this scope and comes back when the method returns.
        wxBusyCursorSuspender normalCursor;
        wxMessageDialog dialog(parent, message, caption, style);
        // Set on the question itself: the toolkit's own labels follow the system's locale.
        if (style & wxYES_NO) dialog.SetYesNoLabels(wxString::FromUTF8("&Tak"), wxString::FromUTF8("&Nie"));
        // Any result not listed, for example a box closed without pressing a button, becomes
        // wxCANCEL.
        switch (dialog.ShowModal()) {
            case wxID_YES:
                return wxYES;
            case wxID_NO:
                return wxNO;
            case wxID_OK:
                return wxOK;
            default:
                return wxCANCEL;
        }
    }
    wxString ChooseFile(const wxString& message, const wxString& defaultFolder, const wxString& defaultName,
                        const wxString& defaultExtension, const wxString& wildcard, int flags,
                        wxWindow* parent) override {
        wxBusyCursorSuspender normalCursor;
        return wxFileSelector(message, defaultFolder, defaultName, defaultExtension, wildcard, flags, parent);
    }
    // On cancel, the default ChosenFile is returned: an empty path and filter index 0.
    ChosenFile ChooseFileToSave(const wxString& message, const wxString& wildcard, const wxString& defaultFolder,
                                wxWindow* parent) override {
        wxBusyCursorSuspender normalCursor;
        wxFileDialog dialog(parent, message, defaultFolder, wxString(), wildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (dialog.ShowModal() != wxID_OK) return ChosenFile();
        // The filter index goes back with the path so the caller can add that filter's extension
        // to a name typed without one.
        return {dialog.GetPath(), dialog.GetFilterIndex()};
    }
    wxString ChooseFolder(const wxString& message, const wxString& defaultFolder, long style,
                          wxWindow* parent) override {
        wxBusyCursorSuspender normalCursor;
        return wxDirSelector(message, defaultFolder, style, wxDefaultPosition, parent);
    }
    // Whatever the medium dialog ends with is returned unchanged.
    int CheckMedium(const wxString& message, wxWindow* parent) override {
        wxBusyCursorSuspender normalCursor;
        ZDVNosnikDialog dialog(parent);
        dialog.SetMessage(message);
        return dialog.ShowModal();
    }
};

// Stands in while the program closes: a dialog would hold the close until someone answered it.
class ClosingUserDialogs : public UserDialogs {
public:
    // The message goes to the log instead of a box. A yes/no question gets wxNO and anything else
    // gets wxOK, never wxYES, so AskYesNo and AskBeforeDeleting return false.
    int Message(const wxString& message, const wxString& caption, long style, wxWindow*) override {
        wxLogMessage("%s: %s", caption, message);
        return (style & wxYES_NO) ? wxNO : wxOK;
    }
    wxString ChooseFile(const wxString&, const wxString&, const wxString&, const wxString&, const wxString&, int,
                        wxWindow*) override {
        return wxString();
    }
    ChosenFile ChooseFileToSave(const wxString&, const wxString&, const wxString&, wxWindow*) override {
        return ChosenFile();
    }
    wxString ChooseFolder(const wxString&, const wxString&, long, wxWindow*) override { return wxString(); }
    // The medium look-up is only logged and cancelled, so nothing waits on a medium being
    // inserted.
    int CheckMedium(const wxString& message, wxWindow*) override {
        wxLogMessage("%s", message);
        return kDialogCancel;
    }
};

NativeUserDialogs g_native;
ClosingUserDialogs g_closing;
// g_installed starts at the native implementation. Only ScopedUserDialogs changes it.
UserDialogs* g_installed = &g_native;

}  // namespace

UserDialogs& GetUserDialogs() { return RunningWork::Closing() ? g_closing : *g_installed; }

bool UserCanAnswer() { return !RunningWork::Closing(); }

// Returns g_native whatever g_installed points to.
UserDialogs& ProgramUserDialogs() { return g_native; }

bool AskYesNo(const wxString& question, wxWindow* parent) {
    return GetUserDialogs().Message(question, wxString::FromUTF8("Pytanie"), wxYES_NO | wxICON_QUESTION, parent) ==
           wxYES;
}

// The only difference from AskYesNo is wxNO_DEFAULT, which makes "Nie" the default button.
bool AskBeforeDeleting(const wxString& question, wxWindow* parent) {
    return GetUserDialogs().Message(question, wxString::FromUTF8("Pytanie"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION,
                                    parent) == wxYES;
}

void ShowError(const wxString& message, wxWindow* parent) {
    GetUserDialogs().Message(message, wxString::FromUTF8("Błąd"), wxOK | wxICON_ERROR, parent);
}

// The previous pointer is kept so that nested scopes unwind. For example, if A and then B are
// installed, B's destructor gives back A, and A's gives back the native implementation.
ScopedUserDialogs::ScopedUserDialogs(UserDialogs& dialogs) : m_previous(g_installed) { g_installed = &dialogs; }

ScopedUserDialogs::~ScopedUserDialogs() { g_installed = m_previous; }
