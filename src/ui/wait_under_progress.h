#pragma once
// Storage work (deleting a medium or a cash register, storing a medium's folder) run as long work
// (RunLongWork): beside the window, under the progress dialog, its "Przerwij" the way to give the
// work up. The deletes and every other change of the register run this way, so that a lock held
// long by another process (a slow disk, another window's import) is waited for, never an error.
// Main thread only.

#include <functional>

#include "utils/keep_going.h"

class StorageWarningSink;
class wxWindow;

// Runs work as long work over owner; `keepGoing` answers false once "Przerwij" was pressed or the
// program closes (a storage operation then gives up waiting for another add or delete). Shows the
// warnings it gave, as message boxes over owner, once it has ended and returns its result; an
// exception of the work is logged and is its error, 1008. Work that ended well although it was
// asked to stop is told to the user as done (the stop came too late); work that stopped returns
// its own result for it (1011 or 1013) for the caller to tell.
int RunUnderProgress(wxWindow* owner,
                     const std::function<int(StorageWarningSink&, const KeepGoingCheck& keepGoing)>& work);
