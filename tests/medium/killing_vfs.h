#pragma once
// A file-system layer for SQLite that kills the process at a chosen step, or fills the disk there,
// for tests of what an interrupted or failed commit leaves behind. Apart from sqlite3.h, whose names clash with wxsqlite3.h.

#include <functional>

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

// The most bytes written to one open database file of this process (not a journal) since that
// file's last sync, at this moment: what a sync of it would have to write out. Counted by every
// layer above once installed (a killing layer at step 0 kills nothing).
long long LargestUnsyncedDatabaseWrites();

// Runs work in a child process after install(step); the child's exit status (work's result), or -1
// when the child was killed.
int RunInChild(const std::function<void(long)>& install, long step, const std::function<int()>& work);

// Runs work in a child process with the killing layer installed (killed at step killAtStep). True
// when the child was killed; false when work ended before that step, which must have returned 0
// (else the test fails).
bool RunKilledAt(long killAtStep, const std::function<int()>& work);
