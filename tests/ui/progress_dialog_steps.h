#pragma once
// The window tests' step over the progress dialog under which storage work waits (another add or
// delete holding the register): "Przerwij" pressed once the dialog is on screen.

#include <functional>
#include <string>
#include <utility>

#include <wx/dialog.h>

#include <gtest/gtest.h>

#include "support/modal_dialog.h"
#include "support/screenshot.h"
#include "ui/progress_bar.h"
#include "ui/worker_hold.h"

// A step for RepeatedStep: false until the progress dialog is on screen; then saves the screenshot
// `name`, presses "Przerwij", sets pressed and is done.
inline std::function<bool()> PressPrzerwijOnceShown(bool& pressed, std::string name) {
    return [&pressed, name = std::move(name)] {
        auto* progress = dynamic_cast<wxDialog*>(wxWindow::FindWindowById(kIdProgressBar));
        if (progress == nullptr || !progress->IsShownOnScreen()) return false;
        SaveScreenshot(name);
        Click(wxWindow::FindWindowById(kIdProgressAbort, progress));
        pressed = true;
        return true;
    };
}

// A step for RepeatedStep while `hold` keeps long work (`what`: "the report") at its first check:
// presses "Przerwij" once the progress dialog is on screen over the disabled `frame`, then waits for
// the work to go on; done only when the hold gives up, which fails the test saying which of the two
// never came.
inline std::function<bool()> PressPrzerwijWhileHeld(WorkerHold& hold, bool& pressed, wxWindow* frame,
                                                    const std::string& what) {
    return [&hold, &pressed, frame, what] {
        if (hold.GaveUpOnStep(pressed ? "\"Przerwij\" was pressed, yet " + what + " still waits at its first check"
                                      : what + " waits at its first check and the progress dialog never came")) {
            return true;
        }
        auto* progress = dynamic_cast<wxDialog*>(wxWindow::FindWindowById(kIdProgressBar));
        if (pressed || progress == nullptr || !progress->IsShownOnScreen()) return false;
        EXPECT_FALSE(frame->IsEnabled());
        Click(progress->FindWindow(kIdProgressAbort));
        pressed = true;
        return false;
    };
}
