#pragma once
// What the register and the cache operations share: the paths of their database files in the
// cache folder, opening a connection the same way everywhere, transactions that roll back unless
// committed, and logging a database failure as a warning located at the storage operation.

#include <string>

#include <wx/string.h>
#include <wx/wxsqlite3.h>

struct sqlite3;

// How long a connection whose wait is limited (the indexes a list query adds)
// waits for a lock held by another connection before its statement fails: kStorageBusyTimeoutMs
// unless set. Process-wide, read when a wait begins; tests make it short.
constexpr int kStorageBusyTimeoutMs = 10000;
int StorageBusyTimeoutMs();
void SetStorageBusyTimeoutMs(int milliseconds);

// The prefixes of the database failures that the operations log or report, before the engine's
// message.
inline constexpr const char* kOpenFailure = "GLOBAL: Nie mozna utworzyc/otworzyc pliku bazy danych: ";
inline constexpr const char* kInsertFailure = "GLOBAL: Blad kwerendy INSERT:  ";
inline constexpr const char* kSelectFailure = "GLOBAL: Blad kwerendy SELECT:  ";
inline constexpr const char* kUpdateFailure = "GLOBAL: Blad kwerendy UPDATE:  ";
inline constexpr const char* kDeleteFailure = "GLOBAL: Blad kwerendy DELETE:  ";

// The prefix of a failure of the statement sql, naming it by its first word ("SELECT ..." gives
// "GLOBAL: Blad kwerendy SELECT:  ", as the prefixes above).
wxString StatementFailurePrefix(const std::string& sql);

// "cache" + the platform separator + fileName, relative to the current folder.
wxString CacheFolderFile(const wxString& fileName);

// The register database "registry.sq3" in the cache folder.
wxString RegisterFilePath();

// A cache file of a cash register: its unique number followed by extension (".sq1", ".sq2", ".sq3").
wxString CacheFilePath(const wxString& uniqnum, const wxString& extension);

// The file beside a cache file into which an add writes the rows that are to replace all of it:
// the cache file's path + ".new".
wxString NewCacheFilePath(const wxString& cacheFilePath);

// The file that a path names, as the system tells files apart. Equal values at two moments mean
// that the path named the same file (which may have been written meanwhile); a cache file that an
// add swapped in is another file. All zero when there is none.
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator==(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
    bool operator!=(const FileIdentity& other) const { return !(*this == other); }
};
FileIdentity IdentityOf(const wxString& path);

// A connection whose engine handle can be reached, for the engine's own interface (progress and
// busy handlers, limits).
class EngineConnection : public wxSQLite3Database {
public:
    sqlite3* Handle() { return static_cast<sqlite3*>(GetDatabaseHandle()); }
};

// Opens path (created when missing) without a key, waiting for a lock of another connection as
// WaitForLocks does. Throws wxSQLite3Exception on failure, like every call of the wrapper. With
// oneThread the connection goes without the engine's mutex, which each call would take: for a
// connection that lives and dies on one thread.
void OpenStorageDatabase(EngineConnection& db, const wxString& path, bool oneThread = false);

// Makes a connection wait for a lock that another one holds for as long as it is held: a commit of
// another process on a slow disk is waited for, not taken for a failure. No connection holds a
// lock for long but an add or a delete, which every writer waits for anyway.
void WaitForLocks(sqlite3* handle);

// A transaction of db that is rolled back when it goes out of scope uncommitted, so that every early
// return and exception leaves the database as it was. Begin and Commit throw wxSQLite3Exception; a
// failed commit leaves the transaction to the destructor.
class StorageTransaction {
public:
    explicit StorageTransaction(wxSQLite3Database& db,
                                wxSQLite3TransactionType type = WXSQLITE_TRANSACTION_IMMEDIATE);
    ~StorageTransaction();
    StorageTransaction(const StorageTransaction&) = delete;
    StorageTransaction& operator=(const StorageTransaction&) = delete;

    void Commit();

private:
    wxSQLite3Database& m_db;
    bool m_open = false;
};

// Logs prefix + detail as a warning whose location is function (for example
// "ZDVStorage::EnumVolumes"). The text is logged as it is, never used as a format.
void LogStorageWarning(const char* function, const wxString& prefix, const wxString& detail);
