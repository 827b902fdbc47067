#pragma once
// A file-system layer for SQLite that kills the process at a chosen step, or fills the disk there,
// for tests of what an interrupted or failed commit leaves behind. Apart from sqlite3.h, whose names clash with wxsqlite3.h.

#include <functional>
#include <string>

// Makes the default file-system layer one that counts the steps that change the process's SQLite
// files on disk (every truncation, sync and deletion, and the first two writes of each run of
// writes between them) and kills the process (SIGKILL) at step killAtStep (from 1; 0 never). For
// a child process that is killed or ends.
void InstallKillingVfs(long killAtStep);

// The same layer, but from step fullFromStep on every write fails as on a full disk (SQLITE_FULL)
// instead of the process being killed.
void InstallFullDiskVfs(long fullFromStep);

// The same layer, but step failAtStep alone fails as on a failing disk (SQLITE_IOERR_WRITE,
// _FSYNC, _TRUNCATE or _DELETE, whichever the step is); the steps before and after it succeed.
void InstallFailingStepVfs(long failAtStep);

// The same layer, killing nothing, but the first sync of a database file (not a journal) fails as
// on a failing disk (SQLITE_IOERR_FSYNC).
void InstallFailingFirstDatabaseSyncVfs();

// The same layer, killing nothing, but the first removal of a file whose name holds namePart is
// made and then fails as the sync of its folder fails (SQLITE_IOERR_DIR_FSYNC): the file is gone and
// an error is reported. With "-mj", the removal of a super-journal - the commit point of a
// transaction over several files - so that the transaction is committed.
void InstallFailingFolderSyncVfs(const std::string& namePart);

// The most bytes written to one open database file of this process (not a journal) since that
// file's last sync, at this moment: what a sync of it would have to write out. Counted by every
// layer above once installed (a killing layer at step 0 kills nothing).
long long LargestUnsyncedDatabaseWrites();

// Runs work in a child process after install(step); the child's exit status (work's result), or -1
// when the child was killed.
int RunInChild(const std::function<void(long)>& install, long step, const std::function<int()>& work);

// The states that a kill at each step of work leaves in folder, recorded in one run: work runs once
// in a child process, with the killing layer counting its steps but killing at none, and before
// step n the folder is copied into into/<n> - what a kill at step n leaves, since a killed process
// loses nothing it handed to the system. The number of steps (work must return 0). Afterwards
// folder holds what work left whole.
long RecordKillStates(const std::string& folder, const std::string& into, const std::function<int()>& work);

// Makes folder what a kill at step (from 1) left, from the states RecordKillStates put in into.
void RestoreKillState(const std::string& folder, const std::string& into, long step);
