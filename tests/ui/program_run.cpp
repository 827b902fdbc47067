// ProgramRun: the program started as a ChildProcess, xdotool for finding windows and pressing keys,
// ImageMagick's import for screenshots.
#include "ui/program_run.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "support/modal_dialog.h"
#include "ui/x11_screen.h"

// The test's own environment, which EnvironmentOf copies for the program before it applies the
// launch's changes.
extern char** environ;

namespace {

// Runs a shell command and returns its standard output.
std::string Capture(const std::string& command) {
    std::string out;
    // A command that cannot be started gives an empty string; stderr is not read, so callers
    // append 2>/dev/null, and the command's exit status from pclose is ignored.
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[512];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
}

// Splits on '\n' and drops empty lines, so "12\n\n34" gives {"12", "34"}; a last line without '\n'
// is still kept.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

namespace {

// The test's own environment with `launch`'s changes.
std::vector<std::string> EnvironmentOf(const ProgramLaunch& launch) {
    // The sanitizers' leak report would replace the exit code with its own.
    std::vector<std::string> changes{"ASAN_OPTIONS=detect_leaks=0"};
    changes.insert(changes.end(), launch.environment.begin(), launch.environment.end());
    // The name is the text before the first '=', or the whole entry when it has none, so "LANG"
    // and "LANG=pl_PL.UTF-8" both name LANG.
    const auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> envText;
    // Inherited entries whose name any change mentions are dropped, whether that change sets or
    // removes the variable.
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        bool changed = false;
        for (const std::string& change : changes) changed = changed || nameOf(change) == nameOf(entry);
        if (!changed) envText.push_back(entry);
    }
    // Only "NAME=VALUE" changes are added back; a bare "NAME" has already done its work by
    // removing the inherited entry.
    for (const std::string& change : changes) {
        if (change.find('=') != std::string::npos) envText.push_back(change);
    }
    return envText;
}

}  // namespace

// An empty executable falls back to the built program, whose path is the build folder's string
// literal joined at compile time.
ProgramRun::ProgramRun(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                       const ProgramLaunch& launch)
    : m_process(launch.executable.empty() ? VARNEX_BINARY_DIR "/varnex_archiwum" : launch.executable, arguments,
                folder, EnvironmentOf(launch)) {}

std::vector<std::string> ProgramRun::VisibleWindowTitles() {
    std::vector<std::string> titles;
    // The name pattern "." matches any window with a non-empty title; each id is then asked for
    // its title separately.
    for (const std::string& id : Lines(Capture("xdotool search --onlyvisible --all --pid " + std::to_string(m_process.Pid()) +
                                               " --name . 2>/dev/null"))) {
        for (const std::string& title : Lines(Capture("xdotool getwindowname " + id + " 2>/dev/null"))) {
            titles.push_back(title);
        }
    }
    return titles;
}

std::optional<XWindowId> ProgramRun::WaitForWindow(const std::string& title, int timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    // Polls every 200 ms and stops early once the process has ended, so a program that crashed
    // does not cost the whole timeout.
    while (std::chrono::steady_clock::now() < deadline) {
        if (const std::optional<XWindowId> window = FindVisibleWindow(m_process.Pid(), title)) return window;
        if (m_process.Ended()) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return std::nullopt;
}

std::optional<XWindowId> FindVisibleWindow(pid_t pid, const std::string& title) {
    for (const std::string& id :
         Lines(Capture("xdotool search --onlyvisible --all --pid " + std::to_string(pid) + " --name . 2>/dev/null"))) {
        const std::vector<std::string> name = Lines(Capture("xdotool getwindowname " + id + " 2>/dev/null"));
        // Only a single-line title equal to `title` counts, unlike xdotool's own pattern match,
        // which would also accept part of a title.
        if (name.size() == 1 && name[0] == title) return std::stoul(id);
    }
    return std::nullopt;
}

std::optional<XWindowId> WaitForOwnWindow(const std::string& title) {
    std::optional<XWindowId> window;
    // The predicate stores each search result, so the window last found is the one returned once
    // WaitUntil stops.
    WaitUntil([&] { return (window = FindVisibleWindow(getpid(), title)).has_value(); });
    return window;
}

bool FocusWindow(XWindowId window) {
    // --sync makes xdotool wait until the focus has actually moved; true only when xdotool exits
    // with 0.
    return std::system(("xdotool windowfocus --sync " + std::to_string(window)).c_str()) == 0;
}

bool PressKey(XWindowId window, const std::string& key) {
    // --clearmodifiers releases any held Shift or Ctrl for the key, so "Return" is not sent as a
    // modified key.
    return std::system(("xdotool windowfocus --sync " + std::to_string(window) + " key --clearmodifiers " + key)
                           .c_str()) == 0;
}

bool TypeText(XWindowId window, const std::string& text) {
    std::string quoted;
    // Each ' becomes '\'' (close the quote, an escaped quote, reopen), so it's is passed as
    // 'it'\''s' inside the single quotes below.
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return std::system(("xdotool windowfocus --sync " + std::to_string(window) + " type --clearmodifiers --delay 20 '" +
                        quoted + "'")
                           .c_str()) == 0;
}

bool Click(XWindowId window, int x, int y) {
    return std::system(("xdotool mousemove --sync --window " + std::to_string(window) + " " + std::to_string(x) + " " +
                        std::to_string(y) + " click 1")
                           .c_str()) == 0;
}

std::string WindowSize(XWindowId window) {
    for (const std::string& line : Lines(Capture("xdotool getwindowgeometry " + std::to_string(window)))) {
        // A line such as "  Geometry: 800x600" gives "800x600": the 10 characters of "Geometry: "
        // are skipped.
        const size_t at = line.find("Geometry: ");
        if (at != std::string::npos) return line.substr(at + 10);
    }
    return std::string();
}

bool SaveScreenshot(XWindowId window, const std::filesystem::path& file) {
    // A window mapped is not a window drawn: under load its program may draw it seconds later.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool drawn = false;
    // Polls every 50 ms; the picture is taken even when the deadline passes, but the result is
    // then false.
    while (!(drawn = ShowsMoreThanOneColour(ReadScreenArea(WindowScreenRect(window)))) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The screenshots folder is created first, since import does not create it.
    std::filesystem::create_directories(file.parent_path());
    return std::system(("import -window " + std::to_string(window) + " '" + file.string() + "'").c_str()) == 0 &&
           drawn;
}

std::filesystem::path ScreenshotFile(const std::string& name) {
    return std::filesystem::path(VARNEX_BINARY_DIR) / "screenshots" / (name + ".png");
}

std::optional<int> CloseAnsweringYes(ProgramRun& program, XWindowId window) {
    // A close request that could not be sent gives nullopt without a test failure.
    if (!RequestWindowClose(window)) return std::nullopt;
    const std::optional<XWindowId> question = program.WaitForWindow("Pytanie");
    if (!question) {
        ADD_FAILURE() << "no closing question";
        return std::nullopt;
    }
    // Return picks the question's default button; the exit code is then waited for with
    // WaitForExit's default timeout.
    EXPECT_TRUE(PressKey(*question, "Return"));
    return program.WaitForExit();
}
