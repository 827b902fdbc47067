// WaitUnderProgress and RunUnderProgress: storage work waited for under ZDVProgressBar.
#include "ui/wait_under_progress.h"

#include <atomic>
#include <exception>

#include <wx/app.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "medium/result_code.h"
#include "medium/storage_warning.h"
#include "ui/running_work.h"
#include "ui/user_dialogs.h"
#include "ui/zdv_progress_bar.h"
#include "utils/joining_thread.h"

namespace {

// How often the window looks at the work and the progress dialog: often enough for a smooth gauge
// and an abort that takes effect at once.
constexpr int kPollMilliseconds = 50;

}  // namespace

void WaitUnderProgress(wxWindow* owner, const std::function<bool()>& running, const std::function<void()>& abort) {
    bool aborted = false;
    const RunningWork work([&] {
        if (!aborted) abort();
        aborted = true;
    });
    owner->Disable();
    wxBusyCursor busy;
    auto* progress = new ZDVProgressBar(owner);
    progress->Show();
    progress->Pulse();
    wxTheApp->Yield(true);
    // The dialog stays, its gauge moving, until the work has ended, also after "Przerwij": the
    // work stops within moments, and the user sees that something is still going on until then.
    while (running()) {
        if (!aborted && progress->AbortRequested()) {
            abort();
            aborted = true;
        }
        wxMilliSleep(kPollMilliseconds);
        progress->Pulse();
        wxTheApp->Yield(true);
    }
    progress->Hide();
    progress->Destroy();
    owner->Enable();
}

int RunUnderProgress(wxWindow* owner,
                     const std::function<int(StorageWarningSink&, const std::function<bool()>& cancelled)>& work) {
    // Warnings of the work on its thread, shown once it has ended.
    CollectedStorageWarnings collected;
    int result = ResultOk;
    std::atomic<bool> running{true};
    std::atomic<bool> cancel{false};
    JoiningThread thread(
        [&] {
            try {
                result = work(collected, [&cancel] { return cancel.load(); });
            } catch (const std::exception& e) {
                wxLogWarning("%s",
                             wxString::FromUTF8("Operacja przerwana wyjątkiem: ") + wxString::FromUTF8(e.what()));
                result = ResultCacheNotCleared;
            } catch (...) {
                wxLogWarning("%s", wxString::FromUTF8("Operacja przerwana nieznanym wyjątkiem"));
                result = ResultCacheNotCleared;
            }
            running.store(false);
        },
        [&cancel] { cancel.store(true); });
    WaitUnderProgress(owner, [&] { return running.load(); }, [&cancel] { cancel.store(true); });
    thread.Join();  // the work's exceptions are caught on its thread
    for (const wxString& text : collected.texts) {
        GetUserDialogs().Message(text, wxString::FromUTF8("Ostrzeżenie"), wxOK | wxICON_WARNING, owner);
    }
    return result;
}
