// SaveScreenshot: the display through ImageMagick's import, after the window system has painted.
#include "support/screenshot.h"

#include <cstdlib>
#include <filesystem>

#include <wx/app.h>
#include <wx/utils.h>

#ifndef VARNEX_BINARY_DIR
#define VARNEX_BINARY_DIR "."
#endif

bool SaveScreenshot(const std::string& name) {
    if (wxTheApp != nullptr) {
        // GTK paints on its frame clock, so the loop must also run while some time passes. Inside
        // a yield of the code under test (a timer of a test) that yield's loop does the painting.
        for (int pass = 0; pass < 10; ++pass) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield(true);
            wxMilliSleep(20);
        }
    }
    const std::filesystem::path folder = VARNEX_BINARY_DIR "/screenshots";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::string file = name;
    for (char& c : file) {
        if (c == '/' || c == '\'') c = '_';
    }
    const std::string command = "import -window root '" + (folder / (file + ".png")).string() + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}
