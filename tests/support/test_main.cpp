// The main() of every test binary: a UTF-8 C locale, an initialised wxWidgets (console, or a GUI
// application when VARNEX_TEST_GUI is set) and an assert handler that turns a wx assert into a test
// failure, so that no assert dialog can ever block a run under Xvfb.
#include <clocale>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

namespace {

void FailOnWxAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                    const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wx assert in " << func.utf8_str().data() << ": " << cond.utf8_str().data() << " "
        << msg.utf8_str().data();
}

}  // namespace

#ifdef VARNEX_TEST_GUI
// GTK, GLib and D-Bus keep allocations until exit that LeakSanitizer reports; GUI binaries skip
// the leak check in every run, including ctest's test discovery, which sets no ASAN_OPTIONS.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
#endif

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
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
    // Log messages go to stderr, never to a message box.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    return RUN_ALL_TESTS();
}
