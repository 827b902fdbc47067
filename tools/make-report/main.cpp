// make-report: runs one of the program's report builders headlessly on an installation and writes
// the file that the window's file output would write, for black-box checks, benchmarks and
// comparing reports. The rows are chosen as on the report's page, with every row selected;
// questions are answered Yes and, like messages, printed to standard error.

#include <unistd.h>

#include <cstdio>
#include <string>

#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>

#include "medium/storage.h"
#include "report_command.h"
#include "utils/program_locale.h"

namespace {

const char kHelp[] =
    "usage: make-report REPORT [OPTIONS]\n"
    "Builds a report of the installation's caches headlessly and writes it as the program's file\n"
    "output does: a name ending in \".pdf\" (any case) gives a PDF file, any other name a text file.\n"
    "Questions are answered Yes; they and the messages go to standard error. A medium is read from\n"
    "the folder the register stores for it.\n"
    "Options of every report:\n"
    "  --install DIR     installation folder (cache, luximr.xml); default the current folder\n"
    "  --unique TEXT     unique number of the cash register (required)\n"
    "  --out FILE        file to write (required)\n"
    "  --now \"YYYY-MM-DD HH:MM\"  clock of the report's own date and time lines; default now\n"
    "Exit status: 0 when the file was written, 1 when the report ended without a file, 2 for a\n"
    "usage error.\n"
    "Reports:\n";

void PrintHelp() {
    std::fputs(kHelp, stdout);
    for (const ReportCommandEntry& entry : ReportCommands()) std::printf("%s", entry.help.c_str());
}

}  // namespace

// fontconfig keeps part of its configuration unreachable after the PDF writer's first use of it;
// sanitizer builds would report it as a leak and fail the run.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

const ReportCommandEntry* FindCommand(const std::string& option) {
    for (const ReportCommandEntry& entry : ReportCommands()) {
        if (entry.option == option) return &entry;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    SetProgramLocale();
    wxInitializer initializer;
    if (!initializer.IsOk()) {
        std::fprintf(stderr, "make-report: wxWidgets failed to initialise\n");
        return 2;
    }
    // The report's log lines (barcode texts) would bury its messages.
    wxLog::SetLogLevel(wxLOG_Warning);

    std::unique_ptr<ReportCommand> command;
    std::string install;
    wxString now;
    MakeReportOptions options;
    Arguments args(argc, argv);
    while (!args.Done()) {
        const std::string option = args.Next();
        if (option == "--help" || option == "-h") {
            PrintHelp();
            return 0;
        } else if (option == "--install") {
            install = args.Value(option);
        } else if (option == "--unique") {
            options.uniqnum = args.NativeText(option);
        } else if (option == "--out") {
            options.out = args.NativeText(option);
        } else if (option == "--now") {
            now = args.Text(option);
        } else if (const ReportCommandEntry* entry = FindCommand(option)) {
            if (command) UsageError("one report at a time");
            command = entry->make();
        } else if (!command || !command->TakeOption(option, args)) {
            UsageError(command ? "unknown option " + option : "the report (" + option + ") comes first");
        }
    }
    if (!command) UsageError("no report named");
    if (options.uniqnum.empty()) UsageError("--unique is required");
    // The medium check's rule: the number names the cache files, never a path elsewhere.
    if (!ZDVStorage::IsValidUniqueNumber(options.uniqnum)) {
        UsageError("--unique wants 1 to 12 digits, ASCII letters or '.', at least one a digit or letter");
    }
    if (options.out.empty()) UsageError("--out is required");
    options.now = wxDateTime::Now();
    if (!now.empty()) {
        wxString::const_iterator end;
        if (!options.now.ParseFormat(now, "%Y-%m-%d %H:%M", &end) || end != now.end()) {
            UsageError("--now wants \"YYYY-MM-DD HH:MM\"");
        }
    }

    // The output file is named relative to where the program was started, the caches relative to
    // the installation.
    wxFileName out(options.out);
    out.MakeAbsolute();
    options.out = out.GetFullPath();
    if (!install.empty() && chdir(install.c_str()) != 0) UsageError("cannot enter " + install);

    ConsoleReportHost host;
    return command->Run(options, host) ? 0 : 1;
}
