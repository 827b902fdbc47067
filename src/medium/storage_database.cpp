// Paths, connections and failure logging shared by the register and the cache operations.
#include "medium/storage_database.h"

#include <sys/stat.h>

#include <atomic>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wxsqlite3.h>
// After the wrapper, whose enumerations reuse the engine's macro names.
#include <sqlite3.h>

namespace {
std::atomic<int> busyTimeoutMs{kStorageBusyTimeoutMs};
}

int StorageBusyTimeoutMs() { return busyTimeoutMs.load(); }

void SetStorageBusyTimeoutMs(int milliseconds) { busyTimeoutMs.store(milliseconds); }

wxString CacheFolderFile(const wxString& fileName) {
    return wxString("cache") + wxFileName::GetPathSeparator() + fileName;
}

wxString RegisterFilePath() { return CacheFolderFile("registry.sq3"); }

wxString CacheFilePath(const wxString& uniqnum, const wxString& extension) {
    return CacheFolderFile(uniqnum + extension);
}

wxString NewCacheFilePath(const wxString& cacheFilePath) { return cacheFilePath + ".new"; }

FileIdentity IdentityOf(const wxString& path) {
    // stat, not a descriptor: closing one would drop this process's locks on the file.
    struct stat status {};
    if (stat(path.fn_str(), &status) != 0) return {};
    return {static_cast<unsigned long long>(status.st_dev), static_cast<unsigned long long>(status.st_ino)};
}

void OpenStorageDatabase(EngineConnection& db, const wxString& path, bool oneThread) {
    // The engine's memory statistics, which nothing reads, take a process-wide mutex at every
    // allocation: some millions of times in an import. They can only be turned off before the
    // engine starts, which the first connection does.
    static const int kNoMemoryStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    static_cast<void>(kNoMemoryStatistics);
    db.Open(path, wxString(),
            WXSQLITE_OPEN_READWRITE | WXSQLITE_OPEN_CREATE | (oneThread ? WXSQLITE_OPEN_NOMUTEX : 0));
    WaitForLocks(db.Handle());
}

void WaitForLocks(sqlite3* handle) {
    sqlite3_busy_handler(
        handle,
        [](void*, int) {
            sqlite3_sleep(20);
            return 1;
        },
        nullptr);
}

wxString StatementFailurePrefix(const std::string& sql) {
    const size_t start = sql.find_first_not_of(" \t\n");
    const size_t end = start == std::string::npos ? start : sql.find_first_of(" \t\n(;", start);
    const std::string keyword = start == std::string::npos ? std::string() : sql.substr(start, end - start);
    return wxString("GLOBAL: Blad kwerendy ") + wxString(keyword).Upper() + ":  ";
}

StorageTransaction::StorageTransaction(wxSQLite3Database& db, wxSQLite3TransactionType type) : m_db(db) {
    m_db.Begin(type);
    m_open = true;
}

StorageTransaction::~StorageTransaction() {
    // The engine may have rolled the transaction back itself after an error.
    if (!m_open || m_db.GetAutoCommit()) return;
    try {
        m_db.Rollback();
    } catch (const wxSQLite3Exception&) {
        // A rollback that fails leaves the journal hot: the next open rolls it back.
    }
}

void StorageTransaction::Commit() {
    m_db.Commit();
    m_open = false;
}

void LogStorageWarning(const char* function, const wxString& prefix, const wxString& detail) {
    wxLogger(wxLOG_Warning, "storage", 0, function, wxLOG_COMPONENT).Log("%s", prefix + detail);
}
