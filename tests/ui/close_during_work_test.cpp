// A close that cannot be refused (the desktop session ends) while each kind of long work runs: a
// report being written, an add's import, a delete waiting for the register. The work is held at a
// known point when the window is closed; it is asked to stop, the command that ran it ends on a
// window still alive, and the window goes afterwards. Under AddressSanitizer a window freed under
// the work would fail the run.
#include <atomic>
#include <filesystem>
#include <optional>
#include <vector>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "medium/storage_add_thread.h"
#include "medium/storage_database.h"
#include "support/modal_dialog.h"
#include "support/screenshot.h"
#include "support/shop_medium.h"
#include "ui/main_window_fixture.h"
#include "ui/progress_bar.h"
#include "ui/report_work.h"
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

class CloseDuringWorkTest : public MainWindowTest {
protected:
    void TearDown() override {
        ZDVStorageAddThread::SetStageHook(nullptr);
        MainWindowTest::TearDown();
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
            aliveAfterClose = !wxTheApp->IsScheduledForDestruction(frame);
            return true;
        };
    }

    // The command has ended: the window goes at the next quiet moment.
    void ExpectFrameGoes() {
        EXPECT_TRUE(closed) << "the work was not held under the progress dialog";
        EXPECT_TRUE(aliveAfterClose) << "the window was destroyed under the running work";
        EXPECT_TRUE(WaitUntil([this] { return destroyed; })) << "the window did not close after the work";
        if (destroyed) frame = nullptr;
    }

    bool closed = false;
    bool aliveAfterClose = false;
    bool destroyed = false;
};

TEST_F(CloseDuringWorkTest, AReportBeingWrittenStopsAndTheWindowClosesAfterIt) {
    std::filesystem::copy_file(VARNEX_SOURCE_DIR "/data/luximr.xml", "luximr.xml");
    ASSERT_EQ(ImportMedium(WriteMedium("medium", 1, true, 2)), ResultOk);
    OpenFrame();
    WatchFrame();
    DocumentListState state;
    state.uniqnum = kNumber;
    int count = 0;
    ASSERT_EQ(ZDVStorage::GetDocumentList(kNumber, {}, {}, false, -1, -1, false, state.rows, count), ResultOk);
    wxArrayInt all;
    for (size_t i = 0; i < state.rows.size(); ++i) all.Add(static_cast<int>(i));

    // Held at its first check, reading the window's rows, until it is asked to stop.
    WorkerHold hold;
    std::atomic<bool> first{true};
    const ScopedReportWorkProbe probe([&](const std::atomic<bool>& stopRequested) {
        if (first.exchange(false)) hold.Wait([&stopRequested] { return stopRequested.load(); });
    });
    dialogs.files = {"raport.pdf"};
    AnswerOutput(kIdOutputSaveToFile);
    RepeatedStep close(CloseWhenHeld(&hold, [&hold] { return hold.Reached(); }, "close-during-report"));

    frame->DoDocumentReport(all, state);

    EXPECT_FALSE(fs::exists("raport.pdf"));
    ExpectFrameGoes();
}

TEST_F(CloseDuringWorkTest, AnAddStopsItsImportAndTheWindowClosesAfterIt) {
    const wxString medium = WriteMedium("long", 1, false, 365);
    OpenFrame();
    WatchFrame();
    WorkerHold hold;
    ZDVStorageAddThread::SetStageHook([&hold, calls = 0](ZDVStorageAddThread::ImportStage stage,
                                                         ZDVStorageAddThread& worker) mutable {
        if (stage == ZDVStorageAddThread::ImportStage::Writing && ++calls == 2) {
            hold.Wait([&worker] { return worker.CancelRequested(); });
        }
    });
    RepeatedStep close(CloseWhenHeld(&hold, [&hold] { return hold.Reached(); }, "close-during-add"));
    dialogs.files.push_back(medium + "/varnex.dat");
    dialogs.answers.assign({wxYES});

    Click(Find<wxButton>(kIdAddVolume));

    EXPECT_TRUE(RegisteredMedia().empty());
    ExpectFrameGoes();
}

TEST_F(CloseDuringWorkTest, ADeleteWaitingForTheRegisterGivesUpAndTheWindowClosesAfterIt) {
    ASSERT_EQ(ImportMedium(WriteMedium("first", 1, true, 2)), ResultOk);
    OpenFrame();
    WatchFrame();
    Tree()->ExpandAll();
    Tree()->SelectItem(Children(Children(Tree()->GetRootItem())[0])[0]);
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

}  // namespace
