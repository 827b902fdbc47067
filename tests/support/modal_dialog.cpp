// Modal-dialog driving for GUI tests.
#include "support/modal_dialog.h"

#include <deque>
#include <set>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

int RunModal(wxDialog& dialog, const std::function<void()>& steps) {
    dialog.CallAfter([&dialog, steps] {
        WaitUntil([&dialog] { return dialog.IsShownOnScreen(); });
        steps();
        if (dialog.IsModal()) dialog.EndModal(kModalLeftOpen);
    });
    return dialog.ShowModal();
}

namespace {

constexpr long kWaitMilliseconds = 30000;  // for a dialog to appear

// The steps given to OnNextModalDialog, served in order by one timer. A timer looks for the dialogs:
// a pending event that waited for one would run while the dialog is being shown, before its modal
// loop starts, and hold the showing back until it gave up.
struct PendingAnswers {
    PendingAnswers() { timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Serve(); }); }

    void Serve();

    std::deque<std::function<void(wxDialog&)>> steps;
    std::set<wxDialog*> answering;  // dialogs whose steps run now (they may open further dialogs)
    wxStopWatch clock;              // since the first steps began to wait
    wxTimer timer;
};

// Made on first use and kept to the end: a timer must not outlive the toolkit.
PendingAnswers& Answers() {
    static PendingAnswers* answers = new PendingAnswers;
    return *answers;
}

// The modal dialog shown last that no steps are running on; null when there is none.
wxDialog* UnansweredModalDialog(const std::set<wxDialog*>& answering) {
    wxDialog* found = nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog != nullptr && dialog->IsModal() && dialog->IsShownOnScreen() && answering.count(dialog) == 0)
            found = dialog;
    }
    return found;
}

void PendingAnswers::Serve() {
    if (steps.empty()) {
        timer.Stop();
        return;
    }
    wxDialog* dialog = UnansweredModalDialog(answering);
    if (dialog == nullptr) {
        if (clock.Time() > kWaitMilliseconds) {
            steps.pop_front();  // no dialog came: these steps do not run
            clock.Start();
        }
        return;
    }
    const std::function<void(wxDialog&)> run = std::move(steps.front());
    steps.pop_front();
    clock.Start();
    answering.insert(dialog);
    run(*dialog);
    answering.erase(dialog);
    if (dialog->IsModal()) dialog->EndModal(kModalLeftOpen);
}

}  // namespace

void OnNextModalDialog(const std::function<void(wxDialog&)>& steps) {
    Answers().steps.push_back(steps);
    if (Answers().steps.size() == 1) Answers().clock.Start();
    if (!Answers().timer.IsRunning()) Answers().timer.Start(10);
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutSeconds) {
    wxStopWatch clock;
    while (!condition()) {
        if (clock.Time() > timeoutSeconds * 1000L) return false;
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxMilliSleep(5);
    }
    return true;
}

void Click(wxWindow* button) {
    if (!button->IsEnabled()) return;
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

void PressEscape(wxDialog& dialog) {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(key);
}
