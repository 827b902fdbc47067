#pragma once
// The pieces every report of make-report shares: the command line, the options common to all
// reports, the console ReportHost, and the registry of reports. A report is one file of this folder
// that registers a ReportCommand under its option ("--documents") with the lines of its help.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/datetime.h>
#include <wx/dynarray.h>
#include <wx/string.h>

#include "reports/report_host.h"

// The command line, read one argument at a time. Usage errors end the program with status 2.
class Arguments {
public:
    Arguments(int argc, char** argv) : m_arguments(argv + 1, argv + argc) {}

    bool Done() const { return m_next >= m_arguments.size(); }
    std::string Next() { return m_arguments[m_next++]; }
    // The value that follows option.
    std::string Value(const std::string& option);
    wxString Text(const std::string& option) { return wxString::FromUTF8(Value(option)); }
    // The value as the file system's bytes, which need not be UTF-8 (see NativePath).
    wxString NativeText(const std::string& option);
    int Number(const std::string& option);
    // A date "YYYY-MM-DD" (midnight).
    wxDateTime Date(const std::string& option);

private:
    std::vector<std::string> m_arguments;
    std::size_t m_next = 0;
};

[[noreturn]] void UsageError(const std::string& message);

// The indexes 0 .. count - 1: every row of a list selected.
wxArrayInt AllRows(std::size_t count);

struct MakeReportOptions {
    wxString uniqnum;  // --unique: the cash register
    wxString out;      // --out: the file to write, absolute; ".pdf" in any case selects PDF
    wxDateTime now;    // --now: the clock of the report's own date and time lines
};

// Messages and questions go to standard error; every question is answered Yes. A medium is found
// in the folder the register stores for it when that folder still holds it. Ctrl+C (SIGINT) while
// the host lives stops the report at its next check, as "Przerwij" does in the window: no file is
// written and an existing one stays as it was; a second Ctrl+C ends the program at once.
class ConsoleReportHost : public ReportHost {
public:
    ConsoleReportHost();
    ~ConsoleReportHost() override;
    ConsoleReportHost(const ConsoleReportHost&) = delete;
    ConsoleReportHost& operator=(const ConsoleReportHost&) = delete;

    void ShowMessage(const wxString& message, const wxString& caption, long style) override;
    bool AskYesNo(const wxString& question) override;
    bool LocateVolume(const wxString& uniqnum, int volumeid, wxString& mediumFolder) override;
    bool KeepGoing() override;

private:
    bool m_toldInterrupted = false;
};

class ReportCommand {
public:
    virtual ~ReportCommand() = default;
    // Takes one option of this report, reading its value from args; false when it is not one of its.
    virtual bool TakeOption(const std::string& option, Arguments& args) = 0;
    // Builds the report as its page would and writes options.out as the window's file output
    // does. True when the file was written.
    virtual bool Run(const MakeReportOptions& options, ReportHost& host) = 0;
};

struct ReportCommandEntry {
    std::string option;  // "--documents"
    std::string help;    // its usage and option lines for --help
    std::function<std::unique_ptr<ReportCommand>()> make;
};

// Called from a static initialiser of each report's file; returns true.
bool RegisterReportCommand(ReportCommandEntry entry);
// The registered reports in order of their options.
const std::vector<ReportCommandEntry>& ReportCommands();
