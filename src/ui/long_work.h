#pragma once
// Long work beside the window: adding a medium, deleting a medium or a cash register, every report,
// its file and the pages of its print preview. The work runs on a thread of its own while the main
// thread keeps every window painted and lets the user stop it. The work makes no toolkit call:
// everything that involves the user goes through a ReportHost that hands each call to the main
// thread and waits for its answer, so the toolkit is only ever called from the main thread.
// (Yielding from inside the work instead would paint only between two of its steps, leave the
// window stale during any longer step - a day file verified, a page drawn, the file synced - and
// run event handlers in the middle of the work.)

#include <atomic>
#include <functional>

#include "reports/report_host.h"

class wxWindow;

// Runs work(workHost) on a thread of its own and returns once it has ended; false when the user
// pressed "Przerwij" on the way (the work has then been asked to stop at its next KeepGoing).
// Meanwhile, on this thread:
//  - every window is repainted; clicks and keys wait until the work has ended; the work is
//    RunningWork, so the main window refuses to close meanwhile, and a close that cannot be
//    refused asks the work to stop;
//  - after about half a second of work, "Wykonywanie..." shows with a moving gauge, the latest
//    progress the work told of (ShowProgress, "Dokument 12 345 z 367 556") and "Przerwij",
//    and every other window is disabled until the work ends, so the user can give no other command;
//  - the work's ShowMessage, AskYesNo and LocateVolume run through host, with the progress dialog
//    closed while they are open; the work waits for them, and the half second starts again after.
// workHost answers KeepGoing false once "Przerwij" was pressed or the program closes. An exception
// thrown by the work is thrown again here once the thread has ended; the thread is always joined.
// Main thread only; parent must outlive the call.
bool RunLongWork(wxWindow* parent, ReportHost& host, const std::function<void(ReportHost& workHost)>& work);

// For tests: runs on the worker each time the work asks KeepGoing, before the answer is given, with
// the flag that "Przerwij" sets. It may wait there to hold the work at a known point.
using LongWorkProbe = std::function<void(const std::atomic<bool>& stopRequested)>;

// Installs a probe for the report work started during its lifetime.
class ScopedLongWorkProbe {
public:
    explicit ScopedLongWorkProbe(LongWorkProbe probe);
    ~ScopedLongWorkProbe();
    ScopedLongWorkProbe(const ScopedLongWorkProbe&) = delete;
    ScopedLongWorkProbe& operator=(const ScopedLongWorkProbe&) = delete;

private:
    LongWorkProbe m_previous;
};
