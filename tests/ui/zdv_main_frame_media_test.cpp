// "Dodaj" and "Usuń" driven on the real window: the file choice and every question answered by the
// test, the add-medium worker under the progress dialog (also cancelled with "Przerwij"), the replace
// question, the open-medium guard both ways, and deleting a medium or a whole cash register, once
// with a real click and the real question answered by key presses.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/treectrl.h>
#include <wx/wxsqlite3.h>

#include "medium/storage_add_thread.h"
#include "medium/storage_database.h"
#include "medium/storage_warning.h"
#include "support/imported_medium.h"
#include "support/modal_dialog.h"
#include "support/screenshot.h"
#include "support/shop_medium.h"
#include "ui/long_work.h"
#include "ui/main_window_fixture.h"
#include "ui/native_dialogs.h"
#include "ui/progress_bar.h"
#include "ui/progress_dialog_steps.h"
#include "ui/user_dialogs.h"
#include "ui/worker_hold.h"
#include "utils/medium_identity.h"

namespace fs = std::filesystem;

namespace {

const char kUnique[] = "ABC12345678";
const wxString kError = wxString::FromUTF8("Błąd");
const wxString kQuestion = wxString::FromUTF8("Pytanie");

// Documents and reports cached for one medium (-1: every medium) of kUnique.
struct RowCounts {
    int documents = 0;
    int reports = 0;
    bool operator==(const RowCounts& other) const {
        return documents == other.documents && reports == other.reports;
    }
};

RowCounts CachedRows(int volumeid) {
    RowCounts counts;
    std::vector<ZDVStorageDocDesc> unused;
    const wxDateTime none;
    ZDVStorage::GetDocumentList(kUnique, none, none, false, -1, volumeid, true, unused, counts.documents);
    ZDVStorage::GetDocumentReportsList(kUnique, none, none, false, 0, 0, false, -1, volumeid, true, unused,
                                       counts.reports);
    return counts;
}

std::vector<int> RegisteredMedia() {
    std::vector<ZDVStorageVolDesc> volumes;
    EXPECT_EQ(ZDVStorage::EnumVolumes(kUnique, volumes, -1), ResultOk);
    std::vector<int> numbers;
    for (const ZDVStorageVolDesc& volume : volumes) numbers.push_back(volume.volumeid);
    return numbers;
}

// Every file of the cache folder with its content, by name.
std::map<std::string, std::string> CacheFolderContent() {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator("cache")) {
        std::ifstream file(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(file), {});
    }
    return files;
}

int CacheStateOf(int volumeid) {
    int state = -1;
    EXPECT_EQ(ZDVStorage::CheckExists(kUnique, volumeid, &state), ResultRegistered);
    return state;
}

class MediaCommandsTest : public MainWindowTest {
protected:
    using Stage = ZDVStorageAddThread::ImportStage;

    // Selects the tree's item and activates it, as a double click does.
    void Activate(const wxTreeItemId& item) {
        Tree()->SelectItem(item);
        wxTreeEvent activation(wxEVT_TREE_ITEM_ACTIVATED, Tree(), item);
        Tree()->GetEventHandler()->ProcessEvent(activation);
        DispatchPending();
    }

    void TearDown() override {
        ZDVStorageAddThread::SetStageHook(nullptr);
        MainWindowTest::TearDown();
    }

    // The next add-medium worker stops at the `call`-th moment of its import's `stage` (1: the
    // stage's start, later ones inside its statements) and waits there until it is asked to stop, so
    // that "Przerwij" comes at that moment however fast the build is. `hold` tells that it waits.
    void HoldWorkerAt(Stage stage, int call) {
        hold.emplace();
        stagesAfterCancel.clear();
        ZDVStorageAddThread::SetStageHook([this, stage, call, calls = 0](Stage now, ZDVStorageAddThread& worker) mutable {
            if (now == stage && ++calls == call) hold->Wait([&worker] { return !worker.KeepGoing(); });
            if (now != stage && !worker.KeepGoing()) stagesAfterCancel.push_back(now);
        });
    }
    std::optional<WorkerHold> hold;
    // The stages the held worker began after "Przerwij"; one that stops at its next check begins none.
    std::vector<Stage> stagesAfterCancel;

    // Writes a shop medium of kUnique into `name` below the test folder; the path of its identity
    // file, as the file chooser gives it.
    wxString WriteMedium(const char* name, int mediumNumber, bool closed, int days = 3, int receipts = 3) {
        ShopMediumOptions options;
        options.uniqueNumber = kUnique;
        options.days = days;
        options.receiptsPerDay = receipts;
        options.mediumNumber = mediumNumber;
        options.closed = closed;
        options.firstReport = 1 + 100 * (mediumNumber - 1);
        const wxString root = Folder() + "/" + name;
        WriteShopMedium(root, options, *keys_);
        return root + "/varnex.dat";
    }

    // "Dodaj" with `file` chosen and `answers` to the questions, in order.
    void ClickAdd(const wxString& file, std::initializer_list<int> answers) {
        dialogs.files.push_back(file);
        dialogs.answers.assign(answers);
        Click(Find<wxButton>(kIdAddVolume));
    }

    void ClickDelete(std::initializer_list<int> answers) {
        dialogs.answers.assign(answers);
        Click(Find<wxButton>(kIdDeleteVolume));
    }

    std::vector<wxTreeItemId> CashRegisters() const { return Children(Tree()->GetRootItem()); }

    std::vector<ScriptedUserDialogs::Shown> ShownSince(std::size_t first) const {
        return {dialogs.shown.begin() + static_cast<std::ptrdiff_t>(first), dialogs.shown.end()};
    }

    struct AbortTimes {
        std::optional<std::chrono::steady_clock::time_point> released;  // "Przerwij" pressed, step over
        std::optional<std::chrono::steady_clock::time_point> hidden;    // the progress dialog went
        bool pictured = false;
    };

    // "Dodaj" as ClickAdd, pressing "Przerwij" once the progress dialog is on screen and `ready`
    // holds; the picture of the dialog is saved as `picture`.
    AbortTimes AddAndPressPrzerwij(const wxString& file, std::initializer_list<int> answers,
                                   const std::function<bool()>& ready, const char* picture) {
        AbortTimes times;
        RepeatedStep press([&] {
            if (hold && hold->GaveUpOnStep(times.released
                                               ? "\"Przerwij\" was pressed, yet the worker still waits at its stage"
                                               : "the worker waits at its stage and the progress dialog never came")) {
                return true;
            }
            if (times.released) return false;  // watches the hold until the worker has ended
            auto* progress = dynamic_cast<wxDialog*>(wxWindow::FindWindowById(kIdProgressBar));
            if (progress == nullptr || !progress->IsShownOnScreen() || !ready()) return false;
            progress->Bind(wxEVT_SHOW, [&times](wxShowEvent& event) {
                if (!event.IsShown() && !times.hidden) times.hidden = std::chrono::steady_clock::now();
                event.Skip();
            });
            Click(wxWindow::FindWindowById(kIdProgressAbort, progress));
            // The window cannot poll before this step returns, so the dialog is still there.
            times.pictured = !frame->IsEnabled() && SaveScreenshot(picture);
            times.released = std::chrono::steady_clock::now();
            return true;
        });
        ClickAdd(file, answers);
        return times;
    }

    // The progress dialog stayed until the worker had ended, and the worker stopped at its next check
    // instead of going on to a later stage. How fast it stops is bench/import's cancel latency.
    void ExpectPromptAbort(const AbortTimes& times) const {
        ASSERT_TRUE(times.released) << "the progress dialog was shown while the worker ran";
        EXPECT_TRUE(times.pictured);
        ASSERT_TRUE(times.hidden);
        EXPECT_GE(*times.hidden, *times.released);
        EXPECT_TRUE(stagesAfterCancel.empty()) << "the worker began " << stagesAfterCancel.size()
                                               << " further stage(s) after \"Przerwij\"";
    }

    static wxString CancelledText() {
        return wxString::FromUTF8("Dodawanie nośnika przerwane przez użytkownika. Stan bazy danych pozostał "
                                  "niezmieniony.");
    }

    static wxString AddQuestion(int mediumNumber) {
        return wxString::Format(wxString::FromUTF8("Czy dodać nośnik nr %d kasa '"), mediumNumber) +
               FormatUniqueNumber(kUnique, 12) + wxString::FromUTF8("' - identyfikator nośnika: '") + kUnique + "'?";
    }
    static wxString MediumPhrase(int mediumNumber) {
        return wxString::Format(wxString::FromUTF8("Nośnik nr %d kasa '"), mediumNumber) +
               FormatUniqueNumber(kUnique, 12) + wxString::FromUTF8("' - nośnik: '") + kUnique + "'";
    }
};

TEST_F(MediaCommandsTest, AddingTheDemoMediumAndReplacingIt) {
    // The demo installation's medium: 30 days of 50 receipts.
    const wxString file = WriteMedium("demo", 1, false, 30, 50);
    OpenFrame();

    ClickAdd(file, {wxYES});
    ASSERT_EQ(dialogs.fileChoices.size(), 1u);
    EXPECT_EQ(dialogs.fileChoices[0].message, wxString::FromUTF8("Wybierz katalog nośnika kopii"));
    EXPECT_EQ(dialogs.fileChoices[0].caption, wxString::FromUTF8("Pliki danych(*.dat)|*.dat;*.DAT"));
    ASSERT_EQ(dialogs.shown.size(), 1u) << "no message after a clean add";
    EXPECT_EQ(dialogs.shown[0].message, AddQuestion(1));
    EXPECT_EQ(dialogs.shown[0].caption, kQuestion);
    EXPECT_EQ(dialogs.shown[0].style, wxYES_NO | wxICON_QUESTION);
    EXPECT_EQ(frame->GetMediaFolder(), Folder() + "/demo");
    EXPECT_TRUE(frame->IsEnabled());

    ASSERT_EQ(CashRegisters().size(), 1u);
    const std::vector<wxTreeItemId> media = Children(CashRegisters()[0]);
    ASSERT_EQ(media.size(), 1u);
    EXPECT_TRUE(Tree()->GetItemText(media[0]).StartsWith("Nr 1 (1-30,2024-01-01-2024-01-30)"))
        << Tree()->GetItemText(media[0]);
    EXPECT_EQ(Tree()->GetItemImage(media[0]), 5) << "open and loaded";
    EXPECT_EQ(CacheStateOf(1), CacheLoaded);
    const RowCounts loaded = CachedRows(1);
    EXPECT_GT(loaded.documents, 30 * 50);
    EXPECT_EQ(loaded.reports, 31) << "30 daily reports and a VAT-rate change";
    Tree()->ExpandAll();
    SaveScreenshot("media-tree-after-add");

    // Again, declining the replacement: nothing changes.
    ClickAdd(file, {wxYES, wxNO});
    auto shown = ShownSince(1);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].message, MediumPhrase(1) + wxString::FromUTF8(" jest już w bazie ze statusem: DANE KOMPLETNE. "
                                                                    "Czy zastąpić dotychczasowe dane?"));
    EXPECT_EQ(shown[1].caption, kQuestion);
    EXPECT_EQ(CachedRows(1), loaded);

    // Replacing it: the same rows once, loaded.
    ClickAdd(file, {wxYES, wxYES});
    shown = ShownSince(3);
    EXPECT_EQ(shown.size(), 2u) << "no message after a clean replacement";
    EXPECT_EQ(CachedRows(1), loaded);
    EXPECT_EQ(CacheStateOf(1), CacheLoaded);
    EXPECT_EQ(RegisteredMedia(), std::vector<int>{1});
    EXPECT_EQ(Children(CashRegisters()[0]).size(), 1u);
}

// A window opened on an empty cache has a narrow tree side; the first medium added widens it so that
// its label and information read whole.
TEST_F(MediaCommandsTest, TheFirstMediumAddedWidensTheTreeSideToReadWhole) {
    const wxString file = WriteMedium("first", 1, true, 30, 1);
    OpenFrame();
    ClickAdd(file, {wxYES});
    ASSERT_EQ(CashRegisters().size(), 1u);
    Tree()->ExpandAll();
    Tree()->SelectItem(Children(CashRegisters()[0]).at(0));
    DispatchPending();
    ExpectTreeSideWhole("after the first add");
    SaveScreenshot("media-tree-first-add");
}

TEST_F(MediaCommandsTest, AFolderWithoutAnIdentityFileIsRejectedAndBecomesTheStartingFolder) {
    fs::create_directories("empty");
    OpenFrame();
    ClickAdd(Folder() + "/empty/varnex.dat", {});
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, wxString::FromUTF8("Błędny nośnik - kod: 1001."));
    EXPECT_EQ(dialogs.shown[0].caption, kError);
    EXPECT_EQ(dialogs.shown[0].style, wxOK | wxICON_ERROR);
    EXPECT_EQ(frame->GetMediaFolder(), Folder() + "/empty");
    EXPECT_TRUE(CashRegisters().empty());

    // A cancelled choice ends the command without a message.
    ClickAdd(wxString(), {});
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(MediaCommandsTest, PrzerwijStopsTheImportAtOnceAndKeepsNothingOfIt) {
    // A year of a small shop: the import runs for a while after the medium is registered.
    const wxString file = WriteMedium("long", 1, false, 365, 20);
    OpenFrame();

    // Between two day files of the import, the medium registered and the cache files created in
    // its transaction.
    const std::map<std::string, std::string> before = CacheFolderContent();
    HoldWorkerAt(Stage::Writing, 2);
    const AbortTimes times = AddAndPressPrzerwij(file, {wxYES}, [this] { return hold->Reached(); }, "add-medium-progress");
    ExpectPromptAbort(times);

    // "Stan bazy danych pozostał niezmieniony", and so it is: the register and the cache folder are
    // as they were, byte for byte, and the tree shows no medium.
    auto shown = ShownSince(1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, CancelledText());
    EXPECT_EQ(shown[0].caption, wxString::FromUTF8("Informacja"));
    EXPECT_EQ(shown[0].style, wxOK | wxICON_INFORMATION);
    EXPECT_TRUE(CacheFolderContent() == before);
    EXPECT_TRUE(RegisteredMedia().empty());
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_TRUE(CashRegisters().empty());

    // Adding it again asks no replace question and loads it.
    ZDVStorageAddThread::SetStageHook(nullptr);
    ClickAdd(file, {wxYES});
    shown = ShownSince(2);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, AddQuestion(1));
    EXPECT_EQ(CacheStateOf(1), CacheLoaded);
    EXPECT_EQ(CachedRows(1).reports, 366) << "365 daily reports and a VAT-rate change";
    EXPECT_EQ(RegisteredMedia(), std::vector<int>{1});
}

TEST_F(MediaCommandsTest, PrzerwijDuringTheDeletesOfAReplacementKeepsTheOldData) {
    // Two months of a small shop, whose old rows take a while to delete one by one, as they must
    // beside the rows of medium 2.
    const wxString oldFile = WriteMedium("old", 1, true, 60, 20);
    // The same medium read later from another folder.
    const wxString longFile = WriteMedium("long", 1, true, 365, 20);
    const wxString secondFile = WriteMedium("second", 2, false, 3, 5);
    OpenFrame();
    ClickAdd(oldFile, {wxYES});
    ClickAdd(secondFile, {wxYES});
    ASSERT_EQ(dialogs.shown.size(), 2u);
    const RowCounts old = CachedRows(1);
    ASSERT_EQ(old.reports, 61);
    const RowCounts second = CachedRows(2);

    // Inside the statement that deletes the old rows.
    HoldWorkerAt(Stage::Deleting, 2);
    const AbortTimes times = AddAndPressPrzerwij(longFile, {wxYES, wxYES}, [this] { return hold->Reached(); },
                                                 "replace-medium-progress");
    ExpectPromptAbort(times);
    auto shown = ShownSince(2);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(shown[1].message.Contains("DANE KOMPLETNE"));
    EXPECT_EQ(shown[2].message, CancelledText()) << "and so it is";
    EXPECT_EQ(CachedRows(1), old);
    EXPECT_EQ(CachedRows(2), second);
    EXPECT_EQ(CacheStateOf(1), CacheLoaded);
    EXPECT_EQ(ZDVStorage::GetVolumePath(kUnique, 1), Folder() + "/old");
    ASSERT_EQ(CashRegisters().size(), 1u);
    EXPECT_TRUE(Tree()->GetItemText(Children(CashRegisters()[0])[0]).StartsWith("Nr 1 (1-60,"));

    ZDVStorageAddThread::SetStageHook(nullptr);
    ClickAdd(longFile, {wxYES, wxYES});
    EXPECT_EQ(ShownSince(5).size(), 2u) << "no message after a clean replacement";
    EXPECT_EQ(CachedRows(1).reports, 366);
    EXPECT_EQ(CachedRows(2), second);
    EXPECT_EQ(CacheStateOf(1), CacheLoaded);
    EXPECT_EQ(ZDVStorage::GetVolumePath(kUnique, 1), Folder() + "/long");
    EXPECT_TRUE(Tree()->GetItemText(Children(CashRegisters()[0])[0]).StartsWith("Nr 1 (1-365,"));
}

TEST_F(MediaCommandsTest, PrzerwijDuringTheIndexBuildsCancelsAndOnceTheCommitHasBegunTheMediumIsLoaded) {
    const wxString file = WriteMedium("medium", 1, false, 60, 20);
    OpenFrame();

    // Inside an index build of the fresh caches: nothing is kept.
    const std::map<std::string, std::string> before = CacheFolderContent();
    HoldWorkerAt(Stage::Indexing, 2);
    ExpectPromptAbort(AddAndPressPrzerwij(file, {wxYES}, [this] { return hold->Reached(); }, "add-medium-indexing"));
    auto shown = ShownSince(1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, CancelledText());
    EXPECT_TRUE(CacheFolderContent() == before);
    EXPECT_TRUE(RegisteredMedia().empty());

    // Too late, the commit done: the user is told that the medium is in.
    HoldWorkerAt(Stage::Committed, 1);
    ExpectPromptAbort(AddAndPressPrzerwij(file, {wxYES}, [this] { return hold->Reached(); }, "add-medium-committed"));
    shown = ShownSince(2);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].message, wxString::FromUTF8("Przerwanie nadeszło za późno: zapis danych już trwał i nośnik "
                                                   "został załadowany w całości."));
    EXPECT_EQ(shown[1].caption, wxString::FromUTF8("Informacja"));
    EXPECT_EQ(shown[1].style, wxOK | wxICON_INFORMATION);
    EXPECT_EQ(CacheStateOf(1), CacheLoaded);
    EXPECT_EQ(CachedRows(1).reports, 61);
}

// Another add or delete (another window, a tool) holds the register: "Dodaj" waits for it under the
// progress dialog, and "Przerwij" gives the wait up, says why and changes nothing.
TEST_F(MediaCommandsTest, PrzerwijWhileAnotherAddHoldsTheRegisterSaysSoAndChangesNothing) {
    const wxString file = WriteMedium("medium", 1, false);
    OpenFrame();
    const std::map<std::string, std::string> before = CacheFolderContent();
    wxSQLite3Database other;
    other.Open(RegisterFilePath());
    other.Begin(WXSQLITE_TRANSACTION_IMMEDIATE);
    HoldWorkerAt(Stage::Waiting, 2);  // the worker has looked at the held register
    ExpectPromptAbort(AddAndPressPrzerwij(file, {wxYES}, [this] { return hold->Reached(); }, "add-medium-waiting"));
    other.Rollback();
    const auto shown = ShownSince(1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, ZDVStorage::RegisterBusyText());
    EXPECT_EQ(shown[0].caption, wxString::FromUTF8("Informacja"));
    EXPECT_EQ(shown[0].style, wxOK | wxICON_INFORMATION);
    EXPECT_TRUE(CacheFolderContent() == before);
    EXPECT_TRUE(RegisteredMedia().empty());
    EXPECT_TRUE(CashRegisters().empty());
}

// The last loaded medium of a cash register whose register still lists another one (registered
// from the history of medium 2, never loaded): the caches are emptied, not removed, so a double
// click on the medium left shows its empty lists without an error, and tools/make-report lists
// nothing without an error either.
TEST_F(MediaCommandsTest, DeletingTheLastLoadedMediumLeavesEmptyListsForTheMediumLeft) {
    ASSERT_EQ(ImportMedium(wxFileName(WriteMedium("second", 2, false)).GetPath()), ResultOk);
    OpenFrame();
    Tree()->ExpandAll();
    ASSERT_EQ(RegisteredMedia(), (std::vector<int>{1, 2}));
    Tree()->SelectItem(Children(CashRegisters()[0])[1]);
    ClickDelete({wxYES});
    ASSERT_EQ(dialogs.shown.size(), 1u) << "the question alone";
    ASSERT_EQ(RegisteredMedia(), std::vector<int>{1});

    Activate(Children(CashRegisters()[0])[0]);
    EXPECT_EQ(dialogs.shown.size(), 1u) << dialogs.shown.back().message;
    EXPECT_EQ(Find<wxListCtrl>(kIdDocumentsList)->GetItemCount(), 0);
    EXPECT_EQ(Find<wxListCtrl>(kIdReportsList)->GetItemCount(), 0);
    SaveScreenshot("empty-lists-of-the-medium-left");

    const std::string command = "'" VARNEX_BINARY_DIR "/tools/make-report' --documents --install '" +
                                std::string(Folder().utf8_str()) + "' --unique " + kUnique +
                                " --out documents.txt 2> make-report.err";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1) << "a report of no rows writes no file";
    std::ifstream errors("make-report.err");
    const std::string said((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
    EXPECT_EQ(said.find("kod:"), std::string::npos) << said;
    EXPECT_NE(said.find("Wybierz pozycje do wydrukowania"), std::string::npos) << said;
}

// Another process deletes media under the open window: the double click on a medium it deleted says
// so plainly and lists nothing, never the data of another medium; one on a medium still there lists
// its own documents; the tree follows. No error box on the way.
TEST_F(MediaCommandsTest, TheWindowFollowsMediaThatAnotherProcessDeleted) {
    ASSERT_EQ(ImportMedium(wxFileName(WriteMedium("first", 1, true)).GetPath()), ResultOk);
    ASSERT_EQ(ImportMedium(wxFileName(WriteMedium("second", 2, false)).GetPath()), ResultOk);
    OpenFrame();
    Tree()->ExpandAll();
    ASSERT_EQ(Children(CashRegisters()[0]).size(), 2u);

    CollectedStorageWarnings warnings;  // another process: the window is not told
    ASSERT_EQ(ZDVStorage::DelVolume(kUnique, 1, warnings), ResultOk);
    Activate(Children(CashRegisters()[0])[0]);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, wxString::FromUTF8("Nośnik został usunięty przez inny program. Lista "
                                                           "nośników została odświeżona."));
    EXPECT_EQ(dialogs.shown[0].style, wxOK | wxICON_INFORMATION);
    EXPECT_EQ(Find<wxListCtrl>(kIdDocumentsList)->GetItemCount(), 0) << "no other medium's documents";
    ASSERT_EQ(CashRegisters().size(), 1u);
    ASSERT_EQ(Children(CashRegisters()[0]).size(), 1u);
    EXPECT_TRUE(Tree()->GetItemText(Children(CashRegisters()[0])[0]).StartsWith("Nr 2 "));
    Activate(Children(CashRegisters()[0])[0]);
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_GT(Find<wxListCtrl>(kIdDocumentsList)->GetItemCount(), 0);

    // The whole cash register, its medium 2 listed in the window.
    ASSERT_EQ(ZDVStorage::DelCashreg(kUnique, warnings), ResultOk);
    Activate(Children(CashRegisters()[0])[0]);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].style, wxOK | wxICON_INFORMATION) << dialogs.shown[1].message;
    EXPECT_TRUE(CashRegisters().empty());
    EXPECT_EQ(Find<wxListCtrl>(kIdDocumentsList)->GetItemCount(), 0);
    EXPECT_TRUE(warnings.texts.empty());
    SaveScreenshot("tree-after-another-process-deleted");
}

// The lists' own buttons look at the register before they list, as the double click does: after
// another process deleted the medium selected, "Filtruj" of "Dokumenty" and of "Raporty" and
// "Uaktualnij listę" of "Sprzedaż" say so plainly and list nothing, never another medium's rows.
TEST_F(MediaCommandsTest, TheListsButtonsFollowMediaThatAnotherProcessDeleted) {
    for (int medium = 1; medium <= 3; ++medium) {
        const std::string name = "medium" + std::to_string(medium);
        ASSERT_EQ(ImportMedium(wxFileName(WriteMedium(name.c_str(), medium, medium < 3)).GetPath()), ResultOk);
    }
    OpenFrame();
    const struct {
        int page;
        int button;
        int listed;
    } steps[] = {{kIdDocumentsPage, kIdDocumentsFilter, kIdDocumentsList},
                 {kIdReportsPage, kIdReportsFilter, kIdReportsList},
                 {kIdGoodsPage, kIdGoodsUpdate, kIdGoodsList}};
    CollectedStorageWarnings warnings;  // another process: the window is not told
    int medium = 0;  // the media go in order, the last one with its cash register
    for (const auto& step : steps) {
        SCOPED_TRACE(step.button);
        ++medium;
        Tree()->ExpandAll();
        const wxTreeItemId first = Children(CashRegisters()[0])[0];
        ASSERT_TRUE(Tree()->GetItemText(first).StartsWith(wxString::Format("Nr %d ", medium)));
        Tree()->SelectItem(first);
        ShowPage(step.page);
        const std::size_t shownBefore = dialogs.shown.size();
        ASSERT_EQ(ZDVStorage::DelVolume(kUnique, medium, warnings), ResultOk);
        Press(step.button);
        const auto shown = ShownSince(shownBefore);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].message, wxString::FromUTF8("Nośnik został usunięty przez inny program. Lista "
                                                       "nośników została odświeżona."));
        EXPECT_EQ(shown[0].style, wxOK | wxICON_INFORMATION);
        EXPECT_EQ(Find<wxListCtrl>(step.listed)->GetItemCount(), 0) << "no other medium's rows";
    }
    EXPECT_TRUE(CashRegisters().empty());
    EXPECT_TRUE(warnings.texts.empty());
}

// A replacement from the window while the medium's documents are listed: no row of the old data
// stays listed.
TEST_F(MediaCommandsTest, AReplacementEmptiesTheListsOfTheOldRows) {
    const wxString file = WriteMedium("medium", 1, false);
    ASSERT_EQ(ImportMedium(wxFileName(file).GetPath()), ResultOk);
    OpenFrame();
    Tree()->ExpandAll();
    Activate(Children(CashRegisters()[0])[0]);
    ASSERT_GT(Find<wxListCtrl>(kIdDocumentsList)->GetItemCount(), 0);
    ClickAdd(file, {wxYES, wxYES});
    EXPECT_EQ(dialogs.shown.size(), 2u) << dialogs.shown.back().message;
    EXPECT_EQ(Find<wxListCtrl>(kIdDocumentsList)->GetItemCount(), 0);
    EXPECT_EQ(Find<wxListCtrl>(kIdReportsList)->GetItemCount(), 0);
}

// Another program replaces the medium whose documents are listed (the same medium read again: the
// tree shows no change, the rows are new): opening a listed row, "Pokaż dokument" and "Raportuj" say
// so plainly and list the new rows; none shows an error code.
TEST_F(MediaCommandsTest, RowsOfAMediumAnotherProgramReplacedAreListedAgainBeforeAnyCommandReadsThem) {
    const wxString file = WriteMedium("medium", 1, false);
    ASSERT_EQ(ImportMedium(wxFileName(file).GetPath()), ResultOk);
    OpenFrame();
    Tree()->ExpandAll();
    Activate(Children(CashRegisters()[0])[0]);
    auto* list = Find<wxListCtrl>(kIdDocumentsList);
    const int listed = list->GetItemCount();
    ASSERT_GT(listed, 0);
    const wxString changedText = wxString::FromUTF8(
        "Dane nośników zostały zmienione przez inny program. Listy zostały odświeżone - wybierz pozycje ponownie.");
    const std::function<void()> commands[] = {
        [&] {
            wxListEvent open(wxEVT_LIST_ITEM_ACTIVATED, kIdDocumentsList);
            open.m_itemIndex = 0;
            open.SetEventObject(list);
            list->GetEventHandler()->ProcessEvent(open);
        },
        [&] {
            list->SetItemState(0, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
            Click(Find<wxButton>(kIdShowDocument));
        },
        [&] {
            Select(list, {0});
            Click(Find<wxButton>(kIdDocumentsReport));
        },
    };
    // A document view or output question that opens is closed at once and counted.
    std::vector<wxString> opened;
    RepeatedStep closeOpened([&opened] {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<wxDialog*>(window);
            if (dialog == nullptr || !dialog->IsModal() || !dialog->IsShownOnScreen()) continue;
            opened.push_back(dialog->GetTitle());
            dialog->EndModal(wxID_CANCEL);
        }
        return false;
    });
    for (const auto& command : commands) {
        wxArrayString messages;  // another program's replacement
        ASSERT_EQ(ZDVStorage::AddMedium(wxFileName(file).GetPath(), true, {}, messages), ResultOk);
        const std::size_t shownBefore = dialogs.shown.size();
        command();
        const auto shown = ShownSince(shownBefore);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].message, changedText);
        EXPECT_EQ(shown[0].style, wxOK | wxICON_INFORMATION);
        EXPECT_EQ(list->GetItemCount(), listed) << "the new rows listed";
    }
    EXPECT_TRUE(opened.empty()) << opened.front();
    EXPECT_EQ(RegisteredMedia(), std::vector<int>{1});
}

// The open medium 2 is added while medium 3 is registered.
struct GuardCase {
    const char* name;
    bool closed;               // medium 2 is closed: no question
    std::vector<int> answers;  // confirmation, then the guard question
    std::vector<int> remaining;
};

class OpenMediumGuardTest : public MediaCommandsTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(OpenMediumGuardTest, AnOpenMediumBelowLaterOnesDeletesOneSide) {
    const GuardCase& guard = GetParam();
    ZDVStorageVolDesc later;
    later.uniqnum = kUnique;
    later.volumeid = 3;
    later.numfrom = 201;
    later.numto = 203;
    later.iscached = CacheLoaded;
    later.flags = 12;
    ASSERT_EQ(ZDVStorage::AddVolumeToIndex(later), ResultOk);
    const wxString file = WriteMedium("second", 2, guard.closed);
    OpenFrame();

    dialogs.files.push_back(file);
    dialogs.answers.assign(guard.answers.begin(), guard.answers.end());
    Click(Find<wxButton>(kIdAddVolume));
    if (guard.closed) {
        EXPECT_EQ(dialogs.shown.size(), 1u);
    } else {
        ASSERT_EQ(dialogs.shown.size(), 2u);
        EXPECT_EQ(dialogs.shown[1].message,
                  MediumPhrase(2) + wxString::FromUTF8(
                                        " jest nośnikiem o statusie 'otwarty' a w bazie istnieją nośniki późniejsze. "
                                        "Uniemożliwia to poprawne ustalenie statusu, w przypadku awaryjnego "
                                        "zamknięcia bieżącego nośnika. Nośniki następujące po nim muszą zostać "
                                        "załadowane ponownie. Wybranie opcji TAK spowoduje usunięcie następnych "
                                        "nośników, opcji NIE - usunięcie bieżącego nośnika."));
        EXPECT_EQ(dialogs.shown[1].caption, kQuestion);
        EXPECT_EQ(dialogs.shown[1].style, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    }
    EXPECT_EQ(RegisteredMedia(), guard.remaining);
    const bool mediumTwoKept = std::find(guard.remaining.begin(), guard.remaining.end(), 2) != guard.remaining.end();
    EXPECT_EQ(CachedRows(2).reports > 0, mediumTwoKept);
    ASSERT_EQ(CashRegisters().size(), 1u);
    EXPECT_EQ(Children(CashRegisters()[0]).size(), guard.remaining.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenMediumGuardTest,
    ::testing::Values(GuardCase{"YesDeletesTheLaterMedia", false, {wxYES, wxYES}, {1, 2}},
                      GuardCase{"NoDeletesTheAddedMedium", false, {wxYES, wxNO}, {1, 3}},
                      GuardCase{"AClosedMediumAsksNothing", true, {wxYES}, {1, 2, 3}}),
    [](const ::testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

// A scripted chooser that runs `onQuestion` when it is asked its n-th question.
class SabotagingDialogs : public ScriptedUserDialogs {
public:
    int Message(const wxString& message, const wxString& caption, long style, wxWindow* parent) override {
        if ((style & wxYES_NO) && ++questions == sabotageAt) sabotage();
        return ScriptedUserDialogs::Message(message, caption, style, parent);
    }
    int questions = 0;
    int sabotageAt = 0;
    std::function<void()> sabotage;
};

TEST_F(MediaCommandsTest, AFailedDeletionOfTheGuardIsReported) {
    SabotagingDialogs sabotaging;
    ScopedUserDialogs scoped(sabotaging);
    ZDVStorageVolDesc later;
    later.uniqnum = kUnique;
    later.volumeid = 3;
    ASSERT_EQ(ZDVStorage::AddVolumeToIndex(later), ResultOk);
    const wxString file = WriteMedium("second", 2, false);
    OpenFrame();

    // When the guard asks, the sales cache can no longer be opened.
    sabotaging.sabotageAt = 2;
    sabotaging.sabotage = [] {
        const fs::path sales = fs::path("cache") / (std::string(kUnique) + ".sq2");
        fs::rename(sales, "moved.sq2");
        fs::create_directory(sales);
    };
    sabotaging.files.push_back(file);
    sabotaging.answers = {wxYES, wxNO};
    Click(Find<wxButton>(kIdAddVolume));
    ASSERT_EQ(sabotaging.shown.size(), 4u);
    EXPECT_EQ(sabotaging.shown[2].caption, wxString::FromUTF8("Ostrzeżenie")) << "DelVolume's own warning";
    EXPECT_EQ(sabotaging.shown[3].message, wxString::FromUTF8("Operacja zakończona niepowodzeniem."));
    EXPECT_EQ(sabotaging.shown[3].caption, kError);
    EXPECT_EQ(CacheStateOf(2), CachePartial);
}

class DeleteTest : public MediaCommandsTest {
protected:
    void SetUp() override {
        MediaCommandsTest::SetUp();
        ASSERT_EQ(ImportMedium(wxFileName(WriteMedium("first", 1, true)).GetPath()), ResultOk);
        ASSERT_EQ(ImportMedium(wxFileName(WriteMedium("second", 2, false)).GetPath()), ResultOk);
        OpenFrame();
        Tree()->ExpandAll();
        // Something in every list, as after a search.
        for (int id : {kIdPositionsList, kIdGoodsList, kIdDocumentsList, kIdReportsList}) {
            auto* list = Find<wxListCtrl>(id);
            if (list->GetColumnCount() == 0) list->AppendColumn("x");
            if (list->IsVirtual()) {
                list->SetItemCount(1);
            } else {
                list->InsertItem(0, "row");
            }
        }
    }

    void ExpectListsEmpty() {
        for (int id : {kIdPositionsList, kIdGoodsList, kIdDocumentsList, kIdReportsList}) {
            EXPECT_EQ(Find<wxListCtrl>(id)->GetItemCount(), 0) << id;
        }
    }
};

TEST_F(DeleteTest, AMediumNodeDeletesThatMediumOnlyAndTheLastOneItsCacheFiles) {
    ASSERT_EQ(CashRegisters().size(), 1u);
    Tree()->SelectItem(Children(CashRegisters()[0])[0]);
    ASSERT_GT(CachedRows(1).reports, 0);
    const RowCounts second = CachedRows(2);

    ClickDelete({wxNO});
    EXPECT_EQ(RegisteredMedia(), (std::vector<int>{1, 2})) << "declined";

    ClickDelete({wxYES});
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].message,
              wxString::FromUTF8("Czy usunąć wszystkie dane o NOŚNIKU Nr 1?\nOPERACJA JEST NIEODWRACALNA!"));
    EXPECT_EQ(dialogs.shown[1].caption, kQuestion);
    // "Nie" is the default button: Enter deletes nothing (PolishInterface presses it).
    EXPECT_EQ(dialogs.shown[1].style, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    EXPECT_EQ(RegisteredMedia(), std::vector<int>{2});
    EXPECT_EQ(CachedRows(1), RowCounts());
    EXPECT_EQ(CachedRows(2), second);
    ASSERT_EQ(CashRegisters().size(), 1u);
    ASSERT_EQ(Children(CashRegisters()[0]).size(), 1u);
    EXPECT_TRUE(Tree()->GetItemText(Children(CashRegisters()[0])[0]).StartsWith("Nr 2 "));
    ExpectListsEmpty();
    SaveScreenshot("media-tree-after-medium-delete");

    // The last medium takes the cache files of its cash register with it.
    Tree()->SelectItem(Children(CashRegisters()[0])[0]);
    ClickDelete({wxYES});
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_TRUE(RegisteredMedia().empty());
    for (const char* extension : {".sq1", ".sq2", ".sq3"}) {
        EXPECT_FALSE(fs::exists(fs::path("cache") / (std::string(kUnique) + extension))) << extension;
    }
    EXPECT_TRUE(CashRegisters().empty());
}

TEST_F(DeleteTest, ACashRegisterNodeDeletesAllItsMediaAndItsCacheFiles) {
    ASSERT_EQ(CashRegisters().size(), 1u);
    const wxTreeItemId cashreg = CashRegisters()[0];
    const wxString label = Tree()->GetItemText(cashreg);
    Tree()->SelectItem(cashreg);

    ClickDelete({wxYES});
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, wxString::FromUTF8("Czy usunąć wszystkie dane o KASIE ") + label +
                                            wxString::FromUTF8(" i wszystkich jej nośnikach?\nOPERACJA JEST "
                                                               "NIEODWRACALNA!"));
    EXPECT_EQ(dialogs.shown[0].style, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    EXPECT_TRUE(RegisteredMedia().empty());
    for (const char* extension : {".sq1", ".sq2", ".sq3"}) {
        EXPECT_FALSE(fs::exists(fs::path("cache") / (std::string(kUnique) + extension))) << extension;
    }
    EXPECT_TRUE(CashRegisters().empty());
    ExpectListsEmpty();
}

// "Usuń" clicked and the real question answered "Tak" with real input (xdotool): the question is gone
// and the window shows the progress dialog, not frozen, while the deletion waits for the register,
// which the test holds locked until it has looked; then the tree shows medium 2 alone.
TEST_F(DeleteTest, UsunWithRealInputShowsTheProgressDialogOnceTheQuestionIsGone) {
    Tree()->SelectItem(Children(CashRegisters()[0])[0]);
    const RowCounts second = CachedRows(2);
    const std::optional<XWindowId> window = WaitForOwnWindow(std::string(frame->GetTitle().utf8_str()));
    ASSERT_TRUE(window);
    ASSERT_TRUE(FocusWindow(*window));
    DispatchPending();

    wxSQLite3Database lock;
    lock.Open(RegisterFilePath());
    lock.Begin(WXSQLITE_TRANSACTION_IMMEDIATE);
    ScopedUserDialogs realDialogs(ProgramUserDialogs());
    std::string yes;
    OnNativeDialog question("Pytanie", [&](void* dialog, XWindowId window) {
        yes = ButtonText(dialog, kGtkResponseYes);
        EXPECT_TRUE(SaveScreenshot(window, ScreenshotFile("delete-question")));
        // "Nie" is the default: the user moves to "Tak" first.
        EXPECT_TRUE(PressKey(window, "Tab"));
        EXPECT_TRUE(PressKey(window, "Return"));
    });
    bool questionGone = false, frameDisabled = false;
    RepeatedStep look([&] {
        auto* progress = dynamic_cast<wxDialog*>(wxWindow::FindWindowById(kIdProgressBar));
        if (progress == nullptr || !progress->IsShownOnScreen() ||
            !FindVisibleWindow(getpid(), std::string(progress->GetTitle().utf8_str()))) {
            return false;
        }
        questionGone = !FindVisibleWindow(getpid(), "Pytanie");
        frameDisabled = !frame->IsEnabled();
        SaveScreenshot("delete-progress");
        lock.Commit();
        return true;
    });
    auto* usun = Find<wxButton>(kIdDeleteVolume);
    const wxPoint at = usun->GetScreenPosition() - frame->GetScreenPosition() + usun->GetSize() / 2;
    ASSERT_TRUE(Click(*window, at.x, at.y));
    EXPECT_TRUE(WaitUntil([&] {
        wxTheApp->Yield(true);
        DispatchPending();
        return RegisteredMedia() == std::vector<int>{2};
    }));
    EXPECT_EQ(yes, "Tak");
    EXPECT_TRUE(questionGone);
    EXPECT_TRUE(frameDisabled) << "the window waits for the deletion under the progress dialog";
    EXPECT_EQ(CachedRows(1), RowCounts());
    EXPECT_EQ(CachedRows(2), second);
    ASSERT_EQ(Children(CashRegisters()[0]).size(), 1u);
    EXPECT_TRUE(Tree()->GetItemText(Children(CashRegisters()[0])[0]).StartsWith("Nr 2 "));
}

// Another program reads the cash register's caches (a long list of a second window) when the add is
// to be written: the add waits for it under the progress dialog, and "Przerwij" gives the wait up,
// says why and changes nothing.
TEST_F(MediaCommandsTest, PrzerwijWhileAReaderHoldsTheCachesAtTheCommitSaysSoAndChangesNothing) {
    const wxString first = WriteMedium("first", 1, true), second = WriteMedium("second", 2, false);
    OpenFrame();
    ClickAdd(first, {wxYES});
    ASSERT_EQ(CacheStateOf(1), CacheLoaded);
    const std::size_t shownBefore = dialogs.shown.size();
    const std::map<std::string, std::string> before = CacheFolderContent();
    wxSQLite3Database reader;
    reader.Open(CacheFilePath(kUnique, ".sq2"));
    reader.Begin(WXSQLITE_TRANSACTION_DEFERRED);
    reader.ExecuteScalar("SELECT count(*) FROM cache;");  // holds the file's shared lock
    HoldWorkerAt(Stage::Committing, 2);  // the commit has looked at the held cache
    ExpectPromptAbort(AddAndPressPrzerwij(second, {wxYES}, [this] { return hold->Reached(); }, "add-medium-commit-wait"));
    reader.Rollback();
    const auto shown = ShownSince(shownBefore + 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].message.StartsWith(wxString::FromUTF8("Inny program odczytywał dane tej kasy"))) << shown[0].message;
    EXPECT_EQ(shown[0].caption, wxString::FromUTF8("Informacja"));
    EXPECT_TRUE(CacheFolderContent() == before);
    EXPECT_EQ(RegisteredMedia(), std::vector<int>{1});
}

// "Usuń" while another add or delete holds the register: the delete waits under the progress dialog,
// whose "Przerwij" gives the wait up; the user is told why, and nothing changed.
TEST_F(DeleteTest, PrzerwijWhileAnotherAddHoldsTheRegisterSaysSoAndDeletesNothing) {
    const RowCounts first = CachedRows(1), second = CachedRows(2);
    wxSQLite3Database other;
    other.Open(RegisterFilePath());
    other.Begin(WXSQLITE_TRANSACTION_IMMEDIATE);
    bool pressed = false;
    RepeatedStep press(PressPrzerwijOnceShown(pressed, "delete-waiting"));
    // A medium node, then the cash register's node (the tree is filled afresh after each).
    for (const bool medium : {true, false}) {
        pressed = false;
        press.Restart();
        const std::size_t shownBefore = dialogs.shown.size();
        Tree()->ExpandAll();
        Tree()->SelectItem(medium ? Children(CashRegisters()[0])[0] : CashRegisters()[0]);
        ClickDelete({wxYES});
        EXPECT_TRUE(pressed);
        const auto shown = ShownSince(shownBefore);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1].message, ZDVStorage::RegisterBusyText());
        EXPECT_EQ(shown[1].caption, wxString::FromUTF8("Informacja"));
        EXPECT_EQ(RegisteredMedia(), (std::vector<int>{1, 2}));
    }
    other.Rollback();
    EXPECT_EQ(CachedRows(1), first);
    EXPECT_EQ(CachedRows(2), second);
}

// "Przerwij" once the delete has begun clearing the caches: the whole delete goes back, and the user
// is told that nothing changed.
TEST_F(DeleteTest, PrzerwijDuringTheDeleteRollsItBackAndSaysSo) {
    const RowCounts first = CachedRows(1), second = CachedRows(2);
    WorkerHold hold;
    std::atomic<int> checks{0};
    const ScopedLongWorkProbe probe([&](const std::atomic<bool>& stopRequested) {
        if (++checks == 2) hold.Wait([&stopRequested] { return stopRequested.load(); });
    });
    bool pressed = false;
    RepeatedStep press([&] {
        if (hold.GaveUpOnStep("the delete waits and \"Przerwij\" was never pressed")) return true;
        auto* progress = dynamic_cast<wxDialog*>(wxWindow::FindWindowById(kIdProgressBar));
        if (progress == nullptr || !progress->IsShownOnScreen() || !hold.Reached()) return false;
        Click(wxWindow::FindWindowById(kIdProgressAbort, progress));
        pressed = true;
        return true;
    });
    Tree()->SelectItem(Children(CashRegisters()[0])[0]);
    ClickDelete({wxYES});
    EXPECT_TRUE(pressed);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].message,
              wxString::FromUTF8("Usuwanie przerwane przez użytkownika. Stan bazy danych pozostał niezmieniony."));
    EXPECT_EQ(dialogs.shown[1].caption, wxString::FromUTF8("Informacja"));
    EXPECT_EQ(RegisteredMedia(), (std::vector<int>{1, 2}));
    EXPECT_EQ(CachedRows(1), first);
    EXPECT_EQ(CachedRows(2), second);
}

// tools/delete-medium deletes as "Usuń" does, without the window: a medium, then the whole cash
// register; it prints the result and exits with 0, 1 for an error result and 2 for a usage error.
TEST_F(DeleteTest, TheDeleteMediumToolDeletesAsTheWindowDoes) {
    const auto run = [this](const std::string& arguments, std::string& printed) {
        const std::string command = "'" VARNEX_BINARY_DIR "/tools/delete-medium' --install '" +
                                    std::string(Folder().utf8_str()) + "' " + arguments + " > tool.out 2> tool.err";
        const int status = WEXITSTATUS(std::system(command.c_str()));
        std::ifstream out("tool.out");
        printed.assign(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>());
        return status;
    };
    const RowCounts second = CachedRows(2);
    std::string printed;
    EXPECT_EQ(run(std::string(kUnique) + " 1", printed), 0);
    EXPECT_EQ(printed, "result: 0\n");
    EXPECT_EQ(RegisteredMedia(), std::vector<int>{2});
    EXPECT_EQ(CachedRows(2), second);
    EXPECT_EQ(run(std::string(kUnique) + " x", printed), 2) << printed;
    EXPECT_EQ(run("../" + std::string(kUnique), printed), 2) << printed;
    EXPECT_EQ(run(kUnique, printed), 0);
    EXPECT_TRUE(RegisteredMedia().empty());
    EXPECT_FALSE(fs::exists(fs::path("cache") / (std::string(kUnique) + ".sq1")));
    fs::remove_all("cache");
    // Without the cache folder nothing changes, and the tool says so, as for a cash register.
    EXPECT_EQ(run(std::string(kUnique) + " 2", printed), 1);
    EXPECT_EQ(printed.rfind("result: 1002\nmessage: Nie udało się usunąć nośnika. Stan bazy danych pozostał "
                            "niezmieniony. Przyczyna: ",
                            0),
              0u)
        << printed;
}

TEST_F(DeleteTest, NothingSelectedAsksForASelection) {
    frame->FillVolumeTree();  // as after start-up: nothing selected (the hidden root)
    ClickDelete({});
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, wxString::FromUTF8("Wybierz nośnik/kasę do usunięcia"));
    EXPECT_EQ(dialogs.shown[0].caption, kError);
    EXPECT_EQ(RegisteredMedia(), (std::vector<int>{1, 2}));
}

}  // namespace
