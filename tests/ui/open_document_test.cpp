// Locating a medium and opening its documents with the real dialogs: the medium in its stored folder,
// moved, replaced by another medium of the same cash register, given up and looked for again; the
// file choice answered by ScriptedUserDialogs, "Sprawdź nośnik" answered by clicking its buttons.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/wxsqlite3.h>

#include "medium/record.h"
#include "medium/storage.h"
#include "medium/storage_database.h"
#include "support/imported_medium.h"
#include "support/modal_dialog.h"
#include "support/screenshot.h"
#include "support/scripted_user_dialogs.h"
#include "support/shop_medium.h"
#include "support/signed_medium_test.h"
#include "ui/dialog_checks.h"
#include "ui/document_view_checks.h"
#include "ui/locate_medium.h"
#include "ui/nosnik_dialog.h"
#include "ui/open_document.h"
#include "ui/progress_dialog_steps.h"
#include "ui/running_work.h"
#include "ui/show_document.h"
#include "ui/zdv_nosnik_dialog.h"
#include "ui/zdv_show_document.h"
#include "utils/medium_identity.h"

namespace {

const char kNumber[] = "ABC12345678";

// The text with every run of white space as one blank: a wrapped label compares with its message.
std::string Words(const wxString& text) {
    std::string words;
    for (const char c : text.utf8_string()) {
        const bool blank = c == ' ' || c == '\n';
        if (blank && (words.empty() || words.back() == ' ')) continue;
        words += blank ? ' ' : c;
    }
    if (!words.empty() && words.back() == ' ') words.pop_back();
    return words;
}

// Answers the medium dialogs as they come, in order: runs the answer's action (the user moving the
// medium, say) and clicks its button. Records the message of every dialog answered.
class MediumDialogAnswers {
public:
    struct Answer {
        int button;
        std::function<void()> before;
    };

    void Start(std::deque<Answer> answers) {
        answers_ = std::move(answers);
        if (!answers_.empty()) Next();
    }
    std::size_t Remaining() const { return answers_.size(); }

    std::vector<std::string> messages;

private:
    void Next() {
        OnNextModalDialog([this](wxDialog& shown) {
            auto* dialog = dynamic_cast<ZDVNosnikDialog*>(&shown);
            ASSERT_NE(dialog, nullptr) << "not the medium dialog: " << shown.GetTitle();
            for (wxWindow* child : dialog->GetChildren())
                if (auto* label = dynamic_cast<wxStaticText*>(child)) messages.push_back(Words(label->GetLabel()));
            EXPECT_EQ(HiddenOrClippedControls(dialog), std::vector<std::string>()) << messages.back();
            if (messages.size() == 1) SaveScreenshot("LocateMedium." + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
            const Answer answer = answers_.front();
            answers_.pop_front();
            if (answer.before) answer.before();
            Click(wxWindow::FindWindowById(answer.button, dialog));
            if (!answers_.empty()) Next();
        });
    }

    std::deque<Answer> answers_;
};

class OpenDocumentTest : public SignedMediumTest<23> {
protected:
    void SetUp() override {
        SignedMediumTest::SetUp();
        scripted_ = std::make_unique<ScriptedUserDialogs>();
        scope_ = std::make_unique<ScopedUserDialogs>(*scripted_);
        frame_ = new wxFrame(nullptr, wxID_ANY, "rodzic", wxPoint(0, 0), wxSize(900, 800));
        frame_->Show();
    }
    void TearDown() override {
        frame_->Destroy();
        wxTheApp->ProcessIdle();
    }

    wxString Path(const char* name) const { return Folder() + "/" + name; }

    // Writes medium `number` of the cash register into folder `name` (two days of two receipts).
    void WriteMedium(const char* name, int number) {
        ShopMediumOptions options;
        options.uniqueNumber = kNumber;
        options.days = 2;
        options.receiptsPerDay = 2;
        options.invoicesPerDay = 0;
        options.mediumNumber = number;
        options.firstReport = number * 10;
        WriteShopMedium(Path(name), options, *keys_);
    }
    // Writes and imports medium 1 in folder "medium"; returns its receipt rows.
    std::vector<ZDVStorageDocDesc> ImportMediumOne() {
        WriteMedium("medium", 1);
        EXPECT_EQ(ImportMedium(Path("medium")), ResultOk);
        std::vector<ZDVStorageDocDesc> rows;
        int count = 0;
        EXPECT_EQ(ZDVStorage::GetDocumentList(kNumber, wxDateTime(), wxDateTime(), false, DocReceipt, -1, false, rows,
                                              count),
                  ResultOk);
        return rows;
    }
    static wxString StoredFolder() { return ZDVStorage::GetVolumePath(kNumber, 1); }
    static wxString NotFound(const wxString& folder) {
        return "W lokalizacji: [" + folder + wxString::FromUTF8("] nie odnaleziono poprawnego nośnika danych");
    }

    std::unique_ptr<ScriptedUserDialogs> scripted_;
    std::unique_ptr<ScopedUserDialogs> scope_;
    MediumDialogAnswers answers_;
    wxFrame* frame_ = nullptr;
};

TEST_F(OpenDocumentTest, MediumInItsStoredFolderIsFoundAtOnce) {
    ImportMediumOne();
    for (const wxString& start : {wxString(), Path("elsewhere")}) {
        wxString folder = start;
        EXPECT_TRUE(LocateMediumFolder(kNumber, 1, folder, frame_));
        EXPECT_EQ(folder, Path("medium"));
    }
    EXPECT_TRUE(scripted_->fileChoices.empty());
    EXPECT_EQ(StoredFolder(), Path("medium"));
}

TEST_F(OpenDocumentTest, MovedMediumIsFoundThroughZmienSciezkeAndItsFolderStored) {
    ImportMediumOne();
    ASSERT_TRUE(wxRenameFile(Path("medium"), Path("moved")));
    scripted_->files = {wxString(), Path("moved") + "/VARNEX.DAT"};  // cancelled once, then chosen
    answers_.Start({{kIdNosnikChangePath, nullptr}, {kIdNosnikChangePath, nullptr}});
    wxString folder;
    EXPECT_TRUE(LocateMediumFolder(kNumber, 1, folder, frame_));
    EXPECT_EQ(answers_.Remaining(), 0u);
    EXPECT_EQ(folder, Path("moved"));
    EXPECT_EQ(StoredFolder(), Path("moved"));
    EXPECT_EQ(answers_.messages,
              (std::vector<std::string>{Words(NotFound(Path("medium"))), Words(NotFound(Path("medium")))}));
    ASSERT_EQ(scripted_->fileChoices.size(), 2u);
    EXPECT_EQ(scripted_->fileChoices[0].message, wxString::FromUTF8("Wybierz katalog nośnika kopii"));
    EXPECT_EQ(scripted_->fileChoices[0].caption, "Pliki danych(*.dat)|*.dat;*.DAT");

    // Next time the stored folder holds it.
    wxString again;
    EXPECT_TRUE(LocateMediumFolder(kNumber, 1, again, frame_));
    EXPECT_EQ(again, Path("moved"));
}

// While the program closes after a close that cannot be refused nobody is there to answer
// "Sprawdź nośnik": the look-up gives up at once, showing nothing.
TEST_F(OpenDocumentTest, AMediumLookUpWhileTheProgramClosesGivesUpWithoutADialog) {
    ImportMediumOne();
    ASSERT_TRUE(wxRenameFile(Path("medium"), Path("moved")));
    bool shown = false;  // a dialog that came is answered, not waited on
    RepeatedStep cancel([&shown] {
        wxWindow* dialog = wxWindow::FindWindowById(kIdNosnikDialog);
        if (dialog == nullptr || !dialog->IsShown()) return false;
        shown = true;
        Click(wxWindow::FindWindowById(kIdNosnikCancel, dialog));
        return true;
    });
    RunningWork::StopAllForClose();
    wxString folder;
    const bool found = LocateMediumFolder(kNumber, 1, folder, frame_);
    EXPECT_TRUE(RunningWork::CloseMayGoOn());
    EXPECT_FALSE(found);
    EXPECT_FALSE(shown) << "\"Sprawdź nośnik\" was shown";
    EXPECT_TRUE(scripted_->fileChoices.empty());
    EXPECT_EQ(StoredFolder(), Path("medium"));
}

// "Zmień ścieżkę" while another add or delete holds the register: storing the folder waits under the
// progress dialog, whose "Przerwij" gives the wait up; the user is told plainly that the folder was
// not stored, and the register keeps the old one. Once the register is free the folder is stored.
TEST_F(OpenDocumentTest, StoringALocatedFolderWaitsUnderTheProgressDialogAndPrzerwijSaysItIsNotStored) {
    ImportMediumOne();
    ASSERT_TRUE(wxRenameFile(Path("medium"), Path("moved")));
    wxSQLite3Database other;
    other.Open(RegisterFilePath());
    other.Begin(WXSQLITE_TRANSACTION_IMMEDIATE);
    bool pressed = false;
    RepeatedStep press(PressPrzerwijOnceShown(pressed, "locate-medium-waiting"));
    scripted_->files = {Path("moved") + "/VARNEX.DAT"};
    answers_.Start({{kIdNosnikChangePath, nullptr}});
    wxString folder;
    EXPECT_TRUE(LocateMediumFolder(kNumber, 1, folder, frame_));
    EXPECT_TRUE(pressed);
    EXPECT_EQ(folder, Path("moved"));
    ASSERT_EQ(scripted_->shown.size(), 1u);
    EXPECT_EQ(scripted_->shown[0].caption, wxString::FromUTF8("Błąd"));
    EXPECT_TRUE(scripted_->shown[0].message.StartsWith(wxString::FromUTF8("Nie zapisano nowej lokalizacji nośnika")))
        << scripted_->shown[0].message;
    other.Rollback();
    EXPECT_EQ(StoredFolder(), Path("medium"));

    scripted_->files = {Path("moved") + "/VARNEX.DAT"};
    answers_.Start({{kIdNosnikChangePath, nullptr}});
    folder.clear();
    EXPECT_TRUE(LocateMediumFolder(kNumber, 1, folder, frame_));
    EXPECT_EQ(scripted_->shown.size(), 1u);
    EXPECT_EQ(StoredFolder(), Path("moved"));
}

TEST_F(OpenDocumentTest, AnotherMediumOfTheCashRegisterIsNamedAndAnulujGivesUp) {
    ImportMediumOne();
    // A long folder name without blanks: the dialog grows to show it whole.
    const char* second = "drugi-nosnik-kopii-elektronicznej-z-kasy-w-sklepie-na-rogu";
    WriteMedium(second, 2);
    ASSERT_EQ(ZDVStorage::UpdateVolumePath(kNumber, 1, Path(second)), ResultOk);
    answers_.Start({{kIdNosnikCancel, nullptr}});
    wxString folder = Path("medium");
    EXPECT_FALSE(LocateMediumFolder(kNumber, 1, folder, frame_));
    EXPECT_EQ(folder, Path(second));
    EXPECT_EQ(StoredFolder(), Path(second));
    const wxString unique = FormatUniqueNumber(kNumber, 12);
    ASSERT_EQ(answers_.messages.size(), 1u);
    EXPECT_EQ(answers_.messages[0], Words("W lokalizacji:\n[" + Path(second) + "]\n" +
                                          wxString::FromUTF8("nie odnaleziono nośnika 1 dla kasy ") + unique + "\n" +
                                          wxString::FromUTF8("Znajduje się tam nośnik 2 dla kasy ") + unique + "\n"));
}

TEST_F(OpenDocumentTest, PonowProbeLooksAgainAfterTheMediumIsBack) {
    ImportMediumOne();
    ASSERT_TRUE(wxRenameFile(Path("medium"), Path("away")));
    answers_.Start({{kIdNosnikRetry, nullptr},
                    {kIdNosnikRetry, [this] { ASSERT_TRUE(wxRenameFile(Path("away"), Path("medium"))); }}});
    wxString folder;
    EXPECT_TRUE(LocateMediumFolder(kNumber, 1, folder, frame_));
    EXPECT_EQ(answers_.messages.size(), 2u);
    EXPECT_EQ(folder, Path("medium"));
    EXPECT_TRUE(scripted_->fileChoices.empty());
}

TEST_F(OpenDocumentTest, WithoutAStoredFolderTheCurrentOneIsCheckedAndNotStored) {
    ImportMediumOne();
    ASSERT_EQ(ZDVStorage::UpdateVolumePath(kNumber, 1, wxString()), ResultOk);
    wxString folder = Path("medium");
    EXPECT_TRUE(LocateMediumFolder(kNumber, 1, folder, frame_));
    EXPECT_EQ(folder, Path("medium"));
    EXPECT_EQ(StoredFolder(), wxString());
}

TEST_F(OpenDocumentTest, OpensTheRowsDocumentAndRemembersTheViewSize) {
    const std::vector<ZDVStorageDocDesc> rows = ImportMediumOne();
    ASSERT_EQ(rows.size(), 4u);
    wxString folder;
    wxSize viewSize(0, 0);
    // Three views in a row: the first is enlarged, the second opens at that size and is made tiny,
    // the third opens at its own size again, taller than the form's for a whole receipt (sizes inside
    // the views' frames). An empty size: the view's own.
    const wxSize own;
    const struct {
        wxSize opensAt;
        wxSize leftAt;
    } steps[] = {{own, {640, 700}}, {{640, 700}, {90, 300}}, {own, own}};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        std::string text;
        wxSize openedAt;
        OnNextModalDialog([&](wxDialog& shown) {
            auto* view = dynamic_cast<ZDVShowDocument*>(&shown);
            ASSERT_NE(view, nullptr) << "not the document view: " << shown.GetTitle();
            openedAt = view->GetClientSize();
            EXPECT_TRUE(WaitForPage(*view));
            text = Evaluate(*view, "document.body.textContent");
            if (steps[i].leftAt != own) view->SetClientSize(steps[i].leftAt);
            Click(wxWindow::FindWindowById(kIdDocumentClose, view));
        });
        OpenStoredDocument(frame_, rows[i], kNumber, "Paragon fiskalny", folder, viewSize);
        if (steps[i].opensAt == own) {
            EXPECT_GT(openedAt.y, 462);
        } else {
            EXPECT_EQ(openedAt, steps[i].opensAt);
        }
        EXPECT_EQ(viewSize, steps[i].leftAt == own ? openedAt : steps[i].leftAt);
        EXPECT_NE(text.find("P\xC2\xA0" "A\xC2\xA0R\xC2\xA0" "A"), std::string::npos) << text;
    }
    EXPECT_EQ(folder, Path("medium"));
}

TEST_F(OpenDocumentTest, NothingOpensWhenTheUserGivesUp) {
    const std::vector<ZDVStorageDocDesc> rows = ImportMediumOne();
    ASSERT_TRUE(wxRenameFile(Path("medium"), Path("away")));
    answers_.Start({{kIdNosnikCancel, nullptr}});
    wxString folder;
    wxSize viewSize(0, 0);
    OpenStoredDocument(frame_, rows[0], kNumber, "Paragon fiskalny", folder, viewSize);
    EXPECT_EQ(answers_.Remaining(), 0u);
    EXPECT_EQ(viewSize, wxSize(0, 0));
}

}  // namespace
