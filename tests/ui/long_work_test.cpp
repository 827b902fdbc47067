// Each kind of long work - a report being written, an add's import, a delete waiting for the
// register - met by a close that cannot be refused (the desktop session ends) and by an exception.
// Closed: the work, held at a known point, is asked to stop, the command that ran it ends on a
// window still alive, and the window goes afterwards (under AddressSanitizer a window freed under
// the work would fail the run). An exception: the program goes on and says what happened.
#include <atomic>
#include <chrono>
#include <thread>
#include <stdexcept>
#include <filesystem>
#include <optional>
#include <vector>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/wxsqlite3.h>

#include "medium/storage_add_thread.h"
#include "medium/storage_database.h"
#include "support/imported_medium.h"
#include "support/modal_dialog.h"
#include "support/screenshot.h"
#include "support/shop_medium.h"
#include "ui/main_window_fixture.h"
#include "ui/progress_bar.h"
#include "ui/long_work.h"
#include "ui/nosnik_dialog.h"
#include "ui/sposob_raportu.h"
#include "ui/worker_hold.h"

namespace fs = std::filesystem;

namespace {

const char kNumber[] = "ABC12345678";

std::vector<int> RegisteredMedia() {
    std::vector<ZDVStorageVolDesc> volumes;
    EXPECT_EQ(ZDVStorage::EnumVolumes(kNumber, volumes, -1), ResultOk);
    std::vector<int> numbers;
    for (const ZDVStorageVolDesc& volume : volumes) numbers.push_back(volume.volumeid);
    return numbers;
}

class LongWorkTest : public MainWindowTest {
protected:
    void TearDown() override {
        ZDVStorageAddThread::SetStageHook(nullptr);
        MainWindowTest::TearDown();
    }

    // The next add's import stops in the middle of its writing until the add is told to stop.
    static void HoldTheAddWhileItWrites(WorkerHold& hold) {
        ZDVStorageAddThread::SetStageHook([&hold, calls = 0](ZDVStorageAddThread::ImportStage stage,
                                                             ZDVStorageAddThread& worker) mutable {
            if (stage == ZDVStorageAddThread::ImportStage::Writing && ++calls == 2) {
                hold.Wait([&worker] { return !worker.KeepGoing(); });
            }
        });
    }

    wxString WriteMedium(const char* name, int mediumNumber, bool closed, int days) {
        ShopMediumOptions options;
        options.uniqueNumber = kNumber;
        options.days = days;
        options.receiptsPerDay = 20;
        options.mediumNumber = mediumNumber;
        options.closed = closed;
        options.firstReport = 1 + 1000 * (mediumNumber - 1);
        const wxString root = Folder() + "/" + name;
        WriteShopMedium(root, options, *keys_);
        return root;
    }

    void WatchFrame() {
        frame->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
            if (event.GetEventObject() == frame) destroyed = true;
            event.Skip();
        });
    }

    // Closes the window as the ending session does once the work is `held` and the progress dialog
    // is on screen; `hold` (if any) is watched until the work has gone on.
    std::function<bool()> CloseWhenHeld(WorkerHold* hold, std::function<bool()> held, const char* picture) {
        return [this, hold, held = std::move(held), picture] {
            if (hold != nullptr && hold->GaveUpOnStep(closed ? "the window was closed, yet the work still waits"
                                                             : "the work waits and the progress dialog never came")) {
                return true;
            }
            if (closed) return false;
            auto* progress = dynamic_cast<wxDialog*>(wxWindow::FindWindowById(kIdProgressBar));
            if (progress == nullptr || !progress->IsShownOnScreen() || !held()) return false;
            SaveScreenshot(picture);
            frame->Close(true);
            closed = true;
            shownBeforeClose = dialogs.shown.size();
            aliveAfterClose = !wxTheApp->IsScheduledForDestruction(frame);
            return true;
        };
    }

    // The command has ended, showing nothing to a user who is no longer there: the window goes at
    // the next quiet moment.
    void ExpectFrameGoes() {
        EXPECT_TRUE(closed) << "the work was not held under the progress dialog";
        EXPECT_TRUE(aliveAfterClose) << "the window was destroyed under the running work";
        for (size_t i = shownBeforeClose; i < dialogs.shown.size(); ++i) {
            ADD_FAILURE() << "shown while the program closes: " << dialogs.shown[i].message;
        }
        EXPECT_TRUE(WaitUntil([this] { return destroyed; })) << "the window did not close after the work";
        if (destroyed) frame = nullptr;
    }

    // The document report of every document, to "raport.pdf".
    void WriteDocumentReport() {
        DocumentListState state;
        state.uniqnum = kNumber;
        int count = 0;
        ASSERT_EQ(ZDVStorage::GetDocumentList(kNumber, {}, {}, false, -1, -1, false, state.rows, count), ResultOk);
        wxArrayInt all;
        for (size_t i = 0; i < state.rows.size(); ++i) all.Add(static_cast<int>(i));
        dialogs.files = {"raport.pdf"};
        AnswerOutput(kIdOutputSaveToFile);
        frame->DoDocumentReport(all, state);
    }
    void OpenWithReportMedium() {
        std::filesystem::copy_file(VARNEX_SOURCE_DIR "/data/luximr.xml", "luximr.xml");
        ASSERT_EQ(ImportMedium(WriteMedium("medium", 1, true, 2)), ResultOk);
        OpenFrame();
    }
    // The medium of the delete tests registered, its node selected.
    void OpenWithMediumSelected() {
        ASSERT_EQ(ImportMedium(WriteMedium("first", 1, true, 2)), ResultOk);
        OpenFrame();
        Tree()->ExpandAll();
        Tree()->SelectItem(Children(Children(Tree()->GetRootItem())[0])[0]);
    }

    bool closed = false;
    size_t shownBeforeClose = 0;
    bool aliveAfterClose = false;
    bool destroyed = false;
};

TEST_F(LongWorkTest, AReportBeingWrittenStopsAndTheWindowClosesAfterIt) {
    OpenWithReportMedium();
    WatchFrame();
    // Held at its first check, reading the window's rows, until it is asked to stop.
    WorkerHold hold;
    std::atomic<bool> first{true};
    const ScopedLongWorkProbe probe([&](const std::atomic<bool>& stopRequested) {
        if (first.exchange(false)) hold.Wait([&stopRequested] { return stopRequested.load(); });
    });
    RepeatedStep close(CloseWhenHeld(&hold, [&hold] { return hold.Reached(); }, "close-during-report"));

    WriteDocumentReport();

    EXPECT_FALSE(fs::exists("raport.pdf"));
    ExpectFrameGoes();
}

TEST_F(LongWorkTest, AnAddStopsItsImportAndTheWindowClosesAfterIt) {
    const wxString medium = WriteMedium("long", 1, false, 365);
    OpenFrame();
    WatchFrame();
    WorkerHold hold;
    HoldTheAddWhileItWrites(hold);
    RepeatedStep close(CloseWhenHeld(&hold, [&hold] { return hold.Reached(); }, "close-during-add"));
    dialogs.files.push_back(medium + "/varnex.dat");
    dialogs.answers.assign({wxYES});

    Click(Find<wxButton>(kIdAddVolume));

    EXPECT_TRUE(RegisteredMedia().empty());
    ExpectFrameGoes();
}

// Medium 1 open with a later medium 2 registered: after a replacement of medium 1 the window asks
// which of them to delete. A close during the replacement stops it, and nobody is there to choose:
// both media stay.
TEST_F(LongWorkTest, AReplacementOfAnOpenEarlierMediumStopsAndEveryMediumStays) {
    ASSERT_EQ(ImportMedium(WriteMedium("first", 1, false, 2)), ResultOk);
    ASSERT_EQ(ImportMedium(WriteMedium("second", 2, true, 2)), ResultOk);
    const wxString longer = WriteMedium("long", 1, false, 365);
    OpenFrame();
    WatchFrame();
    WorkerHold hold;
    HoldTheAddWhileItWrites(hold);
    RepeatedStep close(CloseWhenHeld(&hold, [&hold] { return hold.Reached(); }, "close-during-replacement"));
    dialogs.files.push_back(longer + "/varnex.dat");
    dialogs.answers.assign({wxYES, wxYES});

    Click(Find<wxButton>(kIdAddVolume));

    EXPECT_EQ(RegisteredMedia(), (std::vector<int>{1, 2}));
    ExpectFrameGoes();
}

TEST_F(LongWorkTest, ADeleteWaitingForTheRegisterGivesUpAndTheWindowClosesAfterIt) {
    OpenWithMediumSelected();
    WatchFrame();
    // Another add or delete holds the register: the delete waits under the progress dialog.
    wxSQLite3Database other;
    other.Open(RegisterFilePath());
    other.Begin(WXSQLITE_TRANSACTION_IMMEDIATE);
    RepeatedStep close(CloseWhenHeld(nullptr, [] { return true; }, "close-during-delete"));
    dialogs.answers.assign({wxYES});

    Click(Find<wxButton>(kIdDeleteVolume));

    other.Rollback();
    EXPECT_EQ(RegisteredMedia(), std::vector<int>{1});
    ExpectFrameGoes();
}

// Another program adds a medium while a report reads the listed rows, and the window is activated
// meanwhile: the register is followed once the report has ended, never under it.
TEST_F(LongWorkTest, AnActivationDuringAReportLeavesTheRowsItReads) {
    OpenWithReportMedium();
    const wxString second = WriteMedium("second", 2, false, 2);
    Tree()->SelectItem(Children(Tree()->GetRootItem())[0]);
    ShowPage(kIdDocumentsPage);
    Press(kIdDocumentsFilter);
    auto* list = Find<wxListCtrl>(kIdDocumentsList);
    const int listed = list->GetItemCount();
    ASSERT_GT(listed, 0);
    std::vector<long> all;
    for (long row = 0; row < listed; ++row) all.push_back(row);
    Select(list, all);

    std::atomic<bool> first{true}, eventsSeen{false};
    int imported = -1;
    const ScopedLongWorkProbe probe([&](const std::atomic<bool>&) {
        if (!first.exchange(false)) return;
        imported = ImportMedium(second);
        wxQueueEvent(frame, new wxActivateEvent(wxEVT_ACTIVATE, true));
        // Seen once the calls the activation queued have run too.
        frame->CallAfter([&] { frame->CallAfter([&] { eventsSeen = true; }); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!eventsSeen && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    dialogs.files = {"raport.pdf"};
    AnswerOutput(kIdOutputSaveToFile);
    Press(kIdDocumentsReport);

    EXPECT_EQ(imported, ResultOk);
    EXPECT_TRUE(eventsSeen);
    EXPECT_TRUE(fs::exists("raport.pdf"));
    EXPECT_EQ(list->GetItemCount(), listed) << "the rows were emptied under the report";
    // The next command follows the register: medium 2 shows.
    Press(kIdDocumentsFilter);
    EXPECT_EQ(Children(Children(Tree()->GetRootItem())[0]).size(), 2u);
}

// A close that cannot be refused while "Sprawdź nośnik" waits for an answer: the dialog ends as
// if cancelled, nothing further is asked, and the window closes once the command has ended.
TEST_F(LongWorkTest, ACloseWhileAMediumIsLookedForEndsTheQuestionAndTheWindowCloses) {
    OpenWithReportMedium();
    WatchFrame();
    Tree()->SelectItem(Children(Tree()->GetRootItem())[0]);
    ShowPage(kIdDocumentsPage);
    Press(kIdDocumentsFilter);
    auto* list = Find<wxListCtrl>(kIdDocumentsList);
    ASSERT_GT(list->GetItemCount(), 0);
    ASSERT_TRUE(wxRenameFile(Folder() + "/medium", Folder() + "/moved"));
    bool cancelledByTest = false;
    std::chrono::steady_clock::time_point closedAt;
    RepeatedStep close([&] {
        wxWindow* dialog = wxWindow::FindWindowById(kIdNosnikDialog);
        const bool open = dialog != nullptr && dialog->IsShownOnScreen();
        if (!closed) {
            if (!open) return false;
            SaveScreenshot("close-during-medium-question");
            frame->Close(true);
            closed = true;
            shownBeforeClose = dialogs.shown.size();
            aliveAfterClose = !wxTheApp->IsScheduledForDestruction(frame);
            closedAt = std::chrono::steady_clock::now();
            return false;
        }
        if (!open) return true;
        if (std::chrono::steady_clock::now() - closedAt < std::chrono::seconds(30)) return false;
        Click(wxWindow::FindWindowById(kIdNosnikCancel, dialog));  // nobody ended it: the test does
        cancelledByTest = true;
        return true;
    });
    wxListEvent open(wxEVT_LIST_ITEM_ACTIVATED, kIdDocumentsList);
    open.m_itemIndex = 0;
    open.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(open);

    EXPECT_TRUE(closed) << "\"Sprawdź nośnik\" never came";
    EXPECT_FALSE(cancelledByTest) << "\"Sprawdź nośnik\" waited for a person after the close";
    ExpectFrameGoes();
}

// The work throws (a full disk, memory gone): the user is told, the window takes commands again
// and nothing of the work is kept.
TEST_F(LongWorkTest, AnExceptionInsideEachKindOfWorkIsToldAndTheProgramGoesOn) {
    const ScopedLongWorkProbe failing([](const std::atomic<bool>&) { throw std::runtime_error("brak miejsca"); });
    OpenWithReportMedium();
    WriteDocumentReport();
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().message, wxString::FromUTF8("Raport przerwany z powodu błędu: brak miejsca"));
    EXPECT_FALSE(fs::exists("raport.pdf"));
    EXPECT_TRUE(frame->IsEnabled());

    // An add: the import is cancelled, the error names the exception.
    const wxString second = WriteMedium("second", 2, false, 30);
    dialogs.files.push_back(second + "/varnex.dat");
    dialogs.answers.assign({wxYES});
    Click(Find<wxButton>(kIdAddVolume));
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().message,
              wxString::FromUTF8("Dodawanie nośnika zakończyło się niepowodzeniem. Opis:\nOperacja przerwana "
                                 "wyjątkiem: brak miejsca\n"));
    EXPECT_EQ(RegisteredMedia(), std::vector<int>{1});
    EXPECT_TRUE(frame->IsEnabled());

    // A delete waiting for the register another process holds.
    Tree()->ExpandAll();
    Tree()->SelectItem(Children(Children(Tree()->GetRootItem())[0])[0]);
    wxSQLite3Database other;
    other.Open(RegisterFilePath());
    other.Begin(WXSQLITE_TRANSACTION_IMMEDIATE);
    dialogs.answers.assign({wxYES});
    Click(Find<wxButton>(kIdDeleteVolume));
    other.Rollback();
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().message, wxString::FromUTF8("Operacja zakończona niepowodzeniem."));
    EXPECT_EQ(RegisteredMedia(), std::vector<int>{1});
    EXPECT_TRUE(frame->IsEnabled());
}

}  // namespace
