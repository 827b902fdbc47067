// The register of media: table volumes of "registry.sq3" in the cache folder, one row per medium
// of a cash register, with its creation and column migration and every register operation of
// ZDVStorage. Each operation opens its own connection and closes it before returning; the unique
// number, the medium number and every other value are bound as parameters. The deletes change the
// register and the caches in one transaction under the lock of adds and deletes (MediaTransaction).
#include <iterator>
#include <string>
#include <vector>

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wxsqlite3.h>
// After the wrapper, whose enumerations reuse the engine's macro names.
#include <sqlite3.h>

#include "medium/cache_schema.h"
#include "medium/media_transaction.h"
#include "medium/register_rows.h"
#include "medium/storage.h"
#include "medium/storage_database.h"
#include "medium/storage_warning.h"

namespace {

const char* const kOpenRegisterFailure = "GLOBAL: Nie mozna utworzyc/otworzyc pliku głównej bazy danych: ";

const char* const kCreateVolumes =
    "CREATE TABLE volumes(\n"
    "\tid\tINTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "\tuniqnum\tvarchar[128],\n"
    "\tvolumeid\tinteger,\n"
    "\tnumfrom\tinteger,\n"
    "\tnumto\tinteger,\n"
    "\tdatefrom\ttext,\n"
    "\tdateto\ttext,\n"
    "\tisclosed\tinteger,\n"
    "\tiscached\tinteger,\n"
    "\tflags\tinteger,\n"
    "\tpath\ttext\n"
    ");";

// One row per medium. Registers written before the key may hold a medium twice (two adds at
// once); its first row stays.
const char* const kDropLaterRowsOfAMedium =
    "DELETE FROM volumes WHERE id NOT IN (SELECT min(id) FROM volumes GROUP BY uniqnum, volumeid);";
const char* const kUniqueMedium = "CREATE UNIQUE INDEX volumes_medium ON volumes (uniqnum, volumeid);";
const char* const kHasUniqueMedium = "SELECT count(*) FROM sqlite_master WHERE type='index' AND name='volumes_medium';";

// Gives a register its unique key of (uniqnum, volumeid), dropping the later rows of a medium held
// twice, in one transaction. A table the key cannot be put on (damaged) is logged and used as it
// is: its own statements then fail.
void AddUniqueMedium(wxSQLite3Database& db) {
    try {
        if (db.ExecuteScalar(kHasUniqueMedium) != 0) return;
        StorageTransaction transaction(db);
        db.ExecuteUpdate(kDropLaterRowsOfAMedium);
        db.ExecuteUpdate(kUniqueMedium);
        transaction.Commit();
    } catch (const wxSQLite3Exception& e) {
        LogStorageWarning("ZDVStorage::CreateMainTables", "GLOBAL: Blad tworzenia tabeli volumes (update):  ",
                          e.GetMessage());
    }
}

// What an operation does when CreateMainTables has just created the (empty) table.
enum class OnNewTable {
    Answer,  // there is nothing to find or change: answer 0 without running the statement
    Run,     // run the statement anyway (an insert)
};

// The common frame of the register operations: open the register, make sure the table exists,
// then run work(db), which returns the operation's code. An open failure gives 1002 (logged with
// kOpenRegisterFailure when logOpenFailure); a failure inside work is logged with failurePrefix and
// gives 1004.
template <class Work>
int WithRegister(const char* function, bool logOpenFailure, OnNewTable onNewTable, const char* failurePrefix,
                 Work work) {
    EngineConnection db;
    try {
        OpenStorageDatabase(db, RegisterFilePath());
    } catch (const wxSQLite3Exception& e) {
        if (logOpenFailure) {
            LogStorageWarning(function, wxString::FromUTF8(kOpenRegisterFailure), e.GetMessage());
        }
        return ResultDatabaseOpenError;
    }
    const int tables = ZDVStorage::CreateMainTables(db);
    if (tables == ResultTableCreated && onNewTable == OnNewTable::Answer) {
        return ResultOk;
    }
    if (tables != ResultOk && tables != ResultTableCreated) {
        return tables;
    }
    try {
        return work(db);
    } catch (const wxSQLite3Exception& e) {
        LogStorageWarning(function, failurePrefix, e.GetMessage());
        return ResultQueryError;
    }
}

int UpdateState(const char* function, VolumeStateColumn column, const wxString& uniqnum, int volumeid, int state) {
    return WithRegister(function, false, OnNewTable::Answer, kUpdateFailure, [&](wxSQLite3Database& db) {
        SetVolumeRowState(db, column, uniqnum, volumeid, state);
        return static_cast<int>(ResultOk);
    });
}

}  // namespace

int ZDVStorage::CreateMainTables(wxSQLite3Database& db) {
    bool exists = false;
    try {
        exists = db.TableExists("volumes");
    } catch (const wxSQLite3Exception& e) {
        LogStorageWarning("ZDVStorage::CreateMainTables", "GLOBAL: Blad tworzenia tabeli volumes:  ", e.GetMessage());
        return ResultDatabaseOpenError;
    }
    if (!exists) {
        try {
            // Two first uses at once may both have found no table: the second to take the lock
            // finds the first one's.
            StorageTransaction transaction(db);
            exists = db.TableExists("volumes");
            if (!exists) {
                db.ExecuteUpdate(kCreateVolumes);
                db.ExecuteUpdate(kUniqueMedium);
            }
            transaction.Commit();
        } catch (const wxSQLite3Exception& e) {
            LogStorageWarning("ZDVStorage::CreateMainTables", "GLOBAL: Blad tworzenia tabeli volumes:  ",
                              e.GetMessage());
            return ResultDatabaseOpenError;
        }
        if (!exists) return ResultTableCreated;
    }
    // Registers written before the device kind and the folder were kept lack their columns.
    const struct {
        const char* probe;
        const char* alter;
    } migrations[] = {
        {"SELECT flags FROM volumes LIMIT 1", "ALTER TABLE volumes ADD COLUMN flags INTEGER;"},
        {"SELECT path FROM volumes LIMIT 1", "ALTER TABLE volumes ADD COLUMN path TEXT;"},
    };
    for (const auto& migration : migrations) {
        try {
            db.ExecuteQuery(migration.probe);
            continue;
        } catch (const wxSQLite3Exception&) {
        }
        try {
            db.ExecuteUpdate(migration.alter);
        } catch (const wxSQLite3Exception& e) {
            LogStorageWarning("ZDVStorage::CreateMainTables", "GLOBAL: Blad tworzenia tabeli volumes (update):  ",
                              e.GetMessage());
            return ResultDatabaseOpenError;
        }
    }
    AddUniqueMedium(db);
    return ResultOk;
}

int ZDVStorage::AddVolumeToIndex(const ZDVStorageVolDesc& volume) {
    return WithRegister("ZDVStorage::AddVolumeToIndex", false, OnNewTable::Run, kInsertFailure,
                        [&](wxSQLite3Database& db) {
                            InsertVolumeRow(db, volume);
                            return static_cast<int>(ResultOk);
                        });
}

int ZDVStorage::CheckExists(const wxString& uniqnum, int volumeid, int* iscached, int* isclosed) {
    return WithRegister("ZDVStorage::CheckExists", false, OnNewTable::Answer, kSelectFailure,
                        [&](wxSQLite3Database& db) {
                            ZDVStorageVolDesc volume;
                            if (!FindVolumeRow(db, uniqnum, volumeid, volume)) {
                                return static_cast<int>(ResultOk);
                            }
                            if (iscached != nullptr) {
                                *iscached = volume.iscached;
                            }
                            if (isclosed != nullptr) {
                                *isclosed = volume.isclosed;
                            }
                            return static_cast<int>(ResultRegistered);
                        });
}

int ZDVStorage::EnumCashregs(wxArrayString& uniqnums) {
    return WithRegister("ZDVStorage::EnumCashregs", true, OnNewTable::Answer, kSelectFailure,
                        [&](wxSQLite3Database& db) {
                            wxSQLite3ResultSet rows = db.ExecuteQuery(
                                "SELECT uniqnum FROM volumes GROUP BY uniqnum ORDER BY uniqnum;");
                            while (rows.NextRow()) {
                                uniqnums.Add(rows.GetString(0));
                            }
                            return static_cast<int>(ResultOk);
                        });
}

int ZDVStorage::EnumVolumes(const wxString& uniqnum, std::vector<ZDVStorageVolDesc>& volumes, int volumeid) {
    return WithRegister("ZDVStorage::EnumVolumes", true, OnNewTable::Answer, kSelectFailure,
                        [&](wxSQLite3Database& db) {
                            wxString sql = "SELECT * FROM volumes WHERE uniqnum=?";
                            if (volumeid >= 0) {
                                sql += " AND volumeid=? ";
                            }
                            sql += " ORDER BY volumeid;";
                            wxSQLite3Statement statement = db.PrepareStatement(sql);
                            statement.Bind(1, uniqnum);
                            if (volumeid >= 0) {
                                statement.Bind(2, volumeid);
                            }
                            wxSQLite3ResultSet rows = statement.ExecuteQuery();
                            while (rows.NextRow()) {
                                volumes.push_back(ReadVolumeRow(rows));
                            }
                            return static_cast<int>(ResultOk);
                        });
}

wxString ZDVStorage::GetVolumePath(const wxString& uniqnum, int volumeid) {
    wxString path;
    const int result = WithRegister("ZDVStorage::GetVolumePath", false, OnNewTable::Answer, kUpdateFailure,
                                    [&](wxSQLite3Database& db) {
                                        wxSQLite3Statement statement = db.PrepareStatement(
                                            "SELECT path FROM volumes WHERE uniqnum=? AND volumeid=?;");
                                        statement.Bind(1, uniqnum);
                                        statement.Bind(2, volumeid);
                                        wxSQLite3ResultSet rows = statement.ExecuteQuery();
                                        if (rows.NextRow()) {
                                            path = rows.GetString("path");
                                        }
                                        return static_cast<int>(ResultOk);
                                    });
    return result == ResultOk ? path : wxString();
}

int ZDVStorage::UpdateVolumeCacheStatus(const wxString& uniqnum, int volumeid, int cacheState) {
    return UpdateState("ZDVStorage::UpdateVolumeCacheStatus", VolumeStateColumn::Cache, uniqnum, volumeid,
                       cacheState);
}

int ZDVStorage::UpdateVolumeStatus(const wxString& uniqnum, int volumeid, int volumeState) {
    return UpdateState("ZDVStorage::UpdateVolumeStatus", VolumeStateColumn::Medium, uniqnum, volumeid, volumeState);
}

int ZDVStorage::UpdateVolumePath(const wxString& uniqnum, int volumeid, const wxString& path,
                                 const KeepGoingCheck& keepGoing) {
    const char* const function = "ZDVStorage::UpdateVolumePath";
    // Under the lock of adds and deletes, waited for as they wait for each other.
    MediaTransaction media(keepGoing);
    if (const int r = media.Begin(function); r != ResultOk) return r;
    try {
        wxSQLite3Statement statement =
            media.Db().PrepareStatement("UPDATE volumes SET path=? WHERE uniqnum=? AND volumeid=?;");
        statement.Bind(1, path);
        statement.Bind(2, uniqnum);
        statement.Bind(3, volumeid);
        statement.ExecuteUpdate();
        media.Commit();
    } catch (const wxSQLite3Exception& e) {
        media.Rollback();
        if (media.GaveUp()) return ResultRegisterBusy;
        LogStorageWarning(function, kUpdateFailure, e.GetMessage());
        return ResultQueryError;
    }
    return ResultOk;
}

namespace {

const std::vector<const char*> kAllCacheExtensions = {".sq3", ".sq2", ".sq1"};

// What a cache's clearing came to.
enum class Cleared {
    Yes,
    No,                 // failed; its savepoint was rolled back, the delete's transaction is still open
    TransactionLost,    // failed, and the engine rolled the whole transaction back (a full disk, ...)
};

// Empties what the caches of a cash register hold of medium volumeid inside a delete's
// transaction: its rows when other media hold rows, else the whole table, dropped and created
// again (fast, and the lists of the media that stay answer empty). A cache without its table gets
// one. Failures are logged, their message kept in failure.
Cleared ClearMediumFromCache(MediaTransaction& media, const wxString& uniqnum, int volumeid, const CacheFile& cache,
                             bool othersLoaded, const char* function, wxString& failure) {
    wxSQLite3Database& db = media.Db();
    const auto failed = [&](const wxString& prefix, const wxSQLite3Exception& e) {
        failure = e.GetMessage();
        LogStorageWarning(function, prefix, failure);
        return media.InTransaction() ? Cleared::No : Cleared::TransactionLost;
    };
    try {
        media.AttachCache(uniqnum, cache.extension, cache.schema);
    } catch (const wxSQLite3Exception& e) {
        return failed(kOpenFailure, e);
    }
    const std::string table = std::string(cache.schema) + ".cache";
    std::string sql = "SAVEPOINT clear_cache;";
    try {
        db.ExecuteUpdate(sql.c_str());
        bool create = !othersLoaded;
        if (othersLoaded) {
            sql = "DELETE FROM " + table + " WHERE volumeid=?;";
            try {
                wxSQLite3Statement statement = db.PrepareStatement(sql.c_str());
                statement.Bind(1, volumeid);
                statement.ExecuteUpdate();
            } catch (const wxSQLite3Exception& e) {
                // A cash register never imported has cache files without a table.
                if (!e.GetMessage().Lower().Contains("no such table") || !media.InTransaction()) throw;
                create = true;
            }
        } else {
            sql = "DROP TABLE IF EXISTS " + table + ";";
            db.ExecuteUpdate(sql.c_str());
        }
        if (create) {
            sql = CacheTableStatement(table, cache.kind);
            db.ExecuteUpdate(sql.c_str());
        }
        sql = "RELEASE clear_cache;";
        db.ExecuteUpdate(sql.c_str());
        return Cleared::Yes;
    } catch (const wxSQLite3Exception& e) {
        const Cleared result = failed(StatementFailurePrefix(sql), e);
        // Never a statement outside the transaction: with it gone, a savepoint would begin another.
        if (result == Cleared::TransactionLost) return result;
        try {
            db.ExecuteUpdate("ROLLBACK TO clear_cache;");
            db.ExecuteUpdate("RELEASE clear_cache;");
        } catch (const wxSQLite3Exception& e2) {
            failure = e2.GetMessage();
            return media.InTransaction() ? Cleared::No : Cleared::TransactionLost;
        }
        return result;
    }
}

// The message of a delete that failed and changed nothing; `what` names what was to go.
wxString NothingDeletedText(const char* what, const wxString& failure) {
    return wxString::FromUTF8("Nie udało się usunąć ") + wxString::FromUTF8(what) +
           wxString::FromUTF8(". Stan bazy danych pozostał niezmieniony. Przyczyna: ") + failure;
}

// The message of a delete whose register change is committed but some of whose cache files stay.
wxString FilesLeftText() {
    return wxString::FromUTF8(
        "Dane kasy zostały usunięte z bazy nośników, ale nie udało się usunąć wszystkich jej plików z "
        "katalogu cache (szczegóły w pliku applog.log).");
}

// Ends a delete that failed or was stopped before its commit: 1013 when the user gave a wait up,
// 1011 when the user stopped it (nothing changed either way; the caller tells), else `code` with
// the message that nothing changed.
int NothingDeleted(MediaTransaction& media, int code, const char* what, const wxString& failure,
                   StorageWarningSink& warnings) {
    media.Rollback();
    if (media.GaveUp()) return ResultRegisterBusy;
    if (media.Stopped()) return ResultCancelled;
    warnings.ShowWarning(NothingDeletedText(what, failure));
    return code;
}

// The deletes that take a cash register's files with them: the register rows go (the medium
// volumeid, or every medium when it is negative) and, once committed, the three cache files, each
// locked before the commit so that no reader of another process keeps one alive meanwhile.
int DeleteWithCacheFiles(MediaTransaction& media, const wxString& uniqnum, int volumeid, const char* what,
                         StorageWarningSink& warnings, const char* function) {
    if (const int r = media.LockCacheFiles(uniqnum, kAllCacheExtensions, function); r != ResultOk) {
        return NothingDeleted(media, r, what, media.Failure(), warnings);
    }
    wxString failure;
    try {
        DeleteVolumeRows(media.Db(), uniqnum, volumeid);
    } catch (const wxSQLite3Exception& e) {
        failure = e.GetMessage();
        LogStorageWarning(function, kDeleteFailure, failure);
        return NothingDeleted(media, ResultDatabaseOpenError, what, failure, warnings);
    }
    if (media.StopRequested()) return NothingDeleted(media, ResultCancelled, what, failure, warnings);
    media.StopStatementsOnRequest(false);
    if (!media.CommitAndConfirm(function, failure, [&](wxSQLite3Database& db) {
            ZDVStorageVolDesc volume;
            return volumeid >= 0 ? !FindVolumeRow(db, uniqnum, volumeid, volume) : VolumeRowsOf(db, uniqnum).empty();
        })) {
        return NothingDeleted(media, ResultDatabaseOpenError, what, failure, warnings);
    }
    if (media.RemoveCacheFiles(uniqnum, kAllCacheExtensions, function)) return ResultOk;
    warnings.ShowWarning(FilesLeftText());
    return ResultCacheNotCleared;
}

// True when medium volumeid holds most documents of the cash register's documents cache, counted
// on a connection of its own; false when they cannot be counted.
bool MostDocumentsAreOf(const wxString& uniqnum, int volumeid) {
    const wxString path = CacheFilePath(uniqnum, ".sq1");
    if (!wxFileName::FileExists(path)) return false;
    try {
        EngineConnection db;
        OpenStorageDatabase(db, path, true);
        wxSQLite3Statement count = db.PrepareStatement("SELECT count(*) FROM cache WHERE volumeid=?;");
        count.Bind(1, volumeid);
        const int ofMedium = count.ExecuteScalar();
        return 2 * ofMedium > db.ExecuteScalar("SELECT count(*) FROM cache;");
    } catch (const wxSQLite3Exception&) {
        return false;
    }
}

// Where copying is no use (a cache file that cannot be read so): DeleteMedium deletes row by row.
constexpr int kNotCopied = -1;

// DelVolume of a medium that holds most rows, beside others: the rows that stay are copied into new
// cache files (MediaTransaction::CopyCachesWithout), which take the old ones' place once the
// medium's row is deleted. A stop during the copy costs no more than removing the copies, where
// rolling back a year's deletes took a second. kNotCopied when the copy failed for another reason
// than a stop or a wait given up, with nothing changed.
int DeleteByCopying(MediaTransaction& media, const wxString& uniqnum, int volumeid, const char* what,
                    StorageWarningSink& warnings, const char* function) {
    if (const int r = media.LockCacheFiles(uniqnum, kAllCacheExtensions, function); r != ResultOk) {
        return NothingDeleted(media, r, what, media.Failure(), warnings);
    }
    try {
        media.CopyCachesWithout(uniqnum, volumeid);
    } catch (const wxSQLite3Exception& e) {
        if (media.StopRequested()) return NothingDeleted(media, ResultCancelled, what, e.GetMessage(), warnings);
        LogStorageWarning(function, kInsertFailure, e.GetMessage());
        // A failing or full disk fails the delete; a cache file that cannot be copied is cleared
        // row by row, or marked partial.
        const int code = e.GetErrorCode() & 0xff;
        if (code == SQLITE_IOERR || code == SQLITE_FULL) {
            return NothingDeleted(media, ResultDatabaseOpenError, what, e.GetMessage(), warnings);
        }
        return kNotCopied;
    }
    wxString failure;
    try {
        DeleteVolumeRows(media.Db(), uniqnum, volumeid);
        if (!media.MarkCacheSwaps(function)) {
            media.DropCacheCopies();
            return NothingDeleted(media, ResultDatabaseOpenError, what,
                                  wxString::FromUTF8("Błąd zapisu folderu ") + CacheFolderFile(wxString()), warnings);
        }
    } catch (const wxSQLite3Exception& e) {
        failure = e.GetMessage();
        LogStorageWarning(function, kDeleteFailure, failure);
        media.DropCacheCopies();
        return NothingDeleted(media, ResultDatabaseOpenError, what, failure, warnings);
    }
    if (media.StopRequested()) return NothingDeleted(media, ResultCancelled, what, failure, warnings);
    media.StopStatementsOnRequest(false);
    if (!media.CommitAndConfirm(function, failure, [&](wxSQLite3Database& db) {
            ZDVStorageVolDesc volume;
            return !FindVolumeRow(db, uniqnum, volumeid, volume);
        })) {
        media.DropCacheCopies();
        return NothingDeleted(media, ResultDatabaseOpenError, what, failure, warnings);
    }
    if (media.CompleteCacheSwaps(function)) return ResultOk;
    warnings.ShowWarning(wxString::FromUTF8(
        "Nośnik został usunięty z bazy nośników, ale jego dane pozostaną w listach do następnego uruchomienia "
        "programu (szczegóły w pliku applog.log)."));
    return ResultCacheNotCleared;
}

// DelVolume on its transaction; the caller releases it.
int DeleteMedium(MediaTransaction& media, const wxString& uniqnum, int volumeid, StorageWarningSink& warnings,
                 const char* function) {
    const char* const what = "nośnika";
    if (const int r = media.Begin(function); r != ResultOk) {
        return NothingDeleted(media, r, what, media.Failure(), warnings);
    }
    media.StopStatementsOnRequest();
    wxSQLite3Database& db = media.Db();
    bool registered = false, othersRegistered = false, othersLoaded = false;
    try {
        for (const ZDVStorageVolDesc& volume : VolumeRowsOf(db, uniqnum)) {
            if (volume.volumeid == volumeid) {
                registered = true;
                continue;
            }
            othersRegistered = true;
            if (volume.iscached != CacheNotLoaded) othersLoaded = true;
        }
    } catch (const wxSQLite3Exception& e) {
        LogStorageWarning(function, kSelectFailure, e.GetMessage());
        return NothingDeleted(media, ResultDatabaseOpenError, what, e.GetMessage(), warnings);
    }
    if (!registered) {
        warnings.ShowWarning(wxString::Format(wxString::FromUTF8("Nośnik nr %d kasy '"), volumeid) + uniqnum +
                             wxString::FromUTF8("' nie jest zapisany w bazie nośników (został już usunięty?)."));
        return ResultNotRegistered;
    }
    // The cash register's last medium: its cache files go with its row.
    if (!othersRegistered) return DeleteWithCacheFiles(media, uniqnum, volumeid, what, warnings, function);
    if (othersLoaded && MostDocumentsAreOf(uniqnum, volumeid)) {
        const int copied = DeleteByCopying(media, uniqnum, volumeid, what, warnings, function);
        if (copied != kNotCopied) return copied;
    }

    int failures = 0;
    wxString failure;
    for (const CacheFile& cache : kCacheFiles) {
        const Cleared cleared = ClearMediumFromCache(media, uniqnum, volumeid, cache, othersLoaded, function, failure);
        // A statement interrupted by the stop is no failure of the cache: the whole delete goes back.
        if (cleared == Cleared::TransactionLost || media.StopRequested()) {
            return NothingDeleted(media, ResultDatabaseOpenError, what, failure, warnings);
        }
        if (cleared == Cleared::No) ++failures;
    }
    // Nothing cleared: nothing of the medium is gone, and nothing is to change.
    if (failures == static_cast<int>(std::size(kCacheFiles))) {
        return NothingDeleted(media, ResultDatabaseOpenError, what, failure, warnings);
    }
    // A cache that could not be cleared keeps the medium's rows: the medium stays, marked partial,
    // in the same commit that clears the other caches.
    try {
        if (failures == 0) {
            DeleteVolumeRows(db, uniqnum, volumeid);
        } else {
            SetVolumeRowState(db, VolumeStateColumn::Cache, uniqnum, volumeid, CachePartial);
        }
    } catch (const wxSQLite3Exception& e) {
        LogStorageWarning(function, failures == 0 ? kDeleteFailure : kUpdateFailure, e.GetMessage());
        return NothingDeleted(media, ResultDatabaseOpenError, what, e.GetMessage(), warnings);
    }
    if (media.StopRequested()) return NothingDeleted(media, ResultCancelled, what, failure, warnings);
    media.StopStatementsOnRequest(false);
    if (!media.CommitAndConfirm(function, failure, [&](wxSQLite3Database& registerDb) {
            ZDVStorageVolDesc volume;
            return !(FindVolumeRow(registerDb, uniqnum, volumeid, volume) &&
                     (failures == 0 || volume.iscached != CachePartial));
        })) {
        return NothingDeleted(media, ResultDatabaseOpenError, what, failure, warnings);
    }
    if (failures == 0) return ResultOk;
    // A damaged cache file fails the same way when the medium is deleted or added again: only
    // deleting the whole cash register, whose files go whole, gets past it.
    warnings.ShowWarning(wxString::FromUTF8(
        "Nie udało się usunąć wpisów w pamięci podręcznej dotyczących tego nośnika, status nośnika "
        "będzie zmieniony na 'DANE CZĘŚCIOWE' (szczegóły w pliku applog.log). Jeśli plik pamięci "
        "podręcznej kasy jest uszkodzony, nie pomoże ani ponowne usunięcie, ani ponowne dodanie "
        "nośnika: usuń całą kasę i dodaj ponownie wszystkie jej nośniki."));
    return ResultCacheNotCleared;
}

// DelCashreg on its transaction; the caller releases it.
int DeleteCashRegister(MediaTransaction& media, const wxString& uniqnum, StorageWarningSink& warnings,
                       const char* function) {
    const char* const what = "danych kasy";
    if (const int r = media.Begin(function); r != ResultOk) {
        return NothingDeleted(media, r, what, media.Failure(), warnings);
    }
    media.StopStatementsOnRequest();
    bool registered = false;
    try {
        registered = !VolumeRowsOf(media.Db(), uniqnum).empty();
    } catch (const wxSQLite3Exception& e) {
        LogStorageWarning(function, kSelectFailure, e.GetMessage());
        return NothingDeleted(media, ResultDatabaseOpenError, what, e.GetMessage(), warnings);
    }
    if (!registered) {
        // Files that a killed delete left behind go all the same, with those of every cash register
        // the register holds no medium of.
        warnings.ShowWarning(wxString::FromUTF8("Kasa '") + uniqnum +
                             wxString::FromUTF8("' nie ma nośników zapisanych w bazie nośników (została już usunięta?)."));
        return ResultNotRegistered;
    }
    return DeleteWithCacheFiles(media, uniqnum, -1, what, warnings, function);
}

}  // namespace

int ZDVStorage::DelVolume(const wxString& uniqnum, int volumeid, StorageWarningSink& warnings,
                          const KeepGoingCheck& keepGoing) {
    const char* const function = "ZDVStorage::DelVolume";
    MediaTransaction media(keepGoing);
    const int result = DeleteMedium(media, uniqnum, volumeid, warnings, function);
    media.RemoveFilesOfNoMedium(function);
    return result;
}

int ZDVStorage::DelCashreg(const wxString& uniqnum, StorageWarningSink& warnings,
                           const KeepGoingCheck& keepGoing) {
    const char* const function = "ZDVStorage::DelCashreg";
    MediaTransaction media(keepGoing);
    const int result = DeleteCashRegister(media, uniqnum, warnings, function);
    media.RemoveFilesOfNoMedium(function);
    return result;
}

namespace {

// The 4-byte big-endian counter at offset 24 of a database file's header; -1 when unreadable.
long long FileChangeCounter(const wxString& path) {
    const wxLogNull quiet;
    wxFFile file(path, "rb");
    unsigned char header[28];
    if (!file.IsOpened() || file.Read(header, sizeof header) != sizeof header) return -1;
    return static_cast<long long>(header[24]) << 24 | header[25] << 16 | header[26] << 8 | header[27];
}

}  // namespace

long long ZDVStorage::RegisterChangeCounter() { return FileChangeCounter(RegisterFilePath()); }

std::array<long long, 3> ZDVStorage::CacheChangeCounters(const wxString& uniqnum) {
    std::array<long long, 3> counters{};
    const char* const extensions[] = {".sq1", ".sq2", ".sq3"};
    for (size_t i = 0; i < counters.size(); ++i) {
        const wxString path = CacheFilePath(uniqnum, extensions[i]);
        // A file that an add swapped in may have the counter of the one it replaced: its inode
        // tells them apart.
        const long long counter = FileChangeCounter(path);
        counters[i] = counter < 0 ? -1 : counter ^ static_cast<long long>(IdentityOf(path).inode << 32);
    }
    return counters;
}

void ZDVStorage::RemoveLeftOverFiles() {
    MediaTransaction media([] { return false; });
    if (media.Begin("ZDVStorage::RemoveLeftOverFiles") == ResultOk) {
        media.RemoveFilesOfNoMedium("ZDVStorage::RemoveLeftOverFiles");
    }
}

wxString ZDVStorage::RegisterBusyText() {
    return wxString::FromUTF8(
        "Trwa inne dodawanie lub usuwanie nośników. Stan bazy danych pozostał niezmieniony - spróbuj ponownie po "
        "jego zakończeniu.");
}
