#pragma once
// ProgramRun: the built program (varnex_archiwum) started in a folder of the test's choice on the
// test's X display, and the few window operations the out-of-process tests need: finding its windows by
// title (xdotool), pressing a key or clicking in one, asking one to close as a window manager would
// (WM_DELETE_WINDOW), taking a screenshot, waiting for the exit code, and closing the program as a
// user does.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/child_process.h"

using XWindowId = unsigned long;

// Which program a ProgramRun starts and the environment it gets on top of the test's own.
struct ProgramLaunch {
    std::string executable;                // empty: the built program, <build folder>/varnex_archiwum
    std::vector<std::string> environment;  // "NAME=VALUE" sets a variable, "NAME" alone removes it
};

class ProgramRun {
public:
    // Starts the program with `folder` as its current folder and `arguments` after its name.
    explicit ProgramRun(const std::filesystem::path& folder, const std::vector<std::string>& arguments = {},
                        const ProgramLaunch& launch = {});

    // The first visible window of the program whose whole title is `title`; nullopt when none appears
    // within `timeoutSeconds` or the program ends first.
    std::optional<XWindowId> WaitForWindow(const std::string& title, int timeoutSeconds = 180);
    // The titles of the program's visible windows.
    std::vector<std::string> VisibleWindowTitles();
    // The exit code; nullopt when the program does not end within `timeoutSeconds` or ends by a signal.
    std::optional<int> WaitForExit(int timeoutSeconds = 60) { return m_process.WaitForExit(timeoutSeconds); }
    // Sends the program `signal`, as the session's end or kill(1) does.
    void Signal(int signal) { m_process.Signal(signal); }
    // The program's process (killed when the ProgramRun goes).
    ChildProcess& Process() { return m_process; }

private:
    ChildProcess m_process;
};

// The first visible window of process `pid` whose whole title is `title`; nullopt when there is none.
std::optional<XWindowId> FindVisibleWindow(pid_t pid, const std::string& title);
// The first visible window of this test process whose whole title is `title`, waited for while the
// toolkit runs (up to 30 seconds); nullopt when none appears.
std::optional<XWindowId> WaitForOwnWindow(const std::string& title);
// Gives the window the keyboard focus.
bool FocusWindow(XWindowId window);
// Gives the window the keyboard focus and presses `key` (an xdotool key name such as "Return").
bool PressKey(XWindowId window, const std::string& key);
// Gives the window the keyboard focus and types `text` as key presses.
bool TypeText(XWindowId window, const std::string& text);
// Clicks the left mouse button at (x, y) inside the window.
bool Click(XWindowId window, int x, int y);
// The window's size in pixels, as "<width>x<height>".
std::string WindowSize(XWindowId window);
// Saves a picture of the window as a PNG file once its program has drawn it (it shows more than one
// colour; waited for up to a minute). False when no picture was made or the window stayed undrawn.
bool SaveScreenshot(XWindowId window, const std::filesystem::path& file);
// The file of the screenshot `name`: <build folder>/screenshots/<name>.png.
std::filesystem::path ScreenshotFile(const std::string& name);
// Sends the window the close request of a window manager (WM_PROTOCOLS / WM_DELETE_WINDOW).
bool RequestWindowClose(XWindowId window);
// Asks the main window to close as a window manager does and answers the closing question with
// Enter (its default button is "Tak"); the exit code, nullopt (with a test failure when the question
// did not come) when the program did not end.
std::optional<int> CloseAnsweringYes(ProgramRun& program, XWindowId window);
