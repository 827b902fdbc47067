#pragma once
// UserDialogs: every message box, question, medium look-up and file or folder chooser of the
// program goes through the one installed implementation, so that GUI tests answer them in code and no test ever waits on
// a modal box. The program uses the native one (wxMessageBox, wxFileSelector, wxDirSelector); a test
// installs its own with ScopedUserDialogs. Main thread only.

#include <wx/string.h>

class wxWindow;

// A file to save to as the chooser gives it, and the index of the filter that was chosen with it.
struct ChosenFile {
    wxString path;  // empty when cancelled
    int filterIndex = 0;
};

class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // A message box or question as wxMessageBox shows it: style holds the buttons (wxOK, wxYES_NO,
    // wxNO_DEFAULT) and the icon; the result is wxOK, wxYES, wxNO or wxCANCEL. Questions read "Tak"
    // and "Nie" whatever the system's locale.
    virtual int Message(const wxString& message, const wxString& caption, long style, wxWindow* parent) = 0;
    // A file chosen as with wxFileSelector (flags wxFD_OPEN, wxFD_SAVE, ...); empty when cancelled.
    virtual wxString ChooseFile(const wxString& message, const wxString& defaultFolder,
                                const wxString& defaultName, const wxString& defaultExtension,
                                const wxString& wildcard, int flags, wxWindow* parent) = 0;
    // A file to save to, chosen from the filters of `wildcard` as with wxFileDialog and flags
    // wxFD_SAVE | wxFD_OVERWRITE_PROMPT, starting in `defaultFolder` (the current folder when empty).
    virtual ChosenFile ChooseFileToSave(const wxString& message, const wxString& wildcard,
                                        const wxString& defaultFolder, wxWindow* parent) = 0;
    // A folder chosen as with wxDirSelector; empty when cancelled.
    virtual wxString ChooseFolder(const wxString& message, const wxString& defaultFolder, long style,
                                  wxWindow* parent) = 0;
    // "Sprawdź nośnik" telling `message`: kDialogChangePath, kDialogRetry or kDialogCancel.
    virtual int CheckMedium(const wxString& message, wxWindow* parent) = 0;
};

// The installed implementation; the native one unless a test installed another. While the program
// closes after a close that could not be refused (RunningWork::Closing), nobody is there to answer:
// messages go to the log instead, questions are answered "Nie", choosers and medium look-ups are
// cancelled. This is the one place where the program answers for the user.
UserDialogs& GetUserDialogs();

// False while the program closes: an answer then is GetUserDialogs' stand-in, not the user's. A
// command that would change data on either answer of a question (no answer of it is safe) asks this
// before and after the question and then leaves the data alone.
bool UserCanAnswer();

// The native implementation, whichever is installed: a test that answers the real dialogs installs
// it again.
UserDialogs& ProgramUserDialogs();

// A yes/no question with the question icon, caption "Pytanie"; true only for "Tak".
bool AskYesNo(const wxString& question, wxWindow* parent);

// The same for a question before data is deleted for good: "Nie" is the default button, so that
// Enter deletes nothing.
bool AskBeforeDeleting(const wxString& question, wxWindow* parent);

// A message with the error icon, an OK button and the caption "Błąd".
void ShowError(const wxString& message, wxWindow* parent);

// Installs `dialogs` for its lifetime and restores the one before it afterwards.
class ScopedUserDialogs {
public:
    explicit ScopedUserDialogs(UserDialogs& dialogs);
    ~ScopedUserDialogs();
    ScopedUserDialogs(const ScopedUserDialogs&) = delete;
    ScopedUserDialogs& operator=(const ScopedUserDialogs&) = delete;

private:
    UserDialogs* m_previous;
};
