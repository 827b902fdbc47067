// Tests of "Konfiguracja": the folder chooser only fills the field; "Zatwierdź" accepts an existing
// folder only (a missing folder or an empty field is refused with the error message and the dialog
// stays open); "Anuluj" and Escape cancel.
#include <gtest/gtest.h>

#include <wx/dirdlg.h>

#include "support/modal_dialog.h"
#include "support/screenshot.h"
#include "support/scripted_user_dialogs.h"
#include "support/temporary_folder.h"
#include "ui/dialog_checks.h"
#include "ui/dialog_results.h"
#include "ui/zdv_dialog_konfiguracji.h"

namespace {

// Members are built in declaration order, so m_installed wraps an already constructed m_user and
// exists before the dialog is created, and the dialog's messages and folder choices go to m_user.
class ConfigurationDialogTest : public ::testing::Test {
protected:
    wxTextCtrl* PathField() { return FindById<wxTextCtrl>(m_dialog.get(), kIdConfigPath); }
    wxButton* Button(int id) { return FindById<wxButton>(m_dialog.get(), id); }
    wxString Existing() const { return wxString(m_folder.Path().string()); }

    TemporaryCurrentFolder m_folder{false};
    ScriptedUserDialogs m_user;
    ScopedUserDialogs m_installed{m_user};
    DialogPtr<ZDVDialogKonfiguracji> m_dialog{new ZDVDialogKonfiguracji(nullptr)};
};

TEST_F(ConfigurationDialogTest, ShowsTheMediaFolderAndAcceptsAnExistingOne) {
    // The field is filled from m_mediaFolder. Accepting that existing folder must show no message
    // at all.
    m_dialog->m_mediaFolder = Existing();
    wxString shown;
    const int result = RunModal(*m_dialog, [&] {
        shown = PathField()->GetValue();
        Click(Button(kIdConfigAccept));
    });
    EXPECT_EQ(shown, Existing());
    EXPECT_EQ(result, kDialogAccept);
    EXPECT_EQ(m_dialog->GetPath(), Existing());
    EXPECT_TRUE(m_user.shown.empty());
}

TEST_F(ConfigurationDialogTest, MissingFolderOrEmptyFieldIsRefusedAndTheDialogStaysOpen) {
    // A missing folder and an empty field go the same way; the recorded messages are cleared for
    // each case so that each case counts exactly one refusal.
    for (const wxString& path : {Existing() + "/missing", wxString()}) {
        m_user.shown.clear();
        bool openAfterRefusal = false;
        const int result = RunModal(*m_dialog, [&] {
            PathField()->SetValue(path);
            Click(Button(kIdConfigAccept));
            // Read right after the refused click: the dialog must still be modal and shown.
            openAfterRefusal = m_dialog->IsModal() && m_dialog->IsShown();
            SaveScreenshot("configuration-refused");
            // A valid path is then accepted so that RunModal returns, with kDialogAccept.
            PathField()->SetValue(Existing());
            Click(Button(kIdConfigAccept));
        });
        EXPECT_TRUE(openAfterRefusal) << path;
        ASSERT_EQ(m_user.shown.size(), 1u) << path;
        EXPECT_EQ(m_user.shown[0].message, Utf8("Wskazana ścieżka nie istnieje"));
        EXPECT_EQ(m_user.shown[0].caption, Utf8("Błąd"));
        EXPECT_EQ(m_user.shown[0].style, wxOK | wxICON_ERROR);
        EXPECT_EQ(result, kDialogAccept);
    }
}

TEST_F(ConfigurationDialogTest, ChooserFillsTheFieldOnlyWhenAFolderIsChosen) {
    m_dialog->m_mediaFolder = "/start";
    // The chooser answers first with the folder and then with an empty string; the empty answer
    // leaves the field as the first choice set it.
    m_user.folders = {Existing(), wxString()};  // chosen, then cancelled
    wxString afterChoice;
    wxString afterCancel;
    const int result = RunModal(*m_dialog, [&] {
        Click(Button(kIdConfigChoose));
        afterChoice = PathField()->GetValue();
        Click(Button(kIdConfigChoose));
        afterCancel = PathField()->GetValue();
        SaveScreenshot("configuration-chosen");
        Click(Button(wxID_CANCEL));
    });
    EXPECT_EQ(afterChoice, Existing());
    EXPECT_EQ(afterCancel, Existing());
    ASSERT_EQ(m_user.folderChoices.size(), 2u);
    EXPECT_EQ(m_user.folderChoices[0].message, Utf8("Wybierz katalog nośnika kopii"));
    // Each chooser starts from the field's current text, which arrives in the record's caption
    // slot, so the second call starts from the folder that the first call filled in.
    EXPECT_EQ(m_user.folderChoices[0].caption, "/start") << "the field's text is the starting folder";
    EXPECT_EQ(m_user.folderChoices[0].style, wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    EXPECT_EQ(m_user.folderChoices[1].caption, Existing());
    EXPECT_EQ(result, kDialogCancel);
}

TEST_F(ConfigurationDialogTest, EscapeCancels) {
    // Escape ends the modal loop with kDialogCancel, the same result as Anuluj.
    EXPECT_EQ(RunModal(*m_dialog, [&] { PressEscape(*m_dialog); }), kDialogCancel);
}

}  // namespace
