#pragma once
// What the developer programs that change an installation's storage (add-medium, delete-medium)
// share: their start, usage errors, entering the installation folder and printing the storage's
// result with its messages. Their exit status: 0 for a result below 999, 1 for an error result, 2
// for a usage error.

#include <functional>
#include <string>
#include <vector>

#include <wx/arrstr.h>
#include <wx/init.h>

// The program's locale and wxWidgets, for the life of the object; a toolkit that cannot start ends
// the program with status 2.
class StorageToolStart {
public:
    explicit StorageToolStart(const char* program);

private:
    // The program's locale is set before wxWidgets starts.
    struct ProgramLocale {
        ProgramLocale();
    } m_locale;
    wxInitializer m_initializer;
};

// Prints "<program>: <message> (see --help)" to standard error and exits with status 2.
[[noreturn]] void StorageToolUsageError(const char* program, const std::string& message);

// The command line of a storage tool: the installation folder of "--install DIR" (empty: the
// current folder) and the arguments that are no options, in order.
struct StorageToolArguments {
    std::string install;
    std::vector<std::string> positional;
};

// Reads the command line: "--help" or "-h" prints help and exits with 0; "--install DIR"; an option
// of the tool's own is one that takeOption (may be empty) takes, returning true; any other word
// beginning with "-" is a usage error.
StorageToolArguments ReadStorageToolArguments(const char* program, const char* help, int argc, char** argv,
                                              const std::function<bool(const std::string&)>& takeOption = {});

// Makes `folder` the current folder, where the storage finds "cache" and "medium-keys.pem"; an
// empty folder keeps the current one. One that cannot be entered is a usage error.
void EnterInstallation(const char* program, const std::string& folder);

// Prints "result: <code>" and one "message: <text>" line per message (UTF-8); returns the exit
// status of that result.
int PrintStorageResult(int result, const wxArrayString& messages);
