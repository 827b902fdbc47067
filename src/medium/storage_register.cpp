// The register of media: table volumes of "registry.sq3" in the cache folder, one row per medium
// of a cash register, with its creation and column migration and every register operation of
// ZDVStorage. Each operation opens its own connection and closes it before returning; the unique
// number, the medium number and every other value are bound as parameters.
#include <algorithm>
#include <vector>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/wxsqlite3.h>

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

const char* const kInsertVolume =
    "INSERT INTO volumes (uniqnum,volumeid,numfrom,numto,datefrom,dateto,isclosed,iscached,flags,path) "
    "VALUES (?,?,?,?,?,?,?,?,?,?);";
const char* const kSelectVolume = "SELECT * FROM volumes WHERE uniqnum=? AND volumeid=?;";

// Gives a register its unique key of (uniqnum, volumeid), dropping the later rows of a medium held
// twice, in one transaction. A table the key cannot be put on (damaged) is logged and used as it
// is: its own statements then fail.
void AddUniqueMedium(wxSQLite3Database& db) {
    try {
        if (db.ExecuteScalar(kHasUniqueMedium) != 0) return;
        db.Begin(WXSQLITE_TRANSACTION_IMMEDIATE);
        db.ExecuteUpdate(kDropLaterRowsOfAMedium);
        db.ExecuteUpdate(kUniqueMedium);
        db.Commit();
    } catch (const wxSQLite3Exception& e) {
        LogStorageWarning("ZDVStorage::CreateMainTables", "GLOBAL: Blad tworzenia tabeli volumes (update):  ",
                          e.GetMessage());
        try {
            if (!db.GetAutoCommit()) db.Rollback();
        } catch (const wxSQLite3Exception&) {
        }
    }
}

void InsertVolume(wxSQLite3Database& db, const ZDVStorageVolDesc& volume) {
    wxSQLite3Statement statement = db.PrepareStatement(kInsertVolume);
    statement.Bind(1, volume.uniqnum);
    statement.Bind(2, volume.volumeid);
    statement.Bind(3, volume.numfrom);
    statement.Bind(4, volume.numto);
    statement.Bind(5, RegisterDateText(volume.datefrom));
    statement.Bind(6, RegisterDateText(volume.dateto));
    statement.Bind(7, volume.isclosed);
    statement.Bind(8, volume.iscached);
    statement.Bind(9, volume.flags);
    statement.Bind(10, volume.path);
    statement.ExecuteUpdate();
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

// Opens the register without checking its table and runs work(db), for the deletions that must
// work on any register file. An open failure is logged with kOpenFailure, a failure inside work
// with failurePrefix; returns whether both succeeded.
template <class Work>
bool RunOnRegister(const char* function, const char* failurePrefix, Work work) {
    wxSQLite3Database db;
    try {
        OpenStorageDatabase(db, RegisterFilePath());
    } catch (const wxSQLite3Exception& e) {
        LogStorageWarning(function, kOpenFailure, e.GetMessage());
        return false;
    }
    try {
        work(db);
    } catch (const wxSQLite3Exception& e) {
        LogStorageWarning(function, failurePrefix, e.GetMessage());
        return false;
    }
    return true;
}

// Runs an UPDATE or DELETE of the register bound to (uniqnum, volumeid) after the leading values.
void RunForMedium(wxSQLite3Database& db, const char* sql, const wxString& uniqnum, int volumeid) {
    wxSQLite3Statement statement = db.PrepareStatement(sql);
    statement.Bind(1, uniqnum);
    statement.Bind(2, volumeid);
    statement.ExecuteUpdate();
}

// Removes the three cache files of a cash register with any journal of theirs (a journal left
// beside a later file of that name would be played into it). True when none of them remains; a
// file that cannot be removed is logged.
bool RemoveCacheFiles(const char* function, const wxString& uniqnum) {
    bool removed = true;
    for (const char* extension : {".sq3", ".sq2", ".sq1"}) {
        const wxString path = CacheFilePath(uniqnum, extension);
        for (const wxString& file : {path + "-journal", path}) {
            if (wxFileName::Exists(file, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW) && !wxRemoveFile(file)) {
                LogStorageWarning(function, wxString::FromUTF8("Nie można usunąć pliku "), file);
                removed = false;
            }
        }
    }
    return removed;
}

int UpdateIntColumn(const char* function, const char* sql, const wxString& uniqnum, int volumeid, int value) {
    return WithRegister(function, false, OnNewTable::Answer, kUpdateFailure, [&](wxSQLite3Database& db) {
        wxSQLite3Statement statement = db.PrepareStatement(sql);
        statement.Bind(1, value);
        statement.Bind(2, uniqnum);
        statement.Bind(3, volumeid);
        statement.ExecuteUpdate();
        return static_cast<int>(ResultOk);
    });
}

ZDVStorageVolDesc ReadVolume(wxSQLite3ResultSet& rows) {
    ZDVStorageVolDesc volume;
    volume.volumeid = rows.GetInt("volumeid", 0);
    volume.numfrom = rows.GetInt("numfrom", 0);
    volume.numto = rows.GetInt("numto", 0);
    volume.isclosed = rows.GetInt("isclosed", 0);
    volume.iscached = rows.GetInt("iscached", 0);
    volume.flags = rows.GetInt("flags", 0);
    volume.uniqnum = rows.GetString("uniqnum");
    volume.path = rows.GetString("path");
    // A damaged date leaves the date unknown; the rest of the row still counts.
    try {
        volume.datefrom = ParseRegisterDate(rows.GetString("datefrom"));
        volume.dateto = ParseRegisterDate(rows.GetString("dateto"));
    } catch (const wxSQLite3Exception&) {
    }
    return volume;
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
            db.Begin(WXSQLITE_TRANSACTION_IMMEDIATE);
            exists = db.TableExists("volumes");
            if (!exists) {
                db.ExecuteUpdate(kCreateVolumes);
                db.ExecuteUpdate(kUniqueMedium);
            }
            db.Commit();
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
                            InsertVolume(db, volume);
                            return static_cast<int>(ResultOk);
                        });
}

int ZDVStorage::RegisterVolume(const ZDVStorageVolDesc& volume, int& storedState, bool& checked) {
    checked = false;
    return WithRegister("ZDVStorage::RegisterVolume", false, OnNewTable::Run, kInsertFailure,
                        [&](wxSQLite3Database& db) {
                            // Immediate: a second add waits here until the first has registered.
                            db.Begin(WXSQLITE_TRANSACTION_IMMEDIATE);
                            wxSQLite3Statement select = db.PrepareStatement(kSelectVolume);
                            select.Bind(1, volume.uniqnum);
                            select.Bind(2, volume.volumeid);
                            wxSQLite3ResultSet rows = select.ExecuteQuery();
                            checked = true;
                            if (rows.NextRow()) {
                                storedState = rows.GetInt("isclosed", 0);
                                return static_cast<int>(ResultRegistered);
                            }
                            rows.Finalize();
                            InsertVolume(db, volume);
                            db.Commit();
                            return static_cast<int>(ResultOk);
                        });
}

int ZDVStorage::CheckExists(const wxString& uniqnum, int volumeid, int* iscached, int* isclosed) {
    return WithRegister("ZDVStorage::CheckExists", false, OnNewTable::Answer, kSelectFailure,
                        [&](wxSQLite3Database& db) {
                            wxSQLite3Statement statement = db.PrepareStatement(kSelectVolume);
                            statement.Bind(1, uniqnum);
                            statement.Bind(2, volumeid);
                            wxSQLite3ResultSet rows = statement.ExecuteQuery();
                            if (!rows.NextRow()) {
                                return static_cast<int>(ResultOk);
                            }
                            if (iscached != nullptr) {
                                *iscached = rows.GetInt("iscached", 0);
                            }
                            if (isclosed != nullptr) {
                                *isclosed = rows.GetInt("isclosed", 0);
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
                                volumes.push_back(ReadVolume(rows));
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
    return UpdateIntColumn("ZDVStorage::UpdateVolumeCacheStatus",
                           "UPDATE volumes SET iscached=? WHERE uniqnum=? AND volumeid=?;", uniqnum, volumeid,
                           cacheState);
}

int ZDVStorage::UpdateVolumeStatus(const wxString& uniqnum, int volumeid, int volumeState) {
    return UpdateIntColumn("ZDVStorage::UpdateVolumeStatus",
                           "UPDATE volumes SET isclosed=? WHERE uniqnum=? AND volumeid=?;", uniqnum, volumeid,
                           volumeState);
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

int ZDVStorage::DelVolume(const wxString& uniqnum, int volumeid, StorageWarningSink& warnings) {
    const char* const function = "ZDVStorage::DelVolume";
    const wxString notCleared = wxString::FromUTF8(
        "Nie udało się usunąć wpisów w pamięci podręcznej dotyczących tego nośnika, status nośnika "
        "będzie zmieniony na 'DANE CZĘŚCIOWE'. Usuń nośnik i dodaj go ponownie w celu usunięcia "
        "problemu.");
    auto markPartial = [&] {
        RunOnRegister(function, kUpdateFailure, [&](wxSQLite3Database& db) {
            RunForMedium(db, "UPDATE volumes SET iscached=2 WHERE uniqnum=? AND volumeid=? ;", uniqnum, volumeid);
        });
    };

    // When no other medium of the cash register holds rows, the cache files go whole: nothing would
    // be left that the user could free. The medium is marked partial until they are gone, so that
    // a failure or a crash in between leaves it in the tree to be deleted again.
    std::vector<ZDVStorageVolDesc> volumes;
    const bool othersLoaded =
        EnumVolumes(uniqnum, volumes, -1) != ResultOk ||
        std::any_of(volumes.begin(), volumes.end(), [&](const ZDVStorageVolDesc& volume) {
            return volume.volumeid != volumeid && volume.iscached != CacheNotLoaded;
        });
    int failures = 0;
    if (!othersLoaded) {
        markPartial();
        if (!RemoveCacheFiles(function, uniqnum)) ++failures;
    } else {
        for (const char* extension : {".sq1", ".sq2", ".sq3"}) {
            wxSQLite3Database cache;
            try {
                OpenStorageDatabase(cache, CacheFilePath(uniqnum, extension));
            } catch (const wxSQLite3Exception& e) {
                LogStorageWarning(function, kOpenFailure, e.GetMessage());
                ++failures;
                continue;
            }
            try {
                wxSQLite3Statement statement = cache.PrepareStatement("DELETE FROM cache WHERE  volumeid=? ;");
                statement.Bind(1, volumeid);
                statement.ExecuteUpdate();
            } catch (const wxSQLite3Exception& e) {
                // A cash register never imported has cache files without a table: nothing to delete.
                if (!e.GetMessage().Lower().Contains("no such")) {
                    LogStorageWarning(function, kDeleteFailure, e.GetMessage());
                    ++failures;
                }
            }
        }
    }

    if (failures != 0) {
        warnings.ShowWarning(notCleared);
        markPartial();
        return ResultCacheNotCleared;
    }
    const bool deleted = RunOnRegister(function, kDeleteFailure, [&](wxSQLite3Database& db) {
        RunForMedium(db, "DELETE FROM volumes WHERE uniqnum=? AND volumeid=? ;", uniqnum, volumeid);
    });
    return deleted ? ResultOk : ResultCacheNotCleared;
}

int ZDVStorage::DelCashreg(const wxString& uniqnum) {
    const char* const function = "ZDVStorage::DelCashreg";
    // Its loaded media are marked partial until the files are gone (see DelVolume).
    const bool marked = RunOnRegister(function, kUpdateFailure, [&](wxSQLite3Database& db) {
        wxSQLite3Statement statement =
            db.PrepareStatement("UPDATE volumes SET iscached=2 WHERE uniqnum=? AND iscached<>0;");
        statement.Bind(1, uniqnum);
        statement.ExecuteUpdate();
    });
    if (!marked) return ResultDatabaseOpenError;
    if (!RemoveCacheFiles(function, uniqnum)) return ResultCacheNotCleared;
    const bool deleted = RunOnRegister(function, kDeleteFailure, [&](wxSQLite3Database& db) {
        wxSQLite3Statement statement = db.PrepareStatement("DELETE FROM volumes WHERE uniqnum=?;");
        statement.Bind(1, uniqnum);
        statement.ExecuteUpdate();
    });
    return deleted ? ResultOk : ResultDatabaseOpenError;
}
