#pragma once
// The long work that runs beside the windows at this moment (more than one when work nests: a
// medium located during a report waits for the register under a progress dialog of its own), and
// the closing of the main window around it. A close that cannot be refused (the desktop session
// ends) must not destroy what running work reads: it asks every work to stop, and the window closes
// once the work and the command that started it have ended, at a quiet moment of the main loop.
// Main thread only.

#include <functional>

class RunningWork {
public:
    // Registers work that stops soon after requestStop is called. While the program closes it is
    // asked to stop at once.
    explicit RunningWork(std::function<void()> requestStop);
    ~RunningWork();
    RunningWork(const RunningWork&) = delete;
    RunningWork& operator=(const RunningWork&) = delete;

    static bool Any();
    // No work runs, no modal dialog is open and the main loop is not yielding: no command is under
    // way, and nothing reads the window's rows.
    static bool Quiet();
    // Asks every running work, and work started from now on, to stop, and ends the open modal
    // dialogs, the native message boxes included, with their safe answers (a question "Nie",
    // anything else cancelled or acknowledged): the program closes.
    static void StopAllForClose();
    // Starts counting the open modal dialogs (Quiet); called once before the first dialog opens.
    static void CountModalDialogs();
    // A close asked for with StopAllForClose has not been carried out yet.
    static bool Closing();
    // A close was asked for with StopAllForClose and the command that ran the work has ended too:
    // no work runs, no modal dialog is open and the main loop is not yielding. Ends the closing
    // state (work started afterwards runs as usual).
    static bool CloseMayGoOn();

private:
    std::function<void()> m_requestStop;
};
