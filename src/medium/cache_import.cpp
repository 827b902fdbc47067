// The cache import of the add-medium worker: every day file of a medium is checked against its
// signature, decoded, and its documents, sale lines and reports are written into the three cache
// files of the cash register. The three files and the register are written through one connection
// (".sq2", ".sq3" and "registry.sq3" attached to ".sq1") in one transaction that first makes way
// for any rows the medium already has and ends by setting its cache state in the register, so
// that SQLite's multi-file commit makes the import all or nothing across the four, also when the
// process dies half-way: the caches hold a medium's rows exactly when the register says they are
// there, and adding a medium again never stores its documents twice. A year of a busy shop is a
// few hundred day files, some hundred thousand documents and a few million rows: the files are
// verified, decoded and turned into rows a few at a time on helper threads (DayFileLoader) while
// this thread writes the rows of the earlier ones, and each of the three INSERT statements is
// prepared once and bound for every row. A cancel is looked at before each stage and each day
// file, and the engine interrupts a long statement (the deletes of a replacement, an index build)
// once it is set, so that the import stops within moments at any point before its commit.

#include <functional>
#include <map>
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

const char* const kDeleteMediumRows[] = {"DELETE FROM main.cache WHERE volumeid=?;",
                                         "DELETE FROM sales.cache WHERE volumeid=?;",
                                         "DELETE FROM reports.cache WHERE volumeid=?;"};
// The media of a cash register, other than one, whose rows may be in its caches.
const char* const kOtherLoadedMedia =
    "SELECT count(*) FROM registry.volumes WHERE uniqnum=? AND volumeid<>? AND iscached<>0;";
// The three caches by their schema on the import's connection.
const std::pair<const char*, CacheKind> kCaches[] = {
    {"main", CacheKind::Documents}, {"sales", CacheKind::SaleLines}, {"reports", CacheKind::Reports}};
// The tables that receive the rows of a medium replacing every row of the caches.
const char* const kNewTable = "cache_new";
const char* const kSetCacheState = "UPDATE registry.volumes SET iscached=? WHERE uniqnum=? AND volumeid=?;";
const char* const kReplaceVolume =
    "UPDATE registry.volumes SET iscached=?,numfrom=?,numto=?,datefrom=?,dateto=?,isclosed=?,flags=?,path=? "
    "WHERE uniqnum=? AND volumeid=?;";

// How many steps of the engine's virtual machine run between two looks at the cancel flag: some
// tens of microseconds.
constexpr int kStepsBetweenCancelChecks = 4000;

// A connection whose engine handle can be reached, for the progress handler.
class EngineConnection : public wxSQLite3Database {
public:
    sqlite3* Handle() { return static_cast<sqlite3*>(GetDatabaseHandle()); }
};

// A failed statement: the message for the worker's list.
struct StatementFailure {
    wxString message;
};

// The connection to the three caches of one cash register and the register, with its open
// transaction and the three prepared INSERT statements. Whatever is not committed is rolled back on
// destruction. While `interrupt` returns true, every statement fails at its next few thousand steps.
class CacheTransaction {
public:
    explicit CacheTransaction(std::function<bool()> interrupt) : m_interrupt(std::move(interrupt)) {}
    CacheTransaction(const CacheTransaction&) = delete;
    CacheTransaction& operator=(const CacheTransaction&) = delete;
    ~CacheTransaction() { Rollback(); }

    // Opens ".sq1", attaches ".sq2", ".sq3" and the register and begins the transaction. 0, or
    // 1002.
    int Begin(const wxString& uniqnum) {
        try {
            OpenStorageDatabase(m_db, CacheFilePath(uniqnum, ".sq1"));
            Attach(CacheFilePath(uniqnum, ".sq2"), "sales");
            Attach(CacheFilePath(uniqnum, ".sq3"), "reports");
            Attach(RegisterFilePath(), "registry");
            // Freed pages are not overwritten with zeros (the engine's build here does so by
            // default): the rows they held are the same medium's, written again, and zeroing a
            // year's pages made dropping them a long step whose rollback rewrote them all.
            m_db.ExecuteUpdate("PRAGMA secure_delete=OFF;");
            // Immediate: the write locks of all four files are taken at once, in attach order, so
            // that two imports at once wait for each other instead of locking each other out.
            m_db.Begin(WXSQLITE_TRANSACTION_IMMEDIATE);
            m_active = true;
            sqlite3_progress_handler(Handle(), kStepsBetweenCancelChecks, &CacheTransaction::OnProgress, this);
        } catch (const wxSQLite3Exception&) {
            return ResultDatabaseOpenError;
        }
        return ResultOk;
    }

    // Lets the engine sort the index builds on `helpers` threads of its own beside this one.
    void SetSortHelpers(std::size_t helpers) {
        sqlite3_limit(Handle(), SQLITE_LIMIT_WORKER_THREADS, static_cast<int>(helpers));
    }

    // Prepares the three statements, into the tables that receive the rows; throws
    // StatementFailure.
    void Prepare() {
        m_documents = PrepareOne(InsertStatement("main", kDocumentValues).c_str(), kUpdateFailure);
        m_saleLines = PrepareOne(InsertStatement("sales", kSaleLineValues).c_str(), kInsertFailure);
        m_reports = PrepareOne(InsertStatement("reports", kReportValues).c_str(), kUpdateFailure);
    }

    // Writes the rows of one day file; throws StatementFailure. Each table gets its rows in
    // document order, as if they were written document by document.
    void Write(const ImportRows& rows, int volumeid) {
        const char* fileName = rows.Text(rows.fileName);
        for (const ImportDocumentRow& row : rows.documents) {
            Run(m_documents, kUpdateFailure, [&] {
                m_documents.Bind(1, volumeid);
                m_documents.Bind(2, row.type);
                m_documents.Bind(3, row.number);
                m_documents.Bind(4, rows.Text(row.date));
                m_documents.Bind(5, fileName);
                m_documents.Bind(6, wxLongLong(row.start));
                m_documents.Bind(7, wxLongLong(row.length));
                m_documents.Bind(8, row.cancelled);
            });
        }
        for (const ImportSaleLineRow& row : rows.saleLines) {
            Run(m_saleLines, kInsertFailure, [&] {
                m_saleLines.Bind(1, volumeid);
                m_saleLines.Bind(2, rows.Text(row.goodsName));
                m_saleLines.Bind(3, row.slot);
                m_saleLines.Bind(4, rows.Text(row.date));
                m_saleLines.Bind(5, row.receiptNumber);
                m_saleLines.Bind(6, rows.Text(row.text));
                m_saleLines.Bind(7, fileName);
                m_saleLines.Bind(8, row.invoice);
                m_saleLines.Bind(9, row.cancelled);
            });
        }
        for (const ImportReportRow& row : rows.reports) {
            Run(m_reports, kUpdateFailure, [&] {
                m_reports.Bind(1, volumeid);
                m_reports.Bind(2, row.type);
                m_reports.Bind(3, row.subtype);
                m_reports.Bind(4, row.number);
                m_reports.Bind(5, rows.Text(row.date));
                m_reports.Bind(6, fileName);
                m_reports.Bind(7, wxLongLong(row.start));
                m_reports.Bind(8, wxLongLong(row.length));
                m_reports.Bind(9, rows.Text(row.recordText));
                m_reports.Bind(10, rows.Text(row.printout));
            });
        }
    }

    // Makes way for the rows of a medium that the caches may hold already (an earlier import of
    // it); throws StatementFailure. Beside other media's rows its own are deleted. When the
    // register says that no other medium of the cash register holds rows, the rows go instead into
    // new tables without indexes, which ReplaceTables puts in place of the old ones once they are
    // written: a replacement then costs what a fresh add does (deleting a year's rows one by one
    // and inserting the new ones into the indexes took twice as long), and until the old tables
    // are dropped the new rows take only pages that were free before the transaction or that
    // extend the file, which a rollback does not have to restore, so a cancel stops it at once.
    void MakeWayForMedium(const wxString& uniqnum, int volumeid) {
        bool othersLoaded = false;
        {
            wxSQLite3Statement others = PrepareOne(kOtherLoadedMedia, kDeleteFailure);
            try {
                others.Bind(1, uniqnum);
                others.Bind(2, volumeid);
                othersLoaded = others.ExecuteScalar() != 0;
            } catch (const wxSQLite3Exception& e) {
                throw StatementFailure{kDeleteFailure + e.GetMessage()};
            }
        }
        if (othersLoaded) {
            for (const char* sql : kDeleteMediumRows) {
                wxSQLite3Statement statement = PrepareOne(sql, kDeleteFailure);
                Run(statement, kDeleteFailure, [&] { statement.Bind(1, volumeid); });
            }
            return;
        }
        m_table = kNewTable;
        for (const auto& [schema, kind] : kCaches) {
            Execute(CacheTableStatement(std::string(schema) + "." + kNewTable, kind), kInsertFailure);
        }
    }

    // Drops the old tables, with their indexes, and gives the new ones their name, when the rows
    // went into new tables; throws StatementFailure.
    void ReplaceTables() {
        if (m_table != kNewTable) return;
        for (const auto& [schema, kind] : kCaches) {
            // A single long step of the engine, which no progress handler interrupts.
            if (m_interrupt()) throw StatementFailure{wxString(kDeleteFailure) + "interrupted"};
            Execute(std::string("DROP TABLE ") + schema + ".cache;", kDeleteFailure);
            Execute(std::string("ALTER TABLE ") + schema + "." + kNewTable + " RENAME TO cache;", kUpdateFailure);
        }
        m_table = "cache";
    }

    // Sets the medium's cache state in the register and, for a replacement, the rest of its row as
    // the medium now reads; throws StatementFailure, also when the register does not hold the medium
    // (the rows would belong to no medium).
    void SetCacheState(const wxString& uniqnum, int volumeid, int cacheState, const ZDVStorageVolDesc* replacement) {
        wxSQLite3Statement statement = PrepareOne(replacement ? kReplaceVolume : kSetCacheState, kUpdateFailure);
        const int changed = Run(statement, kUpdateFailure, [&] {
            int column = 1;
            statement.Bind(column++, cacheState);
            if (replacement) {
                statement.Bind(column++, replacement->numfrom);
                statement.Bind(column++, replacement->numto);
                statement.Bind(column++, RegisterDateText(replacement->datefrom));
                statement.Bind(column++, RegisterDateText(replacement->dateto));
                statement.Bind(column++, replacement->isclosed);
                statement.Bind(column++, replacement->flags);
                statement.Bind(column++, replacement->path);
            }
            statement.Bind(column++, uniqnum);
            statement.Bind(column++, volumeid);
        });
        if (changed == 0) {
            throw StatementFailure{kUpdateFailure + wxString::FromUTF8("nośnik nie jest zarejestrowany")};
        }
    }

    // Builds the indexes the list queries use, once the rows are in: building an index over a table
    // costs less than keeping it sorted row by row. A cache that has them already keeps them up to
    // date as the rows go in. Throws StatementFailure.
    void CreateIndexes() {
        for (const auto& [schema, kind] : kCaches) {
            for (const std::string& sql : CacheIndexStatements(schema, kind)) Execute(sql, kUpdateFailure);
        }
    }

    // Commits the three caches and the register at once; throws StatementFailure (the transaction
    // is then rolled back). The commit itself is never interrupted.
    void Commit() {
        sqlite3_progress_handler(Handle(), 0, nullptr, nullptr);
        try {
            m_db.Commit();
            m_active = false;
        } catch (const wxSQLite3Exception& e) {
            throw StatementFailure{kUpdateFailure + e.GetMessage()};
        }
    }

private:
    sqlite3* Handle() { return m_db.Handle(); }

    static int OnProgress(void* transaction) {
        return static_cast<CacheTransaction*>(transaction)->m_interrupt() ? 1 : 0;
    }

    void Attach(const wxString& path, const char* schema) {
        wxSQLite3Statement attach = m_db.PrepareStatement(wxString("ATTACH DATABASE ? AS ") + schema + ";");
        attach.Bind(1, path);
        attach.ExecuteUpdate();
    }

    std::string InsertStatement(const char* schema, const char* values) const {
        return std::string("INSERT INTO ") + schema + "." + m_table + " " + values;
    }

    void Execute(const std::string& sql, const char* failurePrefix) {
        try {
            m_db.ExecuteUpdate(sql.c_str());
        } catch (const wxSQLite3Exception& e) {
            throw StatementFailure{failurePrefix + e.GetMessage()};
        }
    }

    wxSQLite3Statement PrepareOne(const char* sql, const char* failurePrefix) {
        try {
            return m_db.PrepareStatement(sql);
        } catch (const wxSQLite3Exception& e) {
            throw StatementFailure{failurePrefix + e.GetMessage()};
        }
    }

    // Binds the values of one row (bind) and executes the statement; returns the rows changed.
    template <class Bind>
    static int Run(wxSQLite3Statement& statement, const char* failurePrefix, Bind bind) {
        try {
            bind();
            const int changed = statement.ExecuteUpdate();
            statement.Reset();
            return changed;
        } catch (const wxSQLite3Exception& e) {
            throw StatementFailure{failurePrefix + e.GetMessage()};
        }
    }

    void Rollback() {
        if (!m_active) return;
        m_active = false;
        try {
            m_db.Rollback();
        } catch (const wxSQLite3Exception&) {
            // A rollback that fails leaves the journals hot: the next open rolls them back.
        }
    }

    std::function<bool()> m_interrupt;
    EngineConnection m_db;
    std::string m_table = "cache";  // the tables that receive the rows: "cache" or kNewTable
    bool m_active = false;
    wxSQLite3Statement m_documents;
    wxSQLite3Statement m_saleLines;
    wxSQLite3Statement m_reports;
};

}  // namespace

int ZDVStorageAddThread::CacheVolume(const wxString& dayFileFolder, const wxString& uniqnum, int volumeid,
                                     int deviceKind, const ZDVStorageVolDesc* replacement) {
    if (int r = ZDVStorage::CreateCacheFiles(uniqnum); r != ResultOk) {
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

    ImportStage stage = ImportStage::Deleting;
    CacheTransaction caches([&] { return CancelAt(stage); });
    if (int r = caches.Begin(uniqnum); r != ResultOk) return r;
    // The decoding helpers are done by then: their cores sort the indexes.
    caches.SetSortHelpers(DayFileLoader::HelperCount(dayFiles.size()));
    // A statement interrupted by a cancel is the cancel, not a failure.
    auto failed = [&](const StatementFailure& failure) {
        if (CancelRequested()) return static_cast<int>(ResultCancelled);
        m_messages.Add(failure.message);
        return static_cast<int>(ResultQueryError);
    };
    if (CancelAt(stage)) return ResultCancelled;
    int result = ResultOk;
    try {
        caches.MakeWayForMedium(uniqnum, volumeid);
        caches.Prepare();
    } catch (const StatementFailure& failure) {
        result = failed(failure);
    }

    int failedFiles = 0;
    stage = ImportStage::Writing;
    DayFileLoader loader(dayFiles, uniqnum, volumeid, deviceKind, m_dayFileReadHook);
    for (size_t index = 0; index < dayFiles.size() && result != ResultCancelled; ++index) {
        if (m_dayFileHook) m_dayFileHook(index, dayFiles.size());
        if (CancelAt(stage)) {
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

    stage = ImportStage::Replacing;
    if (CancelAt(stage)) return ResultCancelled;
    try {
        caches.ReplaceTables();
    } catch (const StatementFailure& failure) {
        return failed(failure);
    }
    stage = ImportStage::Indexing;
    if (CancelAt(stage)) return ResultCancelled;
    try {
        const bool complete = failedFiles == 0 && unlistedFolder.empty();
        caches.CreateIndexes();
        caches.SetCacheState(uniqnum, volumeid, complete ? CacheLoaded : CachePartial, replacement);
    } catch (const StatementFailure& failure) {
        return failed(failure);
    }
    // The last moment a cancel keeps the caches as they were.
    if (CancelRequested()) return ResultCancelled;
    try {
        caches.Commit();
    } catch (const StatementFailure& failure) {
        m_messages.Add(failure.message);
        return ResultQueryError;
    }
    m_cancelTooLate = CancelAt(ImportStage::Committed);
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
