// SaveScreenshot: the display through ImageMagick's import, once the toolkit has drawn its windows.
#include "support/screenshot.h"

#include <cstdlib>
#include <filesystem>

#include "support/toolkit_drawing.h"

#ifndef VARNEX_BINARY_DIR
#define VARNEX_BINARY_DIR "."
#endif

bool SaveScreenshot(const std::string& name) {
    const bool drawn = WaitUntilToolkitDrawn();
    const std::filesystem::path folder = VARNEX_BINARY_DIR "/screenshots";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::string file = name;
    for (char& c : file) {
        if (c == '/' || c == '\'') c = '_';
    }
    const std::string command = "import -window root '" + (folder / (file + ".png")).string() + "' 2>/dev/null";
    return std::system(command.c_str()) == 0 && drawn;
}
