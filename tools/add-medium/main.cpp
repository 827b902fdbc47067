// add-medium: adds a medium folder to an installation the way the program's "Dodaj" command does,
// through the real add-medium worker thread, but without a window: it starts the worker, polls it
// until it ends, and prints the result code, the worker's messages and the time taken. Benchmarks
// and black-box checks drive the import with it.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>

#include "medium/regular_file.h"
#include "medium/result_code.h"
#include "medium/storage.h"
#include "utils/program_locale.h"

namespace {

const char kHelp[] =
    "usage: add-medium [--install DIR] [--replace] MEDIUM_FOLDER\n"
    "Adds the medium in MEDIUM_FOLDER to the installation in DIR (default: the current folder), which\n"
    "holds the \"cache\" folder and \"medium-keys.pem\", with the program's add-medium worker; prints the\n"
    "result code, the worker's messages and the time taken. With --replace a registered medium is\n"
    "replaced as when the user answers yes to the replace question: its register row too.\n"
    "Exit status: 0 for a result below 999, 1 for an error result, 2 for a usage error.\n";

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "add-medium: %s (see --help)\n", message.c_str());
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    SetProgramLocale();
    wxInitializer initializer;
    if (!initializer.IsOk()) {
        std::fprintf(stderr, "add-medium: wxWidgets failed to initialise\n");
        return 2;
    }
    std::string install, medium;
    bool replace = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (option == "--install") {
            if (i + 1 >= argc) Fail("--install wants a folder");
            install = argv[++i];
        } else if (option == "--replace") {
            replace = true;
        } else if (!option.empty() && option[0] == '-') {
            Fail("unknown option " + option);
        } else if (medium.empty()) {
            medium = option;
        } else {
            Fail("one medium folder only");
        }
    }
    if (medium.empty()) Fail("the medium folder is required");

    // The medium folder is named relative to where the program was started, the installation's
    // files relative to the installation.
    wxFileName mediumFolder = wxFileName::DirName(PathFromNative(medium));
    mediumFolder.MakeAbsolute();
    if (!install.empty() && chdir(install.c_str()) != 0) Fail("cannot enter " + install);

    const auto started = std::chrono::steady_clock::now();
    ZDVStorage storage;
    if (int r = storage.StartAdd(mediumFolder.GetPath(), replace); r != ResultOk) {
        std::fprintf(stderr, "add-medium: the worker cannot be started (%d)\n", r);
        return 1;
    }
    while (storage.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    wxArrayString messages;
    const int result = storage.FinishAdd(messages);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    wxLog::FlushActive();

    std::printf("result: %d\n", result);
    for (const wxString& message : messages) std::printf("message: %s\n", static_cast<const char*>(message.utf8_str()));
    std::printf("time: %.3f s\n", seconds);
    return IsError(result) ? 1 : 0;
}
