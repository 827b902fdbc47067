// The killing file-system layer (see killing_vfs.h): the default layer of SQLite, each file
// wrapped so that the steps that change files on disk are counted first.
#include "killing_vfs.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

struct KillingVfs {
    static inline sqlite3_vfs* real = nullptr;
    static inline sqlite3_vfs vfs{};
    static inline sqlite3_io_methods methods{};
    static inline long killAt = 0;  // 0: never
    static inline bool fillDisk = false;  // at killAt the disk becomes full instead
    static inline bool failStep = false;  // step killAt fails with an I/O error instead
    static inline long steps = 0;

    struct File {
        sqlite3_file base;
        sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static sqlite3_file* RealOf(sqlite3_file* file) { return reinterpret_cast<File*>(file)->Real(); }

    static inline int writesInRun = 0;  // writes since the last other step

    // Counts a step; true when it is to fail with an I/O error.
    static bool Step() {
        writesInRun = 0;
        return Reached();
    }
    static bool Reached() {
        if (++steps != killAt) return false;
        if (!fillDisk && !failStep) raise(SIGKILL);
        return failStep;
    }
    static bool DiskFull() { return fillDisk && steps >= killAt; }
    // A run of writes between two other steps is one state of the files for the first two of
    // them (nothing written yet, part of it written); the end of the run is the next step.
    static bool WriteStep() {
        if (++writesInRun > 2) return false;
        return Reached();
    }

    static void Install(long killAtStep, bool full, bool fail = false) {
        killAt = killAtStep;
        fillDisk = full;
        failStep = fail;
        real = sqlite3_vfs_find(nullptr);
        vfs = *real;
        vfs.iVersion = 1;
        vfs.zName = "killing";
        vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        vfs.xOpen = [](sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
            sqlite3_file* inner = RealOf(file);
            const int rc = real->xOpen(real, name, inner, flags, outFlags);
            file->pMethods = inner->pMethods != nullptr ? &methods : nullptr;
            return rc;
        };
        vfs.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) {
            if (Step()) return SQLITE_IOERR_DELETE;
            return real->xDelete(real, name, syncDir);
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
            return rc;
        };
        methods.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
            return RealOf(f)->pMethods->xRead(RealOf(f), data, amount, offset);
        };
        methods.xWrite = [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
            if (WriteStep()) return SQLITE_IOERR_WRITE;
            if (DiskFull()) return SQLITE_FULL;
            return RealOf(f)->pMethods->xWrite(RealOf(f), data, amount, offset);
        };
        methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            if (Step()) return SQLITE_IOERR_TRUNCATE;
            return RealOf(f)->pMethods->xTruncate(RealOf(f), size);
        };
        methods.xSync = [](sqlite3_file* f, int flags) {
            if (Step()) return SQLITE_IOERR_FSYNC;
            return RealOf(f)->pMethods->xSync(RealOf(f), flags);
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

void InstallKillingVfs(long killAtStep) { KillingVfs::Install(killAtStep, false); }

void InstallFullDiskVfs(long fullFromStep) { KillingVfs::Install(fullFromStep, true); }

void InstallFailingStepVfs(long failAtStep) { KillingVfs::Install(failAtStep, false, true); }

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

bool RunKilledAt(long killAtStep, const std::function<int()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        InstallKillingVfs(killAtStep);
        _exit(work() == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << killAtStep;
    return WIFSIGNALED(status);
}
