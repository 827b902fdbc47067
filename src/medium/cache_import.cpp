// The cache import of the add-medium worker: every day file of a medium is checked against its
// signature, decoded, and its documents, sale lines and reports are written into the three cache
// files of the cash register. The register and the three files are written through one connection
// (MediaTransaction: the register, and the caches attached once its lock is held) in one
// transaction that registers the medium and the earlier media of its history, makes way for any
// rows the medium already has and ends by setting its cache state, so that SQLite's multi-file
// commit makes the add all or nothing across the four, also when the process dies half-way: the
// caches hold a medium's rows exactly when the register says they are there, adding a medium
// again never stores its documents twice, and an add that fails or is cancelled leaves the register
// and the cache folder as they were. Where no other medium of the cash register holds rows - a first
// add, or a replacement of the only medium - the rows go instead into three new files, which take
// the place of the old ones once the register's commit marks them so (MediaTransaction): the old
// files' pages are neither rewritten nor left free, and a cancel only removes the new files. A year
// of a busy shop is a
// few hundred day files, some hundred thousand documents and a few million rows: the files are
// verified, decoded and turned into rows a few at a time on helper threads (DayFileLoader) while
// this thread writes the rows of the earlier ones, and each of the three INSERT statements is
// prepared once and bound for every row. A cancel is looked at before each stage and each day
// file, and the engine interrupts a long statement (the deletes of a replacement, an index build)
// once it is set, so that the import stops within moments at any point before its commit.

#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/filename.h>
#include <wx/wxsqlite3.h>
// After the wrapper, whose enumerations reuse the engine's macro names.
#include <sqlite3.h>

#include "medium/cache_import_rows.h"
#include "medium/cache_schema.h"
#include "medium/day_file_loader.h"
#include "medium/media_transaction.h"
#include "medium/register_rows.h"
#include "medium/result_code.h"
#include "medium/storage.h"
#include "medium/storage_add_thread.h"
#include "medium/storage_database.h"

namespace {

// The columns and values of the three INSERT statements, after "INSERT INTO <schema>.<table> ".
const char* const kDocumentValues =
    "(volumeid,doctype,docnumber,data,filename,offset,length,cancelled) VALUES (?,?,?,?,?,?,?,?);";
const char* const kSaleLineValues =
    "(volumeid,towar,stawka,data,parnumber,parline,filename,isfv,cancelled) VALUES (?,?,?,?,?,?,?,?,?);";
const char* const kReportValues =
    "(volumeid,doctype,subdoctype,docnumber,data,filename,offset,length,recdata,rectxt) VALUES (?,?,?,?,?,?,?,?,?,?);";

// The media of a cash register, other than one, whose rows may be in its caches.
const char* const kOtherLoadedMedia =
    "SELECT count(*) FROM main.volumes WHERE uniqnum=? AND volumeid<>? AND iscached<>0;";
const char* const kSetCacheState = "UPDATE main.volumes SET iscached=? WHERE uniqnum=? AND volumeid=?;";
const char* const kReplaceVolume =
    "UPDATE main.volumes SET iscached=?,numfrom=?,numto=?,datefrom=?,dateto=?,isclosed=?,flags=?,path=? "
    "WHERE uniqnum=? AND volumeid=?;";

// Where the add's failures are logged.
const char* const kFunction = "ZDVStorageAddThread::CacheVolume";

// How many steps of the engine's virtual machine run between two looks at the stop check: some
// tens of microseconds.
constexpr int kStepsBetweenCancelChecks = 4000;

// A failed statement: the message for the worker's list, which names the statement.
struct StatementFailure {
    wxString message;
};

// The failure of sql: the prefix that names its statement, and the engine's message.
StatementFailure FailureOf(const std::string& sql, const wxSQLite3Exception& e) {
    return {StatementFailurePrefix(sql) + e.GetMessage()};
}

// A prepared statement with the prefix of its failures.
struct Prepared {
    wxSQLite3Statement statement;
    wxString failurePrefix;
};

// One of the three INSERT statements, in the engine's own interface: a year's millions of rows are
// bound without the wrapper's copy of every text.
struct RowInsert {
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement{nullptr, &sqlite3_finalize};
    wxString failurePrefix;
};

// Binds a text that outlives the statement's step.
void BindText(sqlite3_stmt* statement, int column, const char* text) {
    sqlite3_bind_text(statement, column, text, -1, SQLITE_STATIC);
}

// The add's transaction over the register and the three caches of one cash register, with the
// three prepared INSERT statements. Whatever is not committed is rolled back on destruction, and
// the cache files that the add created are removed again when no medium of the cash register is
// registered then. Once `keepGoing` answers false, every statement fails at its next few thousand
// steps and a wait for a lock gives up. Caches written in place (beside other media's rows) are
// synced each time pagesBetweenSyncs more pages went to them: a rollback ends by syncing every cache
// file it restored, and so does the commit, and that sync writes out whatever of the add the system
// still holds - up to a year's rows and indexes, some hundreds of MB, which took a cancel up to a
// second. New files are synced once, by the commit: a cancel removes them unsynced.
class CacheTransaction {
public:
    CacheTransaction(KeepGoingCheck keepGoing, int pagesBetweenSyncs)
        : m_keepGoing(std::move(keepGoing)), m_media(m_keepGoing), m_pagesBetweenSyncs(pagesBetweenSyncs) {}
    CacheTransaction(const CacheTransaction&) = delete;
    CacheTransaction& operator=(const CacheTransaction&) = delete;
    ~CacheTransaction() { End(); }

    // Takes the register's lock, waiting while another add or delete holds it: 0; 1013 when
    // interrupted meanwhile; 1002 when the register cannot be opened or locked.
    int Begin() {
        const int result = m_media.Begin(kFunction);
        if (result == ResultOk) {
            sqlite3_progress_handler(Handle(), kStepsBetweenCancelChecks, &CacheTransaction::OnProgress, this);
            // The index builds sort on this thread alone. The engine's sorting threads merge and
            // write a megabyte at a time that no stop check reaches, and a cancel waits for them: up
            // to 0.8 s on two busy cores, where they also made the builds no faster.
            sqlite3_limit(Handle(), SQLITE_LIMIT_WORKER_THREADS, 0);
        }
        return result;
    }
    wxSQLite3Database& Register() { return m_media.Db(); }
    // The message of a failed sync of a cache file, which interrupted the statement that ran; empty
    // when none failed.
    const wxString& SyncFailure() const { return m_syncFailure; }

    // True when the register says that no medium of uniqnum but volumeid holds rows: the rows of
    // the medium then go into new files that replace the caches whole. A replacement then costs
    // what a fresh add does (deleting a year's rows one by one and inserting the new ones into the
    // indexes took twice as long), and leaves no free pages behind (new tables inside the old files
    // left the old ones' pages free, the files twice their size for good). Throws StatementFailure.
    bool ReplacesEveryRow(const wxString& uniqnum, int volumeid) {
        Prepared others = Prepare(kOtherLoadedMedia);
        try {
            others.statement.Bind(1, uniqnum);
            others.statement.Bind(2, volumeid);
            return others.statement.ExecuteScalar() == 0;
        } catch (const wxSQLite3Exception& e) {
            throw StatementFailure{others.failurePrefix + e.GetMessage()};
        }
    }

    // Attaches the three caches of uniqnum, creating those that are missing, or with newFiles the
    // new files that are to replace them. 0, or 1002.
    int AttachCaches(const wxString& uniqnum, bool newFiles) {
        m_newFiles = newFiles;
        for (const CacheFile& cache : kCacheFiles) {
            try {
                if (newFiles) {
                    m_media.AttachNewCache(uniqnum, cache.extension, cache.schema);
                } else {
                    m_media.AttachCache(uniqnum, cache.extension, cache.schema);
                }
            } catch (const wxSQLite3Exception&) {
                return ResultDatabaseOpenError;
            }
        }
        return ResultOk;
    }

    // Makes way for the rows of the medium; throws StatementFailure. A new file, or a cache without
    // its table, gets it, as every cache file has it, and the rows go straight into it. Beside
    // other media's rows the medium's own are deleted.
    void MakeWayForMedium(int volumeid) {
        for (const CacheFile& cache : kCacheFiles) {
            const std::string schema = cache.schema;
            if (m_newFiles || !HasCacheTable(schema)) {
                Execute(CacheTableStatement(schema + ".cache", cache.kind));
            } else {
                Prepared statement = Prepare(("DELETE FROM " + schema + ".cache WHERE volumeid=?;").c_str());
                Run(statement, [&] { statement.statement.Bind(1, volumeid); });
            }
        }
    }

    // Prepares the three statements; throws StatementFailure.
    void PrepareInserts() {
        m_documents = PrepareInsert(0, kDocumentValues);
        m_saleLines = PrepareInsert(1, kSaleLineValues);
        m_reports = PrepareInsert(2, kReportValues);
    }

    // Writes the rows of one day file; throws StatementFailure. Each table gets its rows in
    // document order, as if they were written document by document.
    void Write(const ImportRows& rows, int volumeid) {
        const char* fileName = rows.Text(rows.fileName);
        sqlite3_stmt* documents = m_documents.statement.get();
        for (const ImportDocumentRow& row : rows.documents) {
            sqlite3_bind_int(documents, 1, volumeid);
            sqlite3_bind_int(documents, 2, row.type);
            sqlite3_bind_int(documents, 3, row.number);
            BindText(documents, 4, rows.Text(row.date));
            BindText(documents, 5, fileName);
            sqlite3_bind_int64(documents, 6, row.start);
            sqlite3_bind_int64(documents, 7, row.length);
            sqlite3_bind_int(documents, 8, row.cancelled);
            Step(m_documents);
        }
        sqlite3_stmt* saleLines = m_saleLines.statement.get();
        for (const ImportSaleLineRow& row : rows.saleLines) {
            sqlite3_bind_int(saleLines, 1, volumeid);
            BindText(saleLines, 2, rows.Text(row.goodsName));
            sqlite3_bind_int(saleLines, 3, row.slot);
            BindText(saleLines, 4, rows.Text(row.date));
            sqlite3_bind_int(saleLines, 5, row.receiptNumber);
            BindText(saleLines, 6, rows.Text(row.text));
            BindText(saleLines, 7, fileName);
            sqlite3_bind_int(saleLines, 8, row.invoice);
            sqlite3_bind_int(saleLines, 9, row.cancelled);
            Step(m_saleLines);
        }
        sqlite3_stmt* reports = m_reports.statement.get();
        for (const ImportReportRow& row : rows.reports) {
            sqlite3_bind_int(reports, 1, volumeid);
            sqlite3_bind_int(reports, 2, row.type);
            sqlite3_bind_int(reports, 3, row.subtype);
            sqlite3_bind_int(reports, 4, row.number);
            BindText(reports, 5, rows.Text(row.date));
            BindText(reports, 6, fileName);
            sqlite3_bind_int64(reports, 7, row.start);
            sqlite3_bind_int64(reports, 8, row.length);
            BindText(reports, 9, rows.Text(row.recordText));
            BindText(reports, 10, rows.Text(row.printout));
            Step(m_reports);
        }
    }

    // Sets the medium's cache state in the register and, for a replacement, the rest of its row as
    // the medium now reads; throws StatementFailure, also when the register does not hold the medium
    // (the rows would belong to no medium).
    void SetCacheState(const wxString& uniqnum, int volumeid, int cacheState, const ZDVStorageVolDesc* replacement) {
        Prepared statement = Prepare(replacement ? kReplaceVolume : kSetCacheState);
        const int changed = Run(statement, [&] {
            int column = 1;
            statement.statement.Bind(column++, cacheState);
            if (replacement) {
                statement.statement.Bind(column++, replacement->numfrom);
                statement.statement.Bind(column++, replacement->numto);
                statement.statement.Bind(column++, RegisterDateText(replacement->datefrom));
                statement.statement.Bind(column++, RegisterDateText(replacement->dateto));
                statement.statement.Bind(column++, replacement->isclosed);
                statement.statement.Bind(column++, replacement->flags);
                statement.statement.Bind(column++, replacement->path);
            }
            statement.statement.Bind(column++, uniqnum);
            statement.statement.Bind(column++, volumeid);
        });
        if (changed == 0) {
            throw StatementFailure{statement.failurePrefix + wxString::FromUTF8("nośnik nie jest zarejestrowany")};
        }
    }

    // Builds the indexes the list queries use, once the rows are in: building an index over a table
    // costs less than keeping it sorted row by row. A cache that has them already keeps them up to
    // date as the rows go in, under the names it has. Throws StatementFailure.
    void CreateIndexes() {
        for (const CacheFile& cache : kCacheFiles) {
            for (const std::string& sql :
                 CacheIndexStatements(cache.schema, cache.kind, IndexNamesOf(Handle(), cache.schema, cache.kind))) {
                Execute(sql);
            }
        }
    }

    // Commits the register and the three caches at once, and lets others have the register; throws
    // StatementFailure when nothing was added (the transaction is then rolled back). A commit that
    // failed after the engine's commit point added the medium all the same, with cacheState, which
    // the register then holds: LateCommitFailure() gives the engine's message. The commit itself is
    // never interrupted; it waits for readers of the caches in other processes as long as they read,
    // or until keepGoing says to stop (GaveUp, nothing added). New files take the place of the
    // caches once committed; readers of the old ones are waited for before the commit, so that no
    // list read after it comes from them.
    void Commit(const wxString& uniqnum, int volumeid, int cacheState) {
        sqlite3_progress_handler(Handle(), 0, nullptr, nullptr);
        if (m_newFiles) {
            try {
                if (!m_media.MarkCacheSwaps(kFunction)) {
                    throw StatementFailure{wxString::FromUTF8("Błąd zapisu folderu ") + CacheFolderFile(wxString())};
                }
            } catch (const wxSQLite3Exception& e) {
                throw StatementFailure{StatementFailurePrefix("INSERT") + e.GetMessage()};
            }
            if (m_media.LockCacheFiles(uniqnum, {".sq1", ".sq2", ".sq3"}, kFunction) != ResultOk) {
                throw StatementFailure{StatementFailurePrefix("COMMIT") + m_media.Failure()};
            }
        }
        wxString failure;
        const bool committed = m_media.CommitAndConfirm(kFunction, failure, [&](wxSQLite3Database& db) {
            // The read first settles what the failure left; every commit changes the register's header.
            ZDVStorageVolDesc volume;
            return FindVolumeRow(db, uniqnum, volumeid, volume) && volume.iscached == cacheState &&
                   m_media.RegisterChangedSinceBegin();
        });
        if (!committed) throw StatementFailure{StatementFailurePrefix("COMMIT") + failure};
        m_lateCommitFailure = failure;
        m_committed = true;
        if (m_newFiles && !m_media.CompleteCacheSwaps(kFunction)) {
            m_lateCommitFailure = wxString::FromUTF8(
                "nowych plików kasy nie można było jeszcze umieścić w katalogu cache; zrobi to następne "
                "uruchomienie programu");
        }
        End();
    }
    const wxString& LateCommitFailure() const { return m_lateCommitFailure; }
    // True when a wait for a lock ended because keepGoing said to stop.
    bool GaveUp() const { return m_media.GaveUp(); }

private:
    sqlite3* Handle() { return m_media.Db().Handle(); }

    // Between two steps of a statement: syncs what the add wrote when it is due, and interrupts
    // the statement on a cancel or a failed sync.
    static int OnProgress(void* transaction) {
        auto* self = static_cast<CacheTransaction*>(transaction);
        if (!self->m_newFiles && !self->SyncWrittenPages()) return 1;
        return self->m_keepGoing() ? 0 : 1;
    }

    // Syncs the three caches once pagesBetweenSyncs pages were written to them since the last
    // time; false when a sync failed (SyncFailure tells which). A failed sync must end the add: the
    // system may report a write error once only, and a later sync of the same file then succeeds
    // although pages were lost.
    bool SyncWrittenPages() {
        if (!m_syncFailure.empty()) return false;
        int written = 0, highest = 0;
        if (sqlite3_db_status(Handle(), SQLITE_DBSTATUS_CACHE_WRITE, &written, &highest, 0) != SQLITE_OK ||
            written - m_writtenAtSync < m_pagesBetweenSyncs) {
            return true;
        }
        m_writtenAtSync = written;
        for (const CacheFile& cache : kCacheFiles) {
            sqlite3_file* file = nullptr;
            if (sqlite3_file_control(Handle(), cache.schema, SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
                file == nullptr || file->pMethods == nullptr) {
                continue;
            }
            if (const int rc = file->pMethods->xSync(file, SQLITE_SYNC_NORMAL); rc != SQLITE_OK) {
                m_syncFailure = wxString::Format(wxString::FromUTF8("Błąd zapisu pliku %s. Kod: %d"),
                                                 wxString::FromUTF8(sqlite3_db_filename(Handle(), cache.schema)), rc);
                return false;
            }
        }
        return true;
    }

    // Ends the add: rolls back what is not committed and, under the same lock, removes the cache
    // files of every cash register the register holds no medium of - those this add created when
    // it did not commit, and those that a killed add or delete left - then lets others have the
    // register.
    void End() {
        m_media.RemoveFilesOfNoMedium(kFunction);
        m_media.Release();
    }

    bool HasCacheTable(const std::string& schema) {
        const std::string sql =
            "SELECT count(*) FROM " + schema + ".sqlite_master WHERE type='table' AND name='cache';";
        try {
            return m_media.Db().ExecuteScalar(sql.c_str()) != 0;
        } catch (const wxSQLite3Exception& e) {
            throw FailureOf(sql, e);
        }
    }

    static std::string InsertStatement(size_t cache, const char* values) {
        return std::string("INSERT INTO ") + kCacheFiles[cache].schema + ".cache " + values;
    }

    void Execute(const std::string& sql) {
        try {
            m_media.Db().ExecuteUpdate(sql.c_str());
        } catch (const wxSQLite3Exception& e) {
            throw FailureOf(sql, e);
        }
    }

    RowInsert PrepareInsert(size_t cache, const char* values) {
        const std::string sql = InsertStatement(cache, values);
        RowInsert insert;
        sqlite3_stmt* statement = nullptr;
        const int prepared = sqlite3_prepare_v2(Handle(), sql.c_str(), -1, &statement, nullptr);
        insert.statement.reset(statement);
        insert.failurePrefix = StatementFailurePrefix(sql);
        if (prepared != SQLITE_OK) throw StatementFailure{insert.failurePrefix + EngineMessage()};
        return insert;
    }

    // Executes an INSERT whose values are bound, and resets it; throws StatementFailure.
    void Step(RowInsert& insert) {
        const int stepped = sqlite3_step(insert.statement.get());
        sqlite3_reset(insert.statement.get());
        if (stepped != SQLITE_DONE) throw StatementFailure{insert.failurePrefix + EngineMessage()};
    }

    // The engine's message of the last failure, as the wrapper's exceptions give it.
    wxString EngineMessage() {
        const int code = sqlite3_extended_errcode(Handle());
        return wxString::FromUTF8(sqlite3_errstr(code)) + wxString::Format("[%d]: ", code) +
               wxString::FromUTF8(sqlite3_errmsg(Handle()));
    }

    Prepared Prepare(const char* sql) {
        try {
            return {m_media.Db().PrepareStatement(sql), StatementFailurePrefix(sql)};
        } catch (const wxSQLite3Exception& e) {
            throw FailureOf(sql, e);
        }
    }

    // Binds the values of one row (bind) and executes the statement; returns the rows changed.
    template <class Bind>
    static int Run(Prepared& prepared, Bind bind) {
        try {
            bind();
            const int changed = prepared.statement.ExecuteUpdate();
            prepared.statement.Reset();
            return changed;
        } catch (const wxSQLite3Exception& e) {
            throw StatementFailure{prepared.failurePrefix + e.GetMessage()};
        }
    }

    KeepGoingCheck m_keepGoing;
    MediaTransaction m_media;
    int m_pagesBetweenSyncs;
    int m_writtenAtSync = 0;  // the pages written to the caches by the last sync
    wxString m_syncFailure;
    wxString m_lateCommitFailure;
    bool m_committed = false;
    bool m_newFiles = false;  // the rows go into new files that replace the caches
    RowInsert m_documents;
    RowInsert m_saleLines;
    RowInsert m_reports;
};

}  // namespace

int ZDVStorageAddThread::CacheVolume(const wxString& dayFileFolder, const wxString& uniqnum, int volumeid,
                                     int deviceKind, const std::vector<ZDVStorageVolDesc>& toRegister,
                                     const ZDVStorageVolDesc* replacement) {
    ImportStage stage = ImportStage::Waiting;
    CacheTransaction caches([&] { return KeepGoingAt(stage); }, m_pagesBetweenSyncs);
    if (const int r = caches.Begin(); r != ResultOk) {
        m_messages.Add(r == ResultRegisterBusy
                           ? ZDVStorage::RegisterBusyText()
                           : wxString::Format(
                                 wxString::FromUTF8("Błąd kwerendy sprawdzającej istnienie voluminu. Kod %d"), r));
        return r;
    }
    stage = ImportStage::Deleting;
    if (const int r = AddVolume(caches.Register(), toRegister); r != ResultOk) return r;
    bool newFiles = false;
    try {
        newFiles = caches.ReplacesEveryRow(uniqnum, volumeid);
    } catch (const StatementFailure& failure) {
        m_messages.Add(failure.message);
        return ResultQueryError;
    }
    if (const int r = caches.AttachCaches(uniqnum, newFiles); r != ResultOk) {
        m_cacheFilesFailure = r;
        m_messages.Add(wxString::Format(wxString::FromUTF8("Nie można utworzyć plików bazy danych. Kod: %d"), r));
        return ResultNoCacheOrNoDayFiles;
    }

    wxString unlistedFolder;
    const wxArrayString dayFiles =
        WithoutCopies(ZDVStorage::ListDayFiles(dayFileFolder, &unlistedFolder), uniqnum, volumeid);
    if (!unlistedFolder.empty()) {
        m_messages.Add(wxString::FromUTF8("Nie można odczytać zawartości folderu ") + unlistedFolder);
    }
    // A statement interrupted by a cancel is the cancel, not a failure; one interrupted by a
    // failed sync fails with that.
    auto failed = [&](const StatementFailure& failure) {
        if (!KeepGoing()) return static_cast<int>(ResultCancelled);
        m_messages.Add(caches.SyncFailure().empty() ? failure.message : caches.SyncFailure());
        return static_cast<int>(ResultQueryError);
    };
    if (!KeepGoingAt(stage)) return ResultCancelled;
    int result = ResultOk;
    try {
        caches.MakeWayForMedium(volumeid);
        caches.PrepareInserts();
    } catch (const StatementFailure& failure) {
        result = failed(failure);
    }

    int failedFiles = 0;
    stage = ImportStage::Writing;
    DayFileLoader loader(dayFiles, uniqnum, volumeid, deviceKind, m_dayFileReadHook);
    for (size_t index = 0; index < dayFiles.size() && result != ResultCancelled; ++index) {
        if (m_dayFileHook) m_dayFileHook(index, dayFiles.size());
        if (!KeepGoingAt(stage)) {
            result = ResultCancelled;
            break;
        }
        const wxString& path = dayFiles[index];
        const LoadedDayFile file = loader.Take(index);
        if (file.signatureResult != ResultOk) {
            ++failedFiles;
            m_messages.Add(wxString::FromUTF8("Błąd podpisu pliku ") + path +
                           wxString::Format(". Kod: %d", file.signatureResult));
            continue;
        }
        if (const int r = file.decodeResult; r != ResultOk) {
            ++failedFiles;
            if (r >= 2000 && r <= 2200) {
                m_messages.Add(wxString::FromUTF8("Błąd pobierania danych. Plik ") + wxFileName(path).GetFullName() +
                               wxString::Format(", Kod: %d, Detale: %d", static_cast<int>(ResultDecodeError), r - 2000));
            } else {
                m_messages.Add(wxString::FromUTF8("Błąd odczytu pliku ") + path + wxString::Format(". Kod: %d", r));
            }
            continue;
        }
        if (result != ResultOk) continue;
        try {
            caches.Write(file.rows, volumeid);
        } catch (const StatementFailure& failure) {
            result = failed(failure);
        }
    }
    if (result != ResultOk) return result;  // the transaction rolls back

    stage = ImportStage::Indexing;
    if (!KeepGoingAt(stage)) return ResultCancelled;
    const int cacheState = failedFiles == 0 && unlistedFolder.empty() ? CacheLoaded : CachePartial;
    try {
        caches.CreateIndexes();
        caches.SetCacheState(uniqnum, volumeid, cacheState, replacement);
    } catch (const StatementFailure& failure) {
        return failed(failure);
    }
    // The last moment a cancel keeps the caches as they were.
    if (!KeepGoing()) return ResultCancelled;
    stage = ImportStage::Committing;
    try {
        caches.Commit(uniqnum, volumeid, cacheState);
    } catch (const StatementFailure& failure) {
        if (caches.GaveUp()) {
            m_messages.Add(wxString::FromUTF8(
                "Inny program odczytywał dane tej kasy i dodawanie nośnika przerwano, zanim mogło je zapisać. "
                "Stan bazy danych pozostał niezmieniony - spróbuj ponownie po zakończeniu odczytu."));
            return ResultRegisterBusy;
        }
        m_messages.Add(failure.message);
        return ResultQueryError;
    }
    if (!caches.LateCommitFailure().empty()) {
        m_messages.Add(wxString::FromUTF8("Nośnik został dodany, ale dysk zgłosił błąd po zapisaniu danych (") +
                       caches.LateCommitFailure() +
                       wxString::FromUTF8("). Sprawdź dysk, na którym leży katalog cache."));
    }
    m_cancelTooLate = !KeepGoingAt(ImportStage::Committed);
    if (failedFiles != 0) {
        m_messages.Add(wxString::Format(wxString::FromUTF8("Nie odczytano poprawnie %d z %d plików."), failedFiles,
                                        static_cast<int>(dayFiles.size())));
        return ResultSomeDayFilesFailed;
    }
    if (!unlistedFolder.empty()) return ResultSomeDayFilesFailed;
    return dayFiles.empty() ? ResultNoCacheOrNoDayFiles : ResultOk;
}

wxArrayString ZDVStorageAddThread::WithoutCopies(const wxArrayString& dayFiles, const wxString& uniqnum,
                                                 int volumeid) {
    // The file kept for each number: the first whose signature verifies, else the first listed. A
    // junk copy listed before the genuine file must not hide it; signatures are checked here only
    // where a number has several files.
    std::map<int32_t, std::vector<size_t>> filesOfNumber;
    for (size_t index = 0; index < dayFiles.size(); ++index) {
        filesOfNumber[ZDVStorage::DayFileNumber(dayFiles[index])].push_back(index);
    }
    std::map<int32_t, size_t> keptOfNumber;
    for (const auto& [number, files] : filesOfNumber) {
        size_t kept = files.front();
        for (size_t i = 0; files.size() > 1 && i < files.size(); ++i) {
            if (ZDVStorage::CheckSignature(dayFiles[files[i]], uniqnum, volumeid) == ResultOk) {
                kept = files[i];
                break;
            }
        }
        keptOfNumber.emplace(number, kept);
    }
    wxArrayString kept;
    for (size_t index = 0; index < dayFiles.size(); ++index) {
        const size_t keptIndex = keptOfNumber.at(ZDVStorage::DayFileNumber(dayFiles[index]));
        if (keptIndex == index) {
            kept.Add(dayFiles[index]);
        } else {
            m_messages.Add(wxString::FromUTF8("Pominięto plik ") + dayFiles[index] +
                           wxString::FromUTF8(": raport dobowy o tym numerze odczytano z pliku ") +
                           dayFiles[keptIndex]);
        }
    }
    return kept;
}
