#pragma once
// The window tests' step over the progress dialog under which storage work waits (another add or
// delete holding the register): "Przerwij" pressed once the dialog is on screen.

#include <functional>
#include <string>
#include <utility>

#include <wx/dialog.h>

#include "support/modal_dialog.h"
#include "support/screenshot.h"
#include "ui/progress_bar.h"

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
