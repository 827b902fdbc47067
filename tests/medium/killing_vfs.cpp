// The killing file-system layer (see killing_vfs.h): the default layer of SQLite, each file
// wrapped so that the steps that change files on disk are counted first.
#include "killing_vfs.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// All of the layer's settings and counters are static, so one layer serves the whole process;
// Install resets the fault settings but not steps or writesInRun, so step numbers run on from the
// process's first counted step.
struct KillingVfs {
    static inline sqlite3_vfs* real = nullptr;
    static inline sqlite3_vfs vfs{};
    static inline sqlite3_io_methods methods{};
    static inline long killAt = 0;  // 0: never
    static inline bool fillDisk = false;  // at killAt the disk becomes full instead
    static inline bool failStep = false;  // step killAt fails with an I/O error instead
    static inline bool failFirstDatabaseSync = false;
    // The first removal of a file whose name holds this is made, then fails as its folder's sync.
    static inline std::string failFolderSyncAfterRemoving;
    static inline long steps = 0;
    // Recording: before each step, the folder is copied into recordInto/<step>.
    static inline std::filesystem::path recordFolder, recordInto;

    // SQLite allocates szOsFile bytes for each open file (set in Install): this header comes first
    // and the default layer's own file follows it directly, which Real reaches as this + 1.
    struct File {
        sqlite3_file base;
        // Grows only on a write that succeeded and drops to zero only on a sync that succeeded, so
        // a failed sync leaves the count standing.
        long long unsynced;  // bytes written since the last sync
        sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static File* OwnOf(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
    static sqlite3_file* RealOf(sqlite3_file* file) { return OwnOf(file)->Real(); }

    // Guards the set and each File's unsynced count, which the write and sync hooks change and
    // LargestUnsyncedDatabaseWrites reads.
    static inline std::mutex databasesMutex;
    static inline std::set<File*> databases;  // the open database files, journals left out

    static bool IsDatabase(sqlite3_file* file) {
        std::lock_guard<std::mutex> lock(databasesMutex);
        return databases.count(OwnOf(file)) != 0;
    }

    // Counts the writes since the last delete, truncate or sync; only the first two writes of such
    // a run are steps.
    static inline int writesInRun = 0;  // writes since the last other step

    // Counts a step; true when it is to fail with an I/O error.
    static bool Step() {
        // Any step other than a write ends the current run of writes, so the next write starts a
        // new run.
        writesInRun = 0;
        return Reached();
    }
    // In recording mode the folder is copied before the step is made, so copy n is what a kill at
    // step n leaves, and the step never fails. Otherwise, at killAt the process is killed unless a
    // full disk or a failing step was asked for. For example, with killAt 7 and failStep set, the
    // seventh step returns true and its caller returns an I/O error.
    static bool Reached() {
        ++steps;
        if (!recordInto.empty()) {
            std::filesystem::copy(recordFolder, recordInto / std::to_string(steps),
                                  std::filesystem::copy_options::recursive);
            return false;
        }
        if (steps != killAt) return false;
        if (!fillDisk && !failStep) raise(SIGKILL);
        return failStep;
    }
    // From killAt on, every write fails with SQLITE_FULL; Reached returned false at killAt itself,
    // so writes keep being counted as steps.
    static bool DiskFull() { return fillDisk && steps >= killAt; }
    // A run of writes between two other steps is one state of the files for the first two of
    // them (nothing written yet, part of it written); the end of the run is the next step.
    static bool WriteStep() {
        // Example: in a run of three writes, the first two are steps 5 and 6 and the third is not
        // counted; the delete, truncate or sync after it is step 7 and sees the whole run written.
        if (++writesInRun > 2) return false;
        return Reached();
    }

    static void Install(long killAtStep, bool full, bool fail = false) {
        killAt = killAtStep;
        fillDisk = full;
        failStep = fail;
        // Wraps the process's default layer and registers the copy as the new default, so
        // databases opened after this call go through it.
        real = sqlite3_vfs_find(nullptr);
        vfs = *real;
        vfs.iVersion = 1;
        vfs.zName = "killing";
        // Leaves room for the File header in front of the default layer's file, as Real expects.
        vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        vfs.xOpen = [](sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
            sqlite3_file* inner = RealOf(file);
            const int rc = real->xOpen(real, name, inner, flags, outFlags);
            // When the real open leaves no methods, the wrapper gets none either, so SQLite will
            // not call the wrapper's close on it.
            file->pMethods = inner->pMethods != nullptr ? &methods : nullptr;
            OwnOf(file)->unsynced = 0;
            // Only main database files enter the set; journals and other files are never part of
            // the unsynced figure.
            if (file->pMethods != nullptr && (flags & SQLITE_OPEN_MAIN_DB) != 0) {
                std::lock_guard<std::mutex> lock(databasesMutex);
                databases.insert(OwnOf(file));
            }
            return rc;
        };
        vfs.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) {
            // A deletion is counted before it is made, so a kill here leaves the file in place.
            if (Step()) return SQLITE_IOERR_DELETE;
            const int rc = real->xDelete(real, name, syncDir);
            // Fires once, only when the caller asked for a folder sync: the file is already
            // removed, then the call reports a failed folder sync.
            if (rc == SQLITE_OK && syncDir != 0 && !failFolderSyncAfterRemoving.empty() &&
                std::string(name).find(failFolderSyncAfterRemoving) != std::string::npos) {
                failFolderSyncAfterRemoving.clear();
                return SQLITE_IOERR_DIR_FSYNC;
            }
            return rc;
        };
        vfs.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
            return real->xAccess(real, name, flags, out);
        };
        vfs.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* out) {
            return real->xFullPathname(real, name, size, out);
        };
        methods.iVersion = 1;
        methods.xClose = [](sqlite3_file* f) {
            const int rc = RealOf(f)->pMethods->xClose(RealOf(f));
            f->pMethods = nullptr;
            std::lock_guard<std::mutex> lock(databasesMutex);
            databases.erase(OwnOf(f));
            return rc;
        };
        methods.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
            return RealOf(f)->pMethods->xRead(RealOf(f), data, amount, offset);
        };
        methods.xWrite = [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
            // The write is counted first, then checked against the full disk, then made, so a kill
            // at a write step leaves that write undone.
            if (WriteStep()) return SQLITE_IOERR_WRITE;
            if (DiskFull()) return SQLITE_FULL;
            const int rc = RealOf(f)->pMethods->xWrite(RealOf(f), data, amount, offset);
            if (rc == SQLITE_OK) {
                std::lock_guard<std::mutex> lock(databasesMutex);
                OwnOf(f)->unsynced += amount;
            }
            return rc;
        };
        methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            if (Step()) return SQLITE_IOERR_TRUNCATE;
            return RealOf(f)->pMethods->xTruncate(RealOf(f), size);
        };
        methods.xSync = [](sqlite3_file* f, int flags) {
            // A sync that fails through either fault leaves unsynced as it was; the database-sync
            // fault is cleared after its first use.
            if (Step()) return SQLITE_IOERR_FSYNC;
            if (failFirstDatabaseSync && IsDatabase(f)) {
                failFirstDatabaseSync = false;
                return SQLITE_IOERR_FSYNC;
            }
            const int rc = RealOf(f)->pMethods->xSync(RealOf(f), flags);
            if (rc == SQLITE_OK) {
                std::lock_guard<std::mutex> lock(databasesMutex);
                OwnOf(f)->unsynced = 0;
            }
            return rc;
        };
        methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return RealOf(f)->pMethods->xFileSize(RealOf(f), size);
        };
        methods.xLock = [](sqlite3_file* f, int lock) { return RealOf(f)->pMethods->xLock(RealOf(f), lock); };
        methods.xUnlock = [](sqlite3_file* f, int lock) { return RealOf(f)->pMethods->xUnlock(RealOf(f), lock); };
        methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), out);
        };
        methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return RealOf(f)->pMethods->xFileControl(RealOf(f), op, arg);
        };
        methods.xSectorSize = [](sqlite3_file* f) { return RealOf(f)->pMethods->xSectorSize(RealOf(f)); };
        methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f));
        };
        sqlite3_vfs_register(&vfs, 1);
    }
};

}  // namespace

// Each installer leaves killAt at 0 unless it passes a step; with killAt at 0 Reached never kills
// or fails.
void InstallKillingVfs(long killAtStep) { KillingVfs::Install(killAtStep, false); }

void InstallFullDiskVfs(long fullFromStep) { KillingVfs::Install(fullFromStep, true); }

void InstallFailingStepVfs(long failAtStep) { KillingVfs::Install(failAtStep, false, true); }

void InstallFailingFirstDatabaseSyncVfs() {
    KillingVfs::Install(0, false);
    KillingVfs::failFirstDatabaseSync = true;
}

void InstallFailingFolderSyncVfs(const std::string& namePart) {
    KillingVfs::Install(0, false);
    KillingVfs::failFolderSyncAfterRemoving = namePart;
}

// The largest count among the database files open now; files already closed no longer count.
long long LargestUnsyncedDatabaseWrites() {
    std::lock_guard<std::mutex> lock(KillingVfs::databasesMutex);
    long long largest = 0;
    for (const KillingVfs::File* file : KillingVfs::databases) largest = std::max(largest, file->unsynced);
    return largest;
}

// The child installs the layer and exits with work's result through _exit; the parent gets that
// exit code, which keeps only its low eight bits, or -1 when the child ended by a signal such as
// the kill at a step.
int RunInChild(const std::function<void(long)>& install, long step, const std::function<int()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        install(step);
        _exit(work());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The child records one copy of the folder before each step while work runs; the parent then
// counts the copies numbered 1, 2, 3 and so on up to the first missing number, so copies 1 to 3
// give 3 steps.
long RecordKillStates(const std::string& folder, const std::string& into, const std::function<int()>& work) {
    std::filesystem::remove_all(into);
    std::filesystem::create_directories(into);
    const pid_t child = fork();
    if (child == 0) {
        KillingVfs::recordFolder = folder;
        KillingVfs::recordInto = into;
        InstallKillingVfs(0);
        _exit(work() == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A nonzero result from work is turned into exit code 1, which fails this check.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the recorded work failed";
    long steps = 0;
    while (std::filesystem::exists(std::filesystem::path(into) / std::to_string(steps + 1))) ++steps;
    return steps;
}

// Replaces the folder with the copy taken before the given step.
void RestoreKillState(const std::string& folder, const std::string& into, long step) {
    std::filesystem::remove_all(folder);
    std::filesystem::copy(std::filesystem::path(into) / std::to_string(step), folder,
                          std::filesystem::copy_options::recursive);
}
