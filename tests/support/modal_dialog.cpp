// Modal-dialog driving for GUI tests.
#include "support/modal_dialog.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/stopwatch.h>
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

wxDialog* ShownModalDialog() {
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog != nullptr && dialog->IsModal() && dialog->IsShownOnScreen()) return dialog;
    }
    return nullptr;
}

}  // namespace

void OnNextModalDialog(const std::function<void(wxDialog&)>& steps) {
    wxTheApp->CallAfter([steps] {
        wxDialog* dialog = nullptr;
        if (!WaitUntil([&dialog] { return (dialog = ShownModalDialog()) != nullptr; })) return;
        steps(*dialog);
        if (dialog->IsModal()) dialog->EndModal(kModalLeftOpen);
    });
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
