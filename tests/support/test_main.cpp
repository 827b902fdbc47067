// The main() of every test binary: the program's locale and toolkit texts, an initialised wxWidgets (console, or a GUI
// application when VARNEX_TEST_GUI is set) and an assert handler that turns a wx assert into a test
// failure, so that no assert dialog can ever block a run under Xvfb.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include "support/screenshot.h"
#include "utils/program_locale.h"

namespace {

void FailOnWxAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                    const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wx assert in " << func.utf8_str().data() << ": " << cond.utf8_str().data() << " "
        << msg.utf8_str().data();
}

#ifdef VARNEX_TEST_GUI
// Saves a picture of the whole test display when a GUI test fails, as
// <build folder>/screenshots/<suite>.<test>.png (ImageMagick's import).
class ScreenshotOnFailure : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& info) override {
        if (!info.result()->Failed()) return;
        std::string name = std::string(info.test_suite_name()) + "." + info.name();
        if (!SaveScreenshot(name)) fprintf(stderr, "no screenshot of the failed test %s\n", name.c_str());
    }
};
#endif

}  // namespace

#ifdef VARNEX_TEST_GUI
// GTK, GLib and D-Bus keep allocations until exit that LeakSanitizer reports; GUI binaries skip
// the leak check in every run, including ctest's test discovery, which sets no ASAN_OPTIONS.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
#endif

// Stack traces for undefined behaviour; the build already stops at the first report.
extern "C" const char* __ubsan_default_options() {
#ifdef VARNEX_TEST_GUI
    return "print_stacktrace=1:halt_on_error=1:suppressions=" VARNEX_SOURCE_DIR "/tests/support/ubsan-gui.supp";
#else
    return "print_stacktrace=1:halt_on_error=1";
#endif
}

// fontconfig leaves part of its parsed configuration unreachable after its one-time initialisation,
// reached by every test that lays out text with pango; the C library's newlocale keeps its parsed
// copy of LOCPATH, which the locale tests set.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:__argz_add_sep\n";
}

int main(int argc, char** argv) {
    SetProgramLocale();
    ::testing::InitGoogleTest(&argc, argv);

#ifdef VARNEX_TEST_GUI
    wxApp::SetInstance(new wxApp);
#else
    wxApp::SetInstance(new wxAppConsole);
#endif
    wxInitializer initializer(argc, argv);
    if (!initializer.IsOk()) {
        fprintf(stderr, "wxWidgets failed to initialise (is DISPLAY set?)\n");
        return 2;
    }
    wxSetAssertHandler(FailOnWxAssert);
    LoadToolkitTranslations();
    // Log messages go to stderr, never to a message box.
    delete wxLog::SetActiveTarget(new wxLogStderr);
#ifdef VARNEX_TEST_GUI
    ::testing::UnitTest::GetInstance()->listeners().Append(new ScreenshotOnFailure);
#endif
    return RUN_ALL_TESTS();
}
