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
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>

#include "medium/storage_database.h"
#include "utils/keep_going.h"

class MediaTransaction {
public:
    // keepGoing is asked, about every 20 ms, while another connection holds a lock this one waits
    // for; false gives the wait up. Without it the register is waited for as long as it is held.
    explicit MediaTransaction(KeepGoingCheck keepGoing = {});
    // Rolls back an open transaction and releases the lock.
    ~MediaTransaction();
    MediaTransaction(const MediaTransaction&) = delete;
    MediaTransaction& operator=(const MediaTransaction&) = delete;

    // Opens the register (created, with its table, when missing) and begins the transaction once
    // the register's write lock is free, however long another add or delete or a slow commit of
    // another process holds it. 0; ResultRegisterBusy when stopped while waiting; 1002 when the
    // register cannot be opened, prepared or locked (logged as a warning located at `function`;
    // Failure() gives the engine's message). Later waits - for a cache file that a reader in
    // another process holds, for readers at the commit - last as long as well, until keepGoing
    // says to stop; a statement that gave up waiting fails with SQLITE_BUSY.
    int Begin(const char* function);
    // After Begin, for a delete: keepGoing is asked also every few thousand steps of a statement,
    // and a statement running when it says to stop is interrupted (it fails; see Stopped). Off
    // (on false) before a commit, which is never interrupted half-way.
    void StopStatementsOnRequest(bool on = true);
    // Asks keepGoing between two steps of a delete; true once it said to stop (here, inside a
    // statement or during a wait), and from then on.
    bool StopRequested();
    // True when a wait ended because keepGoing said to stop.
    bool GaveUp() const { return m_gaveUp; }
    // True when keepGoing said to stop a statement or StopRequested (not a wait: GaveUp).
    bool Stopped() const { return m_stopped; }
    // The engine's message of the last failure of Begin or LockCacheFiles.
    const wxString& Failure() const { return m_failure; }

    // Before a commit that lets the cache files of uniqnum with the extensions given go: takes the
    // exclusive lock of each that exists, waiting as Begin does for a reader of another process to
    // finish. Held until RemoveCacheFiles or Release. A file that is no database is used by no one
    // and is not locked. 0; ResultRegisterBusy when stopped while waiting; 1002 when a lock
    // cannot be had.
    int LockCacheFiles(const wxString& uniqnum, const std::vector<const char*>& extensions, const char* function);

    // Attaches the cache file of uniqnum with `extension` (".sq1", ".sq2", ".sq3") as `schema`,
    // created when missing. Throws wxSQLite3Exception.
    void AttachCache(const wxString& uniqnum, const char* extension, const char* schema);
    // Attaches, as `schema`, a new empty file beside that cache file (NewCacheFilePath; one left
    // there before goes), to take the place of the whole cache file once the transaction commits
    // with MarkCacheSwaps. It is written without a journal: a rollback leaves it to be removed, as
    // RemoveFilesOfNoMedium and CompleteCacheSwaps remove every new file that no committed mark
    // names. Throws wxSQLite3Exception, also when what is in the cache file's place is no file.
    void AttachNewCache(const wxString& uniqnum, const char* extension, const char* schema);
    // In the transaction: marks the new files attached with AttachNewCache as the cache files'
    // successors, and makes the commit sync them (and the folder that names them) before its
    // commit point, so that a committed mark names whole files. Throws wxSQLite3Exception; false
    // when the folder cannot be synced.
    bool MarkCacheSwaps(const char* function);
    // For a delete, after LockCacheFiles of the three cache files of uniqnum: writes beside each a
    // new file with the rows of every medium but volumeid, indexed, on the connection that holds the
    // cache file's lock (which keeps it), to take its place once the transaction commits with
    // MarkCacheSwaps: where most rows go, copying those that stay costs less, and a stop no more
    // than removing the copies. Stops as statements do (StopStatementsOnRequest). Throws
    // wxSQLite3Exception; the copies and the locks are then dropped (DropCacheCopies).
    void CopyCachesWithout(const wxString& uniqnum, int volumeid);
    // Lets the cache files' locks go, with what copies CopyCachesWithout made, to be removed by
    // RemoveFilesOfNoMedium.
    void DropCacheCopies();
    // With the lock held, after the transaction has ended: puts each marked new file in place of
    // its cache file - under the cache file's exclusive lock (LockCacheFiles, or taken here, which
    // plays a hot journal of it back; what journal is left goes first, as it would be played into
    // the new file), with an atomic rename, the folder synced - and only then forgets its mark, so
    // that a kill at any point leaves the swap to be completed here by the next add, delete or
    // start. New files that no mark names go. True when no mark is left; failures are logged at
    // `function`.
    bool CompleteCacheSwaps(const char* function);

    // Commits the register and the attached caches at once. Throws wxSQLite3Exception; the
    // transaction then rolls back with Rollback or the destructor (a failure after the engine's
    // commit point leaves it committed: ask the register what it holds then).
    void Commit();
    // Commits, and tells whether the change is in: true when committed, also when the commit failed
    // after the engine's commit point (the removal of the super-journal, which a failed sync of the
    // folder may follow), which committed(Db()) - asked after the failure, once the transaction is
    // rolled back - tells from what the register and the caches hold; a throw of it says no. On a
    // failure, the engine's message goes to failure, logged at `function`; false when nothing changed.
    bool CommitAndConfirm(const char* function, wxString& failure,
                          const std::function<bool(wxSQLite3Database&)>& committed);
    // True when the register's file differs from what it was at Begin: its header's change counter,
    // which every commit changes, read through the engine's own handle (closing another descriptor
    // of the file would drop this process's locks on it). False when it cannot be read.
    bool RegisterChangedSinceBegin();
    // True while a transaction is open; false once the engine has ended it, also by rolling it
    // back itself after a failed statement (a full disk, an I/O error).
    bool InTransaction();
    // Rolls back what is not committed (statements are no longer stopped from here on); the lock
    // stays. Never throws.
    void Rollback();

    // With the lock held, after the transaction has ended: the number of media of uniqnum that the
    // register holds; -1 when it cannot be read.
    int RegisteredMedia(const wxString& uniqnum);
    // With the lock held, after the transaction has ended: removes the cache files of uniqnum with
    // the extensions given (under their locks of LockCacheFiles, else taken here), their journals
    // and the super-journals that no journal needs any longer. Each file that cannot be removed is
    // logged at `function`; false then.
    bool RemoveCacheFiles(const wxString& uniqnum, const std::vector<const char*>& extensions, const char* function);
    // With the lock held, after the transaction has ended: removes the cache files (and their
    // journals) of every cash register of which the register holds no medium - left by a first
    // add or a delete that was killed - and the super-journals that no journal needs. Files that
    // another process reads are waited for as RemoveCacheFiles does. Logged at `function`.
    void RemoveFilesOfNoMedium(const char* function);
    // With the lock held, after the transaction has ended: the journal beside each cache file of a
    // cash register that the register holds media of goes when no hot journal needs it - one whose
    // header is zero, which the engine leaves in place, as a kill before its sync may leave it.
    // Each such file is taken with its exclusive lock first, which plays a hot journal back; a file
    // that another process uses is left for a later time. Logged at `function`.
    void RemoveStaleCacheJournals(const char* function);
    // Ends an open transaction with a rollback, removes the register's journal when it is empty (the
    // exclusive locking mode leaves it so) and lets others have the register again.
    void Release();

    EngineConnection& Db() { return m_db; }

private:
    static int OnBusy(void* transaction, int count);
    // The register's change counter, read through the engine's handle; -1 when it cannot be read.
    long long RegisterChangeCounter();
    static int OnProgress(void* transaction);
    // The names of the cache files whose successors a committed mark names; throws wxSQLite3Exception.
    std::vector<wxString> MarkedCacheSwaps();
    // Removes the new files in the cache folder whose names no mark names.
    void RemoveUnmarkedNewCaches(const std::vector<wxString>& marked, const char* function);
    // Removes the super-journals in the cache folder that no journal needs any longer.
    void RemoveLeftOverSuperJournals(const char* function);
    // With the lock held, after the transaction has ended: removes the register's journal when its
    // header is zero (not hot).
    void RemoveEmptyRegisterJournal();
    // Opens path and takes its exclusive lock on a connection of its own, kept in m_cacheLocks. 0,
    // ResultRegisterBusy, or 1002 for a lock that cannot be had (logged); a file that is no
    // database: 0, unlocked. waitAsBegin: wait as Begin does; else the plain busy time-out.
    int LockCacheFile(const wxString& path, const char* function, bool waitAsBegin);

    EngineConnection m_db;
    KeepGoingCheck m_keepGoing;
    bool m_gaveUp = false;         // a wait ended because keepGoing said to stop
    bool m_stopped = false;        // keepGoing said to stop a statement, or between two steps
    bool m_locked = false;         // the register's lock is held (from Begin to Release)
    long long m_counterAtBegin = -1;  // the register's change counter once its lock was taken
    wxString m_failure;
    // The schemas of the files attached with AttachNewCache, and the cache files they replace.
    std::vector<std::string> m_newCacheSchemas;
    std::vector<wxString> m_replacedCacheFiles;
    // The cache files locked for their removal or replacement, by path.
    std::map<wxString, std::unique_ptr<EngineConnection>> m_cacheLocks;
};
