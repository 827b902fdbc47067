#pragma once
// Driving the program's own modal dialogs in GUI tests: RunModal shows a dialog modally and runs the
// test's steps inside its modal loop once the dialog is on screen; OnNextModalDialog does the same
// for a dialog that the code under test creates and shows; the steps press buttons as a user would
// (Click, PressEscape). A dialog that the steps leave open is ended with kModalLeftOpen, so a
// test never hangs on it. RepeatedStep runs a step inside whatever loop the code under test keeps
// going (a dialog's, a wait under a progress dialog). Main thread only.

#include <functional>

#include <wx/dialog.h>
#include <wx/timer.h>

// The result RunModal returns when the steps did not end the dialog.
constexpr int kModalLeftOpen = -1000;

// Shows `dialog` with ShowModal and returns its result. `steps` run inside the modal loop after the
// dialog is shown on screen (waited for up to 30 seconds).
int RunModal(wxDialog& dialog, const std::function<void()>& steps);

// Runs `steps` on the next modal dialog that code under test opens itself, inside its modal loop
// once it is on screen (waited for up to 30 seconds); call it just before that code. A dialog that
// the steps leave open is ended with kModalLeftOpen. No dialog: the steps do not run. Several calls
// in a row answer the dialogs that follow one another, in order.
void OnNextModalDialog(const std::function<void(wxDialog&)>& steps);

// Processes pending events until `condition` holds or `timeoutSeconds` pass; returns the condition.
bool WaitUntil(const std::function<bool()>& condition, int timeoutSeconds = 30);

// Sends a button click to the button (as a mouse click would), so it reaches the handlers bound on
// the button first, then its parents. Nothing happens for a disabled button, as on screen.
void Click(wxWindow* button);

// Presses Escape in `dialog` (the key reaches the dialog's char hook, as a key press would).
void PressEscape(wxDialog& dialog);

// Runs `step` 10 ms after its last run ended while the code under test keeps the event loop going,
// until it returns true. (A timer that fired every 10 ms would be due again at once after a slow
// step, and a due timer goes before the toolkit's drawing: the windows would never be drawn.)
class RepeatedStep : public wxTimer {
public:
    explicit RepeatedStep(std::function<bool()> step) : m_step(std::move(step)) { StartOnce(10); }
    // Runs the step again once it has returned true, for the next event of the same kind. (wxTimer's
    // own Start would make it fire every 10 ms again, even after it returned true.)
    void Restart() { StartOnce(10); }
    void Notify() override {
        if (!m_step()) StartOnce(10);
    }

private:
    std::function<bool()> m_step;
};
