#pragma once
// ReportHost: what a report builder needs from whoever runs it. The main window implements it with
// its message boxes and its medium-locating dialog; tools/make-report and the tests implement it
// without a display. Builders read the register and caches through ZDVStorage (current folder) and
// decode day files themselves; everything that involves the user goes through here.
// The main window runs the long work on a thread of its own and hands these calls to its own
// thread; the builders make no toolkit call themselves.

#include <functional>

#include <wx/string.h>

#include "utils/keep_going.h"
#include "reports/report_progress.h"

class ReportHost {
public:
    virtual ~ReportHost() = default;

    // A message box: style holds wxOK and the icon; caption "Błąd", "Informacja" or "Ostrzeżenie".
    virtual void ShowMessage(const wxString& message, const wxString& caption, long style) = 0;
    // A yes/no question (caption "Pytanie"); true only for consent.
    virtual bool AskYesNo(const wxString& question) = 0;
    // Makes sure the medium `volumeid` of the cash register is reachable and gives its folder (the
    // folder that holds the identity file). False when the user gave up; the report then ends
    // without output and without a further message.
    virtual bool LocateVolume(const wxString& uniqnum, int volumeid, wxString& mediumFolder) = 0;
    // Asked by long work at regular points (per document, per page, per row): false asks it to stop
    // at once, without output and without a message of its own; once false, it stays false. The
    // default never stops. Called up to a few hundred thousand times per report: keep it cheap.
    virtual bool KeepGoing() { return true; }
    // How far the work has come; called beside KeepGoing, as often. The default shows nothing.
    virtual void ShowProgress(const ReportProgress& /*progress*/) {}
};

// The host's KeepGoing as a check for the writers.
inline KeepGoingCheck KeepGoingOf(ReportHost& host) {
    return [&host] { return host.KeepGoing(); };
}

// The host's ShowProgress as a note for the writers.
inline ReportProgressNote ProgressOf(ReportHost& host) {
    return [&host](const ReportProgress& progress) { host.ShowProgress(progress); };
}

// Runs long work against a host of its own (the main window runs it beside the window, with the
// progress dialog and "Przerwij"); false when the work was asked to stop on the way.
using ReportWorkRunner = std::function<bool(const std::function<void(ReportHost& host)>& work)>;
