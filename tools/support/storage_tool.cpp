// The shared start, usage errors, installation folder and result printing of the storage tools.
#include "support/storage_tool.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <wx/log.h>

#include "medium/result_code.h"
#include "utils/program_locale.h"

// m_locale is declared before m_initializer, so the locale is set before wxWidgets starts.
StorageToolStart::ProgramLocale::ProgramLocale() { SetProgramLocale(); }

// By the time the body runs, m_initializer has already tried to start wxWidgets, and a failure
// ends the program with status 2.
StorageToolStart::StorageToolStart(const char* program) {
    if (!m_initializer.IsOk()) {
        std::fprintf(stderr, "%s: wxWidgets failed to initialise\n", program);
        std::exit(2);
    }
}

void StorageToolUsageError(const char* program, const std::string& message) {
    std::fprintf(stderr, "%s: %s (see --help)\n", program, message.c_str());
    std::exit(2);
}

StorageToolArguments ReadStorageToolArguments(const char* program, const char* help, int argc, char** argv,
                                              const std::function<bool(const std::string&)>& takeOption) {
    StorageToolArguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // Help is checked word by word, so it exits with 0 even after earlier arguments, as long
        // as no earlier word was a usage error.
        if (word == "--help" || word == "-h") {
            std::fputs(help, stdout);
            std::exit(0);
        } else if (word == "--install") {
            // "--install" as the last word has no folder to take.
            if (i + 1 >= argc) StorageToolUsageError(program, "--install wants a folder");
            arguments.install = argv[++i];
        } else if (!word.empty() && word[0] == '-') {
            // With no takeOption, every word that begins with "-", even "-" alone, is a usage
            // error; an empty word counts as positional.
            if (!takeOption || !takeOption(word)) StorageToolUsageError(program, "unknown option " + word);
        } else {
            arguments.positional.push_back(word);
        }
    }
    return arguments;
}

void EnterInstallation(const char* program, const std::string& folder) {
    if (!folder.empty() && chdir(folder.c_str()) != 0) StorageToolUsageError(program, "cannot enter " + folder);
}

int PrintStorageResult(int result, const wxArrayString& messages) {
    // Pending wxWidgets log messages are flushed before the result lines are printed.
    wxLog::FlushActive();
    std::printf("result: %d\n", result);
    for (const wxString& message : messages) std::printf("message: %s\n", static_cast<const char*>(message.utf8_str()));
    // IsError decides the status: 1 for an error result, otherwise 0.
    return IsError(result) ? 1 : 0;
}
