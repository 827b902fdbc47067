#pragma once
// The native GTK dialogs of the toolkit as a user meets them: a dialog is found on screen by its
// title, read through GTK itself (looked up in the libraries the toolkit has loaded: GTK's
// development headers are not among the project's packages) and answered with real key presses
// (xdotool) from a timer that fires inside the dialog's own loop.

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <wx/timer.h>

#include "support/toolkit_drawing.h"
#include "ui/program_run.h"

// GtkResponseType values of the dialogs' buttons.
constexpr int kGtkResponseAccept = -3;
constexpr int kGtkResponseCancel = -6;
constexpr int kGtkResponseYes = -8;
constexpr int kGtkResponseNo = -9;

// The text of the dialog's button for `response` as GTK shows it (a stock button's text is GTK's
// translation); empty when the dialog has no such button.
std::string ButtonText(void* dialog, int response);

// Runs `answer` once the native dialog titled `title` is on screen and drawn (a frame that drew it has
// reached the X server: a picture taken in `answer` shows the dialog), from a timer that fires inside
// the dialog's loop; `answer` gets the GTK dialog and its X window and must close the dialog.
class OnNativeDialog {
public:
    OnNativeDialog(const std::string& title, std::function<void(void* dialog, XWindowId window)> answer)
        : m_title(title), m_answer(std::move(answer)) {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Poll(); });
        m_timer.StartOnce(kPollMilliseconds);
    }
    ~OnNativeDialog() {
        m_timer.Stop();
        EXPECT_TRUE(m_answered) << "no dialog \"" << m_title << "\"";
    }

private:
    static constexpr int kPollMilliseconds = 100;

    void Poll();
    // Hands the dialog to `answer` once it is drawn; false while it is not.
    bool AnswerOnceDrawn();

    std::string m_title;
    std::function<void(void*, XWindowId)> m_answer;
    wxTimer m_timer;
    std::optional<DrawnWatch> m_drawn;  // of the dialog found
    XWindowId m_window = 0;
    bool m_answered = false;
};
