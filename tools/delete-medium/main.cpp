// delete-medium: deletes a medium, or a whole cash register with all its media, from an installation
// the way the program's "Usuń" command does, without a window: the same storage operations, their
// warnings printed as messages. Scripts and the tests of two processes at once drive it.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "medium/result_code.h"
#include "medium/storage.h"
#include "medium/storage_warning.h"
#include "support/storage_tool.h"

namespace {

const char kProgram[] = "delete-medium";

const char kHelp[] =
    "usage: delete-medium [--install DIR] UNIQUE_NUMBER [MEDIUM_NUMBER]\n"
    "Deletes medium MEDIUM_NUMBER of the cash register UNIQUE_NUMBER, or without MEDIUM_NUMBER the\n"
    "whole cash register with all its media, from the installation in DIR (default: the current\n"
    "folder), as the program's \"Usuń\" command does after the user's consent; prints the result code\n"
    "and the messages the window would show. While another add or delete of media holds the\n"
    "register, it waits. A medium or cash register that the register does not hold is an error.\n"
    "Exit status: 0 for a result below 999, 1 for an error result, 2 for a usage error.\n";

int MediumNumber(const std::string& text) {
    // Digits only: strtol would take a sign or blanks before them.
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    char* end = nullptr;
    const long number = digits ? std::strtol(text.c_str(), &end, 10) : -1;
    if (!digits || number < 0 || number > 0x7FFFFFFF) {
        StorageToolUsageError(kProgram, "MEDIUM_NUMBER wants a number from 0");
    }
    return static_cast<int>(number);
}

}  // namespace

int main(int argc, char** argv) {
    const StorageToolStart start(kProgram);
    const StorageToolArguments arguments = ReadStorageToolArguments(kProgram, kHelp, argc, argv);
    if (arguments.positional.empty()) StorageToolUsageError(kProgram, "the unique number is required");
    if (arguments.positional.size() > 2) StorageToolUsageError(kProgram, "UNIQUE_NUMBER and MEDIUM_NUMBER only");
    // The medium check's rule: the number names the cache files, never a path elsewhere.
    const wxString uniqnum = wxString::FromUTF8(arguments.positional[0]);
    if (!ZDVStorage::IsValidUniqueNumber(uniqnum)) {
        StorageToolUsageError(kProgram, "UNIQUE_NUMBER wants 1 to 12 digits, ASCII letters or '.'");
    }
    const int mediumNumber = arguments.positional.size() == 2 ? MediumNumber(arguments.positional[1]) : -1;
    EnterInstallation(kProgram, arguments.install);

    CollectedStorageWarnings warnings;
    const int result = mediumNumber >= 0 ? ZDVStorage::DelVolume(uniqnum, mediumNumber, warnings)
                                         : ZDVStorage::DelCashreg(uniqnum, warnings);
    return PrintStorageResult(result, warnings.texts);
}
