// The transaction of adds and deletes over the register and a cash register's caches, its lock,
// and removing cache files under that lock. Files are removed through the engine's file layer,
// which also makes each removal durable.
#include "medium/media_transaction.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
// After the wrapper, whose enumerations reuse the engine's macro names.
#include <sqlite3.h>

#include "medium/cache_schema.h"
#include "medium/result_code.h"
#include "medium/storage.h"
#include "medium/storage_warning.h"

namespace {

// How long a wait for a lock sleeps between two looks at it and at keepGoing.
constexpr int kWaitStepMs = 20;
// Steps of the engine between two stop checks inside a statement: some milliseconds.
constexpr int kStepsBetweenStopChecks = 4000;

// A super-journal lists the journals of one commit over several files, each name ending in a NUL;
// larger ones are not the engine's.
constexpr wxFileOffset kLargestSuperJournal = 64 * 1024;

bool PathExists(const wxString& path) {
    return wxFileName::Exists(path, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW);
}

// Removes path and syncs its folder. True when the file is gone: also when only the folder's sync
// failed after the removal.
bool RemoveFile(const wxString& path) {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    return vfs->xDelete(vfs, path.utf8_str(), 1) == SQLITE_OK || !PathExists(path);
}

// Syncs the cache folder, so that the names it holds now are on the disk. True when it was synced.
bool SyncCacheFolder() {
    const int folder = open(CacheFolderFile(wxString()).fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;
    const bool synced = fsync(folder) == 0;
    close(folder);
    return synced;
}

// Attaches newPath to db as schema, empty (a file left there before goes) and without a journal:
// nothing of it is rolled back, and what a kill or a cancel leaves of it is removed. Without a
// journal the file is synced only by the commit. Throws wxSQLite3Exception.
void AttachEmptyNewFile(wxSQLite3Database& db, const wxString& newPath, const char* schema) {
    if (PathExists(newPath)) RemoveFile(newPath);
    wxSQLite3Statement attach = db.PrepareStatement(wxString("ATTACH DATABASE ? AS ") + schema + ";");
    attach.Bind(1, newPath);
    attach.ExecuteUpdate();
    db.ExecuteUpdate(wxString("PRAGMA ") + schema + ".journal_mode=OFF;");
}

// True when name is that of a cache file: "<unique number>.sq1", ".sq2" or ".sq3".
bool IsCacheFileName(const wxString& name) {
    const wxString extension = name.AfterLast('.');
    return name.Contains(".") && (extension == "sq1" || extension == "sq2" || extension == "sq3") &&
           ZDVStorage::IsValidUniqueNumber(name.BeforeLast('.'));
}

// The marks of cache files whose new files are to take their place, one row per cache file (its
// name in the cache folder). A table of the register that earlier versions do not read.
const char* const kCreateSwapMarks = "CREATE TABLE IF NOT EXISTS main.cache_swaps (file TEXT PRIMARY KEY);";

// The magic number that ends the super-journal record of a journal (the engine's file format).
const unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

uint32_t BigEndian32(const unsigned char* bytes) {
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

// True when the journal at path is hot (its first byte is not zero) and names the super-journal
// called superName at its end: the 4-byte length of the name, a checksum and the magic number
// follow the name there. Only such a journal makes the engine read the super-journal.
bool JournalNeedsSuperJournal(const wxString& path, const wxString& superName) {
    if (!PathExists(path)) return false;
    const wxLogNull quiet;  // a file that went meanwhile is no failure worth a message
    wxFFile file(path, "rb");
    if (!file.IsOpened()) return false;
    const wxFileOffset size = file.Length();
    unsigned char first = 0;
    if (size < 17 || file.Read(&first, 1) != 1 || first == 0) return false;
    unsigned char tail[16];
    if (!file.Seek(size - 16) || file.Read(tail, 16) != 16 || std::memcmp(tail + 8, kJournalMagic, 8) != 0) {
        return false;
    }
    const uint32_t length = BigEndian32(tail);
    if (length == 0 || length > kLargestSuperJournal || length > size - 16) return false;
    std::string name(length, '\0');
    if (!file.Seek(size - 16 - length) || file.Read(&name[0], length) != length) return false;
    return wxFileName(wxString::FromUTF8(name)).GetFullName() == superName;
}

// True when the super-journal at path is needed by no journal that still exists. The engine reads a
// super-journal only from a hot journal that names it, to learn whether that journal's transaction
// was committed: one that no journal needs is left over (by a process that died during a commit
// over several files, whose files were removed since). The super-journal lists its journals, each
// name ending in a NUL. A file that cannot be read is kept.
bool IsLeftOverSuperJournal(const wxString& path) {
    const wxLogNull quiet;
    wxFFile file(path, "rb");
    if (!file.IsOpened() || file.Length() > kLargestSuperJournal) return false;
    std::string names(static_cast<size_t>(file.Length()), '\0');
    if (file.Read(&names[0], names.size()) != names.size()) return false;
    const wxString superName = wxFileName(path).GetFullName();
    for (size_t start = 0; start < names.size();) {
        const size_t end = names.find('\0', start);
        const std::string name = names.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!name.empty() && JournalNeedsSuperJournal(wxString::FromUTF8(name), superName)) return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

}  // namespace

MediaTransaction::MediaTransaction(KeepGoingCheck keepGoing) : m_keepGoing(std::move(keepGoing)) {}

MediaTransaction::~MediaTransaction() { Release(); }

int MediaTransaction::Begin(const char* function) {
    m_gaveUp = false;
    m_stopped = false;
    try {
        // An add or a delete runs on one thread, its handlers included.
        OpenStorageDatabase(m_db, RegisterFilePath(), true);
    } catch (const wxSQLite3Exception& e) {
        m_failure = e.GetMessage();
        LogStorageWarning(function, kOpenFailure, m_failure);
        return ResultDatabaseOpenError;
    }
    // From the first statement on, the table's creation included: a slow commit of another
    // process is waited for, not taken for a failure.
    sqlite3_busy_handler(m_db.Handle(), &MediaTransaction::OnBusy, this);
    if (const int tables = ZDVStorage::CreateMainTables(m_db); tables != ResultOk && tables != ResultTableCreated) {
        m_failure = wxString::FromUTF8(sqlite3_errmsg(m_db.Handle()));
        return m_gaveUp ? static_cast<int>(ResultRegisterBusy) : tables;
    }
    try {
        // Freed pages are not overwritten with zeros (the engine's build here does so by default):
        // deleting a year's rows would write them all. The caches attached later take it over.
        m_db.ExecuteUpdate("PRAGMA secure_delete=OFF;");
        m_db.Begin(WXSQLITE_TRANSACTION_IMMEDIATE);
    } catch (const wxSQLite3Exception& e) {
        if (e.GetErrorCode() == SQLITE_BUSY && m_gaveUp) return ResultRegisterBusy;
        m_failure = e.GetMessage();
        LogStorageWarning(function, kOpenFailure, m_failure);
        return ResultDatabaseOpenError;
    }
    m_locked = true;
    try {
        // In this mode the register's lock is kept when the transaction ends, until Release.
        m_db.ExecuteUpdate("PRAGMA main.locking_mode=EXCLUSIVE;");
        // A swap of cache files that a kill interrupted is completed before anyone uses the files.
        if (!MarkedCacheSwaps().empty()) {
            m_db.Commit();
            CompleteCacheSwaps(function);
            m_db.Begin(WXSQLITE_TRANSACTION_IMMEDIATE);
        }
        m_counterAtBegin = RegisterChangeCounter();
    } catch (const wxSQLite3Exception& e) {
        m_failure = e.GetMessage();
        LogStorageWarning(function, kOpenFailure, m_failure);
        Release();
        return ResultDatabaseOpenError;
    }
    return ResultOk;
}

void MediaTransaction::StopStatementsOnRequest(bool on) {
    if (!m_db.IsOpen()) return;
    if (on) {
        sqlite3_progress_handler(m_db.Handle(), kStepsBetweenStopChecks, &MediaTransaction::OnProgress, this);
    } else {
        sqlite3_progress_handler(m_db.Handle(), 0, nullptr, nullptr);
    }
}

int MediaTransaction::OnProgress(void* transaction) { return static_cast<MediaTransaction*>(transaction)->StopRequested(); }

bool MediaTransaction::StopRequested() {
    if (!m_stopped && !ShouldGoOn(m_keepGoing)) m_stopped = true;
    return m_stopped;
}

int MediaTransaction::OnBusy(void* transaction, int) {
    auto* self = static_cast<MediaTransaction*>(transaction);
    if (!ShouldGoOn(self->m_keepGoing)) {
        self->m_gaveUp = true;
        return 0;
    }
    sqlite3_sleep(kWaitStepMs);
    return 1;
}

int MediaTransaction::LockCacheFiles(const wxString& uniqnum, const std::vector<const char*>& extensions,
                                     const char* function) {
    for (const char* extension : extensions) {
        const wxString path = CacheFilePath(uniqnum, extension);
        if (m_cacheLocks.count(path) != 0 || !PathExists(path)) continue;
        if (const int r = LockCacheFile(path, function, true); r != ResultOk) return r;
    }
    return ResultOk;
}

int MediaTransaction::LockCacheFile(const wxString& path, const char* function, bool waitAsBegin) {
    auto holder = std::make_unique<EngineConnection>();
    try {
        OpenStorageDatabase(*holder, path);
        if (waitAsBegin) sqlite3_busy_handler(holder->Handle(), &MediaTransaction::OnBusy, this);
        holder->Begin(WXSQLITE_TRANSACTION_EXCLUSIVE);
    } catch (const wxSQLite3Exception& e) {
        // A file that is no database is used by no one.
        if (e.GetErrorCode() != SQLITE_BUSY) return ResultOk;
        if (m_gaveUp) return ResultRegisterBusy;
        m_failure = e.GetMessage();
        LogStorageWarning(function, wxString::FromUTF8("Nie można usunąć pliku ") + path + ": ", m_failure);
        return ResultDatabaseOpenError;
    }
    m_cacheLocks[path] = std::move(holder);
    return ResultOk;
}

void MediaTransaction::AttachCache(const wxString& uniqnum, const char* extension, const char* schema) {
    wxSQLite3Statement attach = m_db.PrepareStatement(wxString("ATTACH DATABASE ? AS ") + schema + ";");
    attach.Bind(1, CacheFilePath(uniqnum, extension));
    attach.ExecuteUpdate();
}

void MediaTransaction::AttachNewCache(const wxString& uniqnum, const char* extension, const char* schema) {
    const wxString path = CacheFilePath(uniqnum, extension);
    const wxString newPath = NewCacheFilePath(path);
    // What is in the cache file's place must be a file that the new one can replace.
    if (PathExists(path) && !wxFileName::FileExists(path)) {
        throw wxSQLite3Exception(SQLITE_CANTOPEN, wxString::FromUTF8("nie jest plikiem: ") + path);
    }
    AttachEmptyNewFile(m_db, newPath, schema);
    m_newCacheSchemas.push_back(schema);
    m_replacedCacheFiles.push_back(path);
}

void MediaTransaction::CopyCachesWithout(const wxString& uniqnum, int volumeid) {
    try {
        for (const CacheFile& cache : kCacheFiles) {
            const wxString path = CacheFilePath(uniqnum, cache.extension);
            const auto held = m_cacheLocks.find(path);
            if (held == m_cacheLocks.end()) {
                throw wxSQLite3Exception(SQLITE_CANTOPEN, wxString::FromUTF8("nie jest bazą danych: ") + path);
            }
            EngineConnection& holder = *held->second;
            sqlite3_progress_handler(holder.Handle(), kStepsBetweenStopChecks, &MediaTransaction::OnProgress, this);
            // The lock is kept past the copy's commit, until the swap.
            holder.ExecuteUpdate("PRAGMA main.locking_mode=EXCLUSIVE;");
            AttachEmptyNewFile(holder, NewCacheFilePath(path), "copy");
            m_replacedCacheFiles.push_back(path);
            holder.ExecuteUpdate(CacheTableStatement("copy.cache", cache.kind).c_str());
            wxSQLite3Statement copy =
                holder.PrepareStatement("INSERT INTO copy.cache SELECT * FROM main.cache WHERE volumeid<>?;");
            copy.Bind(1, volumeid);
            copy.ExecuteUpdate();
            for (const std::string& sql : CacheIndexStatements("copy", cache.kind)) holder.ExecuteUpdate(sql.c_str());
            // Syncs the copy; the cache file itself is not written.
            holder.Commit();
            holder.ExecuteUpdate("DETACH DATABASE copy;");
            sqlite3_progress_handler(holder.Handle(), 0, nullptr, nullptr);
        }
    } catch (const wxSQLite3Exception&) {
        DropCacheCopies();
        throw;
    }
}

void MediaTransaction::DropCacheCopies() {
    m_cacheLocks.clear();
    m_replacedCacheFiles.clear();
}

bool MediaTransaction::MarkCacheSwaps(const char* function) {
    m_db.ExecuteUpdate(kCreateSwapMarks);
    wxSQLite3Statement mark = m_db.PrepareStatement("INSERT OR REPLACE INTO main.cache_swaps (file) VALUES (?);");
    for (const wxString& path : m_replacedCacheFiles) {
        mark.Bind(1, wxFileName(path).GetFullName());
        mark.ExecuteUpdate();
        mark.Reset();
    }
    // The commit syncs each database before its commit point, the register's: the new files are on
    // the disk before the mark is. Their names are made durable here.
    if (SyncCacheFolder()) return true;
    LogStorageWarning(function, wxString::FromUTF8("Nie można zsynchronizować folderu "), CacheFolderFile(wxString()));
    return false;
}

std::vector<wxString> MediaTransaction::MarkedCacheSwaps() {
    std::vector<wxString> names;
    if (!m_db.TableExists("cache_swaps", "main")) return names;
    wxSQLite3ResultSet rows = m_db.ExecuteQuery("SELECT file FROM main.cache_swaps;");
    while (rows.NextRow()) names.push_back(rows.GetAsString(0));
    return names;
}

bool MediaTransaction::CompleteCacheSwaps(const char* function) {
    if (!m_locked) return false;
    Rollback();
    for (const std::string& schema : m_newCacheSchemas) {
        try {
            m_db.ExecuteUpdate(("DETACH DATABASE " + schema + ";").c_str());
        } catch (const wxSQLite3Exception&) {
            // Closing the connection lets the file go.
        }
    }
    m_newCacheSchemas.clear();
    m_replacedCacheFiles.clear();
    std::vector<wxString> marked;
    try {
        marked = MarkedCacheSwaps();
    } catch (const wxSQLite3Exception& e) {
        LogStorageWarning(function, kSelectFailure, e.GetMessage());
        return false;
    }
    std::vector<wxString> left;
    for (const wxString& name : marked) {
        const wxString path = CacheFolderFile(name), newPath = NewCacheFilePath(path);
        if (IsCacheFileName(name) && PathExists(newPath)) {
            // A reader of the old file finishes first; one that opens it later finds it replaced.
            if (PathExists(path) && m_cacheLocks.count(path) == 0 && LockCacheFile(path, function, false) != ResultOk) {
                left.push_back(name);
                continue;
            }
            const wxString journal = path + "-journal";
            if (PathExists(journal) && !RemoveFile(journal)) {
                LogStorageWarning(function, wxString::FromUTF8("Nie można usunąć pliku "), journal);
                left.push_back(name);
                continue;
            }
            if (std::rename(newPath.fn_str(), path.fn_str()) != 0 || !SyncCacheFolder()) {
                LogStorageWarning(function, wxString::FromUTF8("Nie można zastąpić pliku "), path);
                left.push_back(name);
                continue;
            }
            m_cacheLocks.erase(path);
        }
        try {
            wxSQLite3Statement forget = m_db.PrepareStatement("DELETE FROM main.cache_swaps WHERE file=?;");
            forget.Bind(1, name);
            forget.ExecuteUpdate();
        } catch (const wxSQLite3Exception& e) {
            LogStorageWarning(function, kDeleteFailure, e.GetMessage());
            left.push_back(name);
        }
    }
    RemoveUnmarkedNewCaches(left, function);
    return left.empty();
}

void MediaTransaction::RemoveUnmarkedNewCaches(const std::vector<wxString>& marked, const char* function) {
    wxArrayString files;
    wxDir::GetAllFiles(CacheFolderFile(wxString()), &files, "*.new", wxDIR_FILES | wxDIR_HIDDEN);
    for (const wxString& file : files) {
        wxString name = wxFileName(file).GetFullName();
        if (!name.EndsWith(".new", &name) || !IsCacheFileName(name)) continue;
        if (std::find(marked.begin(), marked.end(), name) != marked.end()) continue;
        if (!RemoveFile(file)) LogStorageWarning(function, wxString::FromUTF8("Nie można usunąć pliku "), file);
    }
}

void MediaTransaction::Commit() { m_db.Commit(); }

bool MediaTransaction::CommitAndConfirm(const char* function, wxString& failure,
                                        const std::function<bool(wxSQLite3Database&)>& committed) {
    try {
        Commit();
        return true;
    } catch (const wxSQLite3Exception& e) {
        failure = e.GetMessage();
        LogStorageWarning(function, "GLOBAL: Blad kwerendy COMMIT:  ", failure);
    }
    Rollback();
    try {
        return committed(m_db);
    } catch (const wxSQLite3Exception&) {
        return false;
    }
}

long long MediaTransaction::RegisterChangeCounter() {
    sqlite3_file* file = nullptr;
    unsigned char counter[4];
    if (sqlite3_file_control(m_db.Handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        file == nullptr || file->pMethods == nullptr ||
        file->pMethods->xRead(file, counter, sizeof counter, 24) != SQLITE_OK) {
        return -1;
    }
    return static_cast<long long>(counter[0]) << 24 | counter[1] << 16 | counter[2] << 8 | counter[3];
}

bool MediaTransaction::RegisterChangedSinceBegin() {
    const long long counter = RegisterChangeCounter();
    return counter >= 0 && counter != m_counterAtBegin;
}

bool MediaTransaction::InTransaction() { return m_db.IsOpen() && !m_db.GetAutoCommit(); }

void MediaTransaction::Rollback() {
    // A stop asked for must not interrupt the rollback, nor what runs after it.
    StopStatementsOnRequest(false);
    // The engine may have rolled the transaction back itself after an error.
    if (!m_db.IsOpen() || m_db.GetAutoCommit()) return;
    try {
        m_db.Rollback();
    } catch (const wxSQLite3Exception&) {
        // A rollback that fails leaves the journals hot: the next open rolls them back.
    }
}

int MediaTransaction::RegisteredMedia(const wxString& uniqnum) {
    try {
        wxSQLite3Statement count = m_db.PrepareStatement("SELECT count(*) FROM main.volumes WHERE uniqnum=?;");
        count.Bind(1, uniqnum);
        return count.ExecuteScalar();
    } catch (const wxSQLite3Exception&) {
        return -1;
    }
}

bool MediaTransaction::RemoveCacheFiles(const wxString& uniqnum, const std::vector<const char*>& extensions,
                                        const char* function) {
    bool removed = true;
    for (const char* extension : extensions) {
        const wxString path = CacheFilePath(uniqnum, extension);
        // A reader of another process may still use the file: it goes while this holds its
        // exclusive lock, so that no one writes it, or a journal beside it, afterwards. Taking the
        // lock also plays back a journal that a killed process left.
        if (PathExists(path) && m_cacheLocks.count(path) == 0 && LockCacheFile(path, function, false) != ResultOk) {
            removed = false;
            continue;
        }
        // The journal first: left beside a later file of that name it would be played into it.
        for (const wxString& file : {path + "-journal", path}) {
            if (PathExists(file) && !RemoveFile(file)) {
                LogStorageWarning(function, wxString::FromUTF8("Nie można usunąć pliku "), file);
                removed = false;
            }
        }
        m_cacheLocks.erase(path);
    }
    RemoveLeftOverSuperJournals(function);
    return removed;
}

void MediaTransaction::RemoveLeftOverSuperJournals(const char* function) {
    // No commit over several files runs while the lock is held: each super-journal found here
    // is complete.
    wxArrayString superJournals;
    wxDir::GetAllFiles(CacheFolderFile(wxString()), &superJournals, "*-mj*", wxDIR_FILES | wxDIR_HIDDEN);
    for (const wxString& superJournal : superJournals) {
        if (IsLeftOverSuperJournal(superJournal) && !RemoveFile(superJournal)) {
            LogStorageWarning(function, wxString::FromUTF8("Nie można usunąć pliku "), superJournal);
        }
    }
}

void MediaTransaction::RemoveEmptyRegisterJournal() {
    // In the exclusive locking mode the engine ends a transaction by zeroing its journal's header
    // instead of removing the journal, and a killed process may leave such a journal too. Only a
    // hot journal (its first byte not zero) matters, and none can be written while the lock is held:
    // the empty one goes. The connection writes nothing more before it lets the journal's handle go.
    const wxString journal = RegisterFilePath() + "-journal";
    if (!PathExists(journal)) return;
    unsigned char first = 0;
    {
        const wxLogNull quiet;
        wxFFile file(journal, "rb");
        if (!file.IsOpened() || (file.Length() > 0 && (file.Read(&first, 1) != 1 || first != 0))) return;
    }
    if (!RemoveFile(journal)) {
        LogStorageWarning("MediaTransaction::Release", wxString::FromUTF8("Nie można usunąć pliku "), journal);
    }
}

void MediaTransaction::RemoveFilesOfNoMedium(const char* function) {
    if (!m_locked) return;
    CompleteCacheSwaps(function);
    wxArrayString files;
    wxDir::GetAllFiles(CacheFolderFile(wxString()), &files, "*.sq?*", wxDIR_FILES | wxDIR_HIDDEN);
    std::set<wxString> uniqnums;
    for (const wxString& file : files) {
        // "<unique number>.sq1" and the like, and their journals.
        wxString name = wxFileName(file).GetFullName();
        name.EndsWith("-journal", &name);
        if (name == wxFileName(RegisterFilePath()).GetFullName()) continue;
        const wxString extension = name.AfterLast('.');
        if (extension != "sq1" && extension != "sq2" && extension != "sq3") continue;
        const wxString uniqnum = name.BeforeLast('.');
        if (ZDVStorage::IsValidUniqueNumber(uniqnum)) uniqnums.insert(uniqnum);
    }
    for (const wxString& uniqnum : uniqnums) {
        if (RegisteredMedia(uniqnum) == 0) RemoveCacheFiles(uniqnum, {".sq3", ".sq2", ".sq1"}, function);
    }
    RemoveStaleCacheJournals(function);
    RemoveLeftOverSuperJournals(function);
}

void MediaTransaction::RemoveStaleCacheJournals(const char* function) {
    if (!m_locked) return;
    wxArrayString journals;
    wxDir::GetAllFiles(CacheFolderFile(wxString()), &journals, "*.sq?-journal", wxDIR_FILES | wxDIR_HIDDEN);
    for (const wxString& journal : journals) {
        wxString path;
        journal.EndsWith("-journal", &path);
        if (path == RegisterFilePath() || !PathExists(path)) continue;
        EngineConnection holder;
        try {
            OpenStorageDatabase(holder, path);
            // A reader or a list query's index build of another process is not waited for.
            sqlite3_busy_timeout(holder.Handle(), 0);
            // Taking the lock plays a hot journal back and removes it: what is left is not hot.
            holder.Begin(WXSQLITE_TRANSACTION_EXCLUSIVE);
        } catch (const wxSQLite3Exception&) {
            continue;
        }
        if (PathExists(journal) && !RemoveFile(journal)) {
            LogStorageWarning(function, wxString::FromUTF8("Nie można usunąć pliku "), journal);
        }
    }
}

void MediaTransaction::Release() {
    m_cacheLocks.clear();
    if (!m_locked) return;
    m_locked = false;
    Rollback();
    RemoveEmptyRegisterJournal();
    try {
        // The lock goes once the register is read in the normal mode again.
        m_db.ExecuteUpdate("PRAGMA main.locking_mode=NORMAL;");
        m_db.ExecuteScalar("SELECT count(*) FROM main.sqlite_master;");
    } catch (const wxSQLite3Exception&) {
        // Closing the connection lets it go.
        try {
            m_db.Close();
        } catch (const wxSQLite3Exception&) {
        }
    }
}
