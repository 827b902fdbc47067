// The register of media: table volumes of "registry.sq3" in the cache folder, one row per medium
// of a cash register, with its creation and column migration and every register operation of
// ZDVStorage. Each operation opens its own connection and closes it before returning; the unique
// number, the medium number and every other value are bound as parameters. The deletes change the
// register and the caches in one transaction under the lock of adds and deletes (MediaTransaction).
#include <string>
#include <vector>

#include <wx/wxsqlite3.h>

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
    wxSQLite3Database db;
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

int ZDVStorage::UpdateVolumePath(const wxString& uniqnum, int volumeid, const wxString& path) {
    return WithRegister("ZDVStorage::UpdateVolumePath", false, OnNewTable::Answer, kUpdateFailure,
                        [&](wxSQLite3Database& db) {
                            wxSQLite3Statement statement =
                                db.PrepareStatement("UPDATE volumes SET path=? WHERE uniqnum=? AND volumeid=?;");
                            statement.Bind(1, path);
                            statement.Bind(2, uniqnum);
                            statement.Bind(3, volumeid);
                            statement.ExecuteUpdate();
                            return static_cast<int>(ResultOk);
                        });
}

namespace {

// Empties what the caches of a cash register hold of medium volumeid inside a delete's
// transaction: its rows when other media hold rows, else the whole table, dropped and created
// again (fast, and the lists of the media that stay answer empty). A cache without its table gets
// one. False, logged, when the file cannot be attached or changed; nothing of it is then changed.
bool ClearMediumFromCache(MediaTransaction& media, const wxString& uniqnum, int volumeid, const CacheFile& cache,
                          bool othersLoaded, const char* function) {
    try {
        media.AttachCache(uniqnum, cache.extension, cache.schema);
    } catch (const wxSQLite3Exception& e) {
        LogStorageWarning(function, kOpenFailure, e.GetMessage());
        return false;
    }
    wxSQLite3Database& db = media.Db();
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
                if (!e.GetMessage().Lower().Contains("no such table")) throw;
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
        db.ExecuteUpdate("RELEASE clear_cache;");
        return true;
    } catch (const wxSQLite3Exception& e) {
        LogStorageWarning(function, StatementFailurePrefix(sql), e.GetMessage());
        try {
            if (!db.GetAutoCommit()) {
                db.ExecuteUpdate("ROLLBACK TO clear_cache;");
                db.ExecuteUpdate("RELEASE clear_cache;");
            }
        } catch (const wxSQLite3Exception&) {
        }
        return false;
    }
}

}  // namespace

int ZDVStorage::DelVolume(const wxString& uniqnum, int volumeid, StorageWarningSink& warnings,
                          const std::function<bool()>& cancelled) {
    const char* const function = "ZDVStorage::DelVolume";
    MediaTransaction media(cancelled);
    if (const int r = media.Begin(function); r != ResultOk) {
        return r == ResultRegisterBusy ? r : static_cast<int>(ResultCacheNotCleared);
    }
    media.StopCancelling();
    wxSQLite3Database& db = media.Db();
    bool othersRegistered = false, othersLoaded = false;
    try {
        for (const ZDVStorageVolDesc& volume : VolumeRowsOf(db, uniqnum)) {
            if (volume.volumeid == volumeid) continue;
            othersRegistered = true;
            if (volume.iscached != CacheNotLoaded) othersLoaded = true;
        }
    } catch (const wxSQLite3Exception& e) {
        LogStorageWarning(function, kSelectFailure, e.GetMessage());
        return ResultCacheNotCleared;
    }

    if (!othersRegistered) {
        // The cash register's last medium: its cache files go once its row is gone, before anyone
        // else may take the lock.
        try {
            DeleteVolumeRows(db, uniqnum, volumeid);
            media.Commit();
        } catch (const wxSQLite3Exception& e) {
            LogStorageWarning(function, kDeleteFailure, e.GetMessage());
            return ResultCacheNotCleared;
        }
        return media.RemoveCacheFiles(uniqnum, {".sq3", ".sq2", ".sq1"}, function) ? ResultOk
                                                                                 : ResultCacheNotCleared;
    }

    int failures = 0;
    for (const CacheFile& cache : kCacheFiles) {
        if (!ClearMediumFromCache(media, uniqnum, volumeid, cache, othersLoaded, function)) ++failures;
    }
    // A cache that could not be cleared keeps the medium's rows: the medium stays, marked partial,
    // in the same commit that clears the other caches.
    bool markedPartial = false;
    try {
        if (failures == 0) {
            DeleteVolumeRows(db, uniqnum, volumeid);
        } else {
            markedPartial = SetVolumeRowState(db, VolumeStateColumn::Cache, uniqnum, volumeid, CachePartial) != 0;
        }
        media.Commit();
    } catch (const wxSQLite3Exception& e) {
        LogStorageWarning(function, failures == 0 ? kDeleteFailure : kUpdateFailure, e.GetMessage());
        return ResultCacheNotCleared;
    }
    media.Release();
    if (failures == 0) return ResultOk;
    if (markedPartial) {
        warnings.ShowWarning(wxString::FromUTF8(
            "Nie udało się usunąć wpisów w pamięci podręcznej dotyczących tego nośnika, status nośnika "
            "będzie zmieniony na 'DANE CZĘŚCIOWE'. Usuń nośnik i dodaj go ponownie w celu usunięcia "
            "problemu."));
    }
    return ResultCacheNotCleared;
}

int ZDVStorage::DelCashreg(const wxString& uniqnum, const std::function<bool()>& cancelled) {
    const char* const function = "ZDVStorage::DelCashreg";
    MediaTransaction media(cancelled);
    if (const int r = media.Begin(function); r != ResultOk) {
        return r == ResultRegisterBusy ? r : static_cast<int>(ResultDatabaseOpenError);
    }
    media.StopCancelling();
    try {
        DeleteVolumeRows(media.Db(), uniqnum, -1);
        media.Commit();
    } catch (const wxSQLite3Exception& e) {
        LogStorageWarning(function, kDeleteFailure, e.GetMessage());
        return ResultDatabaseOpenError;
    }
    // The register holds no medium of it any more: its files go before anyone else may take the lock.
    return media.RemoveCacheFiles(uniqnum, {".sq3", ".sq2", ".sq1"}, function) ? ResultOk : ResultCacheNotCleared;
}

wxString ZDVStorage::RegisterBusyText() {
    return wxString::FromUTF8(
        "Trwa inne dodawanie lub usuwanie nośników. Stan bazy danych pozostał niezmieniony - spróbuj ponownie po "
        "jego zakończeniu.");
}
