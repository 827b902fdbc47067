// make-report's command line and console host.
#include <signal.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <wx/filename.h>

#include "medium/regular_file.h"
#include "medium/result_code.h"
#include "medium/storage.h"
#include "report_command.h"

// Every command-line mistake of make-report ends here with status 2.
void UsageError(const std::string& message) {
    std::fprintf(stderr, "make-report: %s (see --help)\n", message.c_str());
    std::exit(2);
}

// Gives row indices 0 to count - 1, as if every row of a list were selected; a count of 0 gives an
// empty array.
wxArrayInt AllRows(std::size_t count) {
    wxArrayInt rows;
    for (std::size_t i = 0; i < count; ++i) rows.Add(static_cast<int>(i));
    return rows;
}

std::string Arguments::Value(const std::string& option) {
    if (Done()) UsageError(option + " wants a value");
    return Next();
}

wxString Arguments::NativeText(const std::string& option) { return PathFromNative(Value(option)); }

// The whole text must be the number. The range starts at -1, so -1 reaches the commands as a
// value.
int Arguments::Number(const std::string& option) {
    const std::string value = Value(option);
    char* end = nullptr;
    const long number = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || number < -1 || number > 0x7FFFFFFF) UsageError(option + " wants a number");
    return static_cast<int>(number);
}

// The whole text must match YYYY-MM-DD; GetDateOnly drops any time of day.
wxDateTime Arguments::Date(const std::string& option) {
    wxDateTime date;
    wxString::const_iterator end;
    const wxString value = Text(option);
    if (!date.ParseFormat(value, "%Y-%m-%d", &end) || end != value.end()) UsageError(option + " wants YYYY-MM-DD");
    return date.GetDateOnly();
}

namespace {

std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

}  // namespace

namespace {

// This flag is all the signal handler touches; KeepGoing polls it between steps of the report.
volatile std::sig_atomic_t g_interrupted = 0;
struct sigaction g_previousInterrupt;

extern "C" void OnInterrupt(int) { g_interrupted = 1; }

}  // namespace

// The handler is installed for the host's lifetime, and the previous action is saved so that the
// destructor can put it back.
ConsoleReportHost::ConsoleReportHost() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // the second Ctrl+C is the default one
    sigaction(SIGINT, &action, &g_previousInterrupt);
}

ConsoleReportHost::~ConsoleReportHost() { sigaction(SIGINT, &g_previousInterrupt, nullptr); }

// The interruption is reported only once, however often this is polled, and after a Ctrl+C it
// keeps returning false.
bool ConsoleReportHost::KeepGoing() {
    if (g_interrupted == 0) return true;
    if (!m_toldInterrupted) std::fprintf(stderr, "make-report: interrupted; the report stops without writing a file\n");
    m_toldInterrupted = true;
    return false;
}

void ConsoleReportHost::ShowMessage(const wxString& message, const wxString& caption, long) {
    std::fprintf(stderr, "[%s] %s\n", Utf8(caption).c_str(), Utf8(message).c_str());
}

// Answers every question Yes without waiting, and prints it so the log shows what was agreed to.
bool ConsoleReportHost::AskYesNo(const wxString& question) {
    std::fprintf(stderr, "[Pytanie] %s -> Tak\n", Utf8(question).c_str());
    return true;
}

// Accepts only the folder the register stores, and only when the medium found there names the same
// unique number and medium number. Otherwise it fails with a message and searches nowhere else.
bool ConsoleReportHost::LocateVolume(const wxString& uniqnum, int volumeid, wxString& mediumFolder) {
    const wxString stored = ZDVStorage::GetVolumePath(uniqnum, volumeid);
    wxString foundNumber;
    int32_t foundVolume = -1;
    if (!stored.empty() && ZDVStorage::VolumeId(stored, foundNumber, foundVolume) == ResultOk &&
        foundNumber == uniqnum && foundVolume == volumeid) {
        mediumFolder = stored;
        return true;
    }
    std::fprintf(stderr, "make-report: medium %d of %s is not in its stored folder \"%s\"\n", volumeid,
                 Utf8(uniqnum).c_str(), Utf8(stored).c_str());
    return false;
}

namespace {

// A function-local static is built on first use, so registrations from other files' static
// initialisers find it ready whatever order those files initialise in.
std::vector<ReportCommandEntry>& Registry() {
    static std::vector<ReportCommandEntry> commands;
    return commands;
}

}  // namespace

// Keeps the list sorted by option name, which is the order the help prints. An equal option goes
// after the existing ones. Returning true lets a namespace constant perform the registration.
bool RegisterReportCommand(ReportCommandEntry entry) {
    auto& commands = Registry();
    auto at = commands.begin();
    while (at != commands.end() && at->option < entry.option) ++at;
    commands.insert(at, std::move(entry));
    return true;
}

const std::vector<ReportCommandEntry>& ReportCommands() { return Registry(); }
