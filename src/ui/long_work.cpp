// The worker thread of long work and the main thread's loop beside it: the loop waits for the work in
// short steps, runs the calls the work hands over, repaints the windows between steps and shows
// the progress dialog once the work has taken half a second.
#include "ui/long_work.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

#include "ui/running_work.h"
#include "ui/zdv_progress_bar.h"
#include "utils/joining_thread.h"

namespace {

using Clock = std::chrono::steady_clock;

// How long work runs before the progress dialog shows, and how often the windows are repainted
// meanwhile.
constexpr auto kProgressDelay = std::chrono::milliseconds(500);
constexpr auto kRepaintInterval = std::chrono::milliseconds(40);

LongWorkProbe& InstalledProbe() {
    static LongWorkProbe probe;
    return probe;
}

// The host the work sees on its thread. A call that involves the user waits until the main thread
// has run it through the window's host; KeepGoing reads the flag "Przerwij" sets.
class WorkerHost : public ReportHost {
public:
    WorkerHost(ReportHost& host, LongWorkProbe probe) : m_host(host), m_probe(std::move(probe)) {}

    void ShowMessage(const wxString& message, const wxString& caption, long style) override {
        OnMainThread([&] { m_host.ShowMessage(message, caption, style); });
    }
    bool AskYesNo(const wxString& question) override {
        bool yes = false;
        OnMainThread([&] { yes = m_host.AskYesNo(question); });
        return yes;
    }
    bool LocateVolume(const wxString& uniqnum, int volumeid, wxString& mediumFolder) override {
        bool located = false;
        OnMainThread([&] { located = m_host.LocateVolume(uniqnum, volumeid, mediumFolder); });
        return located;
    }
    bool KeepGoing() override {
        if (m_probe) m_probe(m_stop);
        return !m_stop.load();
    }
    void ShowProgress(const ReportProgress& progress) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_progress = progress;
    }

    // Worker side: the work has ended, with the exception it threw (or none).
    void Finish(std::exception_ptr error) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finished = true;
            m_error = std::move(error);
        }
        m_changed.notify_all();
    }

    // Main side.
    enum class Wake { Call, Finished, Timeout };
    // Waits at most `timeout` for a call of the work or its end.
    Wake Wait(Clock::duration timeout) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait_for(lock, timeout, [this] { return m_call != nullptr || m_finished; });
        if (m_call != nullptr) return Wake::Call;
        return m_finished ? Wake::Finished : Wake::Timeout;
    }
    // Runs the call the work is waiting for, then lets the work go on. A call that throws asks the
    // work to stop; its exception is kept for the end.
    void RunCall() {
        const std::function<void()>* call = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            call = m_call;
        }
        try {
            (*call)();
        } catch (...) {
            if (!m_callError) m_callError = std::current_exception();
            RequestStop();
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_call = nullptr;
        }
        m_changed.notify_all();
    }
    void RequestStop() { m_stop.store(true); }
    bool StopRequested() const { return m_stop.load(); }
    // The main thread left without waiting for the work (an exception): stops the work, and a
    // call it hands over from now on returns without running, as if the user had said no.
    void Abandon() {
        RequestStop();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_abandoned = true;
        }
        m_changed.notify_all();
    }
    // The latest progress the work told of; none yet: empty.
    wxString ProgressText() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_progress ? ReportProgressText(*m_progress) : wxString();
    }
    // After Wait answered Finished: what the work or a call it handed over threw, the first of them.
    std::exception_ptr Error() const { return m_callError ? m_callError : m_error; }

private:
    void OnMainThread(const std::function<void()>& call) {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_abandoned) return;
        m_call = &call;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_call == nullptr || m_abandoned; });
        m_call = nullptr;
    }

    ReportHost& m_host;
    const LongWorkProbe m_probe;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    const std::function<void()>* m_call = nullptr;  // the call the work waits for; guarded by m_mutex
    bool m_finished = false;                        // guarded by m_mutex
    bool m_abandoned = false;                       // guarded by m_mutex
    std::exception_ptr m_error;                     // guarded by m_mutex until m_finished
    std::exception_ptr m_callError;                 // main thread only
    std::optional<ReportProgress> m_progress;       // guarded by m_mutex
};

// Lets the toolkit repaint the windows without taking a click or a key: those wait until the work
// has ended or the progress dialog is up.
void Repaint() {
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    std::unique_ptr<wxEventLoopBase> temporary;
    if (loop == nullptr) {  // no loop runs yet (a test calls the report directly)
        temporary.reset(wxTheApp->GetTraits()->CreateEventLoop());
        loop = temporary.get();
    }
    loop->YieldFor(wxEVT_CATEGORY_UI);
}

// "Wykonywanie..." while it is open, with every other window disabled.
class ProgressShown {
public:
    explicit ProgressShown(wxWindow* parent) : m_parent(parent) {}
    ~ProgressShown() { Close(); }

    bool IsOpen() const { return m_dialog != nullptr; }
    void Open() {
        m_dialog = new ZDVProgressBar(m_parent);
        m_disabler.emplace(m_dialog);
        m_dialog->Show();
    }
    void Close() {
        if (m_dialog == nullptr) return;
        m_dialog->Hide();
        m_dialog->Destroy();
        m_dialog = nullptr;
        m_disabler.reset();
    }
    void Pulse(const wxString& count) {
        m_dialog->SetCountText(count);
        m_dialog->Pulse();
    }
    bool AbortRequested() const { return m_dialog->AbortRequested(); }

private:
    wxWindow* m_parent;
    ZDVProgressBar* m_dialog = nullptr;
    std::optional<wxWindowDisabler> m_disabler;
};

}  // namespace

bool RunLongWork(wxWindow* parent, ReportHost& host, const std::function<void(ReportHost& workHost)>& work) {
    WorkerHost workerHost(host, InstalledProbe());
    const RunningWork running([&workerHost] { workerHost.RequestStop(); });
    const wxBusyCursor busy;
    ProgressShown progress(parent);
    JoiningThread worker(
        [&] {
            std::exception_ptr error;
            try {
                work(workerHost);
            } catch (...) {
                error = std::current_exception();
            }
            workerHost.Finish(error);
        },
        [&workerHost] { workerHost.Abandon(); });
    Clock::time_point quietSince = Clock::now();
    for (;;) {
        const WorkerHost::Wake wake = workerHost.Wait(kRepaintInterval);
        if (wake == WorkerHost::Wake::Finished) break;
        if (wake == WorkerHost::Wake::Call) {
            progress.Close();
            workerHost.RunCall();
            quietSince = Clock::now();
            continue;
        }
        if (!progress.IsOpen() && Clock::now() - quietSince >= kProgressDelay) progress.Open();
        if (progress.IsOpen()) {
            progress.Pulse(workerHost.ProgressText());
            wxTheApp->Yield(true);  // every window but the dialog is disabled
            if (progress.AbortRequested()) workerHost.RequestStop();
        } else {
            Repaint();
        }
    }
    worker.Join();
    progress.Close();
    if (workerHost.Error()) std::rethrow_exception(workerHost.Error());
    return !workerHost.StopRequested();
}

ScopedLongWorkProbe::ScopedLongWorkProbe(LongWorkProbe probe)
    : m_previous(std::exchange(InstalledProbe(), std::move(probe))) {}

ScopedLongWorkProbe::~ScopedLongWorkProbe() { InstalledProbe() = std::move(m_previous); }
