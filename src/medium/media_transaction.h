#pragma once
// MediaTransaction: the one connection on which an add or a delete of media changes the register
// and the three cache files of a cash register together. It opens the register and takes its write
// lock with an immediate transaction - the lock every add and delete takes first, so that they run
// one at a time, in any process - and attaches the cache files only then: no cache file is created,
// written or removed by anyone who does not hold that lock. Its commit is the engine's commit over
// several files (a super-journal beside the register), so the register and the caches change
// together or not at all, also when the process dies half-way. The lock is held from Begin until
// Release, past the end of the transaction, so that files the transaction left to no medium can be
// removed before anyone else may use them.

#include <functional>
#include <vector>

#include <wx/string.h>

#include "medium/storage_database.h"

class MediaTransaction {
public:
    // cancelled is asked, about every 20 ms, while another connection holds a lock this one waits
    // for; true gives the wait up. Without it the register is waited for as long as it is held.
    explicit MediaTransaction(std::function<bool()> cancelled = {});
    // Rolls back an open transaction and releases the lock.
    ~MediaTransaction();
    MediaTransaction(const MediaTransaction&) = delete;
    MediaTransaction& operator=(const MediaTransaction&) = delete;

    // Opens the register (created, with its table, when missing) and begins the transaction once
    // the register's write lock is free, however long another add or delete holds it. 0;
    // ResultRegisterBusy when cancelled while waiting; 1002 when the register cannot be opened,
    // prepared or locked (logged as a warning located at `function`). Later waits, for a cache file
    // that a list query is indexing or readers at the commit, give up after kStorageBusyTimeoutMs
    // or when cancelled.
    int Begin(const char* function);
    // From now on cancelled is no longer asked (the commit, or a delete that has its lock).
    void StopCancelling() { m_cancelled = nullptr; }

    // Attaches the cache file of uniqnum with `extension` (".sq1", ".sq2", ".sq3") as `schema`,
    // created when missing. Throws wxSQLite3Exception.
    void AttachCache(const wxString& uniqnum, const char* extension, const char* schema);

    // Commits the register and the attached caches at once. Throws wxSQLite3Exception; the
    // transaction then rolls back with Rollback or the destructor.
    void Commit();
    // Rolls back what is not committed; the lock stays. Never throws.
    void Rollback();

    // With the lock held, after the transaction has ended: the number of media of uniqnum that the
    // register holds; -1 when it cannot be read.
    int RegisteredMedia(const wxString& uniqnum);
    // With the lock held, after the transaction has ended: removes the cache files of uniqnum with
    // the extensions given, their journals and the super-journals that no journal needs any longer.
    // Each file that cannot be removed is logged at `function`; false then.
    bool RemoveCacheFiles(const wxString& uniqnum, const std::vector<const char*>& extensions, const char* function);
    // Ends an open transaction with a rollback and lets others have the register again.
    void Release();

    EngineConnection& Db() { return m_db; }

private:
    static int OnBusy(void* transaction, int count);

    EngineConnection m_db;
    std::function<bool()> m_cancelled;
    bool m_waitForRegister = false;  // Begin waits for the register without a time limit
    bool m_locked = false;           // the register's lock is held (from Begin to Release)
    long long m_waitStartMs = 0;     // when the current wait began
};
