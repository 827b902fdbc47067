#pragma once
// Waiting for storage work under the progress dialog: the owner window disabled, a busy cursor, the
// dialog's gauge moving and its "Przerwij" the way to give the work up, events flowing meanwhile.
// The adds, the deletes and every other change of the register wait this way, so that a lock held
// long by another process (a slow disk, another window's import) is waited for, never an error.
// Main thread only.

#include <functional>

class StorageWarningSink;
class wxWindow;

// Disables owner and shows the progress dialog and a busy cursor while running() holds; abort is
// called once "Przerwij" is pressed.
void WaitUnderProgress(wxWindow* owner, const std::function<bool()>& running, const std::function<void()>& abort);

// Runs work on a thread of its own under WaitUnderProgress; once "Przerwij" is pressed the
// `cancelled` it is given says true (a storage operation then gives up waiting for another add or
// delete). Shows the warnings it gave, as message boxes over owner, once it has ended and returns
// its result; an exception of the work is logged and is its error, 1008.
int RunUnderProgress(wxWindow* owner,
                     const std::function<int(StorageWarningSink&, const std::function<bool()>& cancelled)>& work);
