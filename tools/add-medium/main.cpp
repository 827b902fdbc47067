// add-medium: adds a medium folder to an installation the way the program's "Dodaj" command does,
// through the real add-medium worker thread, but without a window: it starts the worker, polls it
// until it ends, and prints the result code, the worker's messages and the time taken. Benchmarks
// and black-box checks drive the import with it.

#include <chrono>
#include <cstdio>

#include <wx/filename.h>

#include "medium/regular_file.h"
#include "medium/result_code.h"
#include "medium/storage.h"
#include "support/storage_tool.h"

namespace {

const char kProgram[] = "add-medium";

const char kHelp[] =
    "usage: add-medium [--install DIR] [--replace] MEDIUM_FOLDER\n"
    "Adds the medium in MEDIUM_FOLDER to the installation in DIR (default: the current folder), which\n"
    "holds the \"cache\" folder and \"medium-keys.pem\", with the program's add-medium worker; prints the\n"
    "result code, the worker's messages and the time taken. With --replace a registered medium is\n"
    "replaced as when the user answers yes to the replace question: its register row too. While\n"
    "another add or delete of media holds the register, and while another program reads the cash\n"
    "register's cache files when the add is to be written, it waits.\n"
    "Exit status: 0 for a result below 999, 1 for an error result, 2 for a usage error.\n";

}  // namespace

int main(int argc, char** argv) {
    const StorageToolStart start(kProgram);
    bool replace = false;
    const StorageToolArguments arguments =
        ReadStorageToolArguments(kProgram, kHelp, argc, argv, [&replace](const std::string& option) {
            if (option != "--replace") return false;
            replace = true;
            return true;
        });
    if (arguments.positional.empty()) StorageToolUsageError(kProgram, "the medium folder is required");
    if (arguments.positional.size() > 1) StorageToolUsageError(kProgram, "one medium folder only");

    // The medium folder is named relative to where the program was started, the installation's
    // files relative to the installation.
    wxFileName mediumFolder = wxFileName::DirName(PathFromNative(arguments.positional[0]));
    mediumFolder.MakeAbsolute();
    EnterInstallation(kProgram, arguments.install);

    const auto started = std::chrono::steady_clock::now();
    wxArrayString messages;
    const int result = ZDVStorage::AddMedium(mediumFolder.GetPath(), replace, {}, messages);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const int status = PrintStorageResult(result, messages);
    std::printf("time: %.3f s\n", seconds);
    return status;
}
