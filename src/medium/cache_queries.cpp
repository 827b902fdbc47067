// The three cache databases of a cash register (documents ".sq1", sale lines ".sq2", reports
// ".sq3", each with one table cache): creating them, and running the four list queries of the
// documents, reports and goods pages (their statements: cache_list_statements.h). A year's
// documents are a million rows: they are read with the engine's own interface, each row built in
// place, texts widened directly when they are ASCII and dates read without the general parser.
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <wx/wxsqlite3.h>
// After the wrapper, whose enumerations reuse the engine's macro names.
#include <sqlite3.h>

#include "medium/cache_list_statements.h"
#include "medium/cache_schema.h"
#include "medium/storage.h"
#include "medium/storage_database.h"

namespace {

// The texts of one column that rows share, by their bytes, and the one met last.
struct SharedTexts {
    std::unordered_map<std::string, SharedText> byBytes;
    std::string lastBytes;
    SharedText last;
};

// The day-file names that this thread's sale-lines queries met, kept from one query to the next:
// the positions list of many goods is read goods by goods, and every query meets the same few
// hundred names. Forgotten whole once it holds more names than several years of day files.
SharedTexts& SaleLineFileNames() {
    constexpr size_t kMostKept = 20000;
    thread_local SharedTexts names;
    if (names.byBytes.size() > kMostKept) names = SharedTexts();
    return names;
}

// Column readers of one result row: NULL reads as the fallback, texts are converted from UTF-8
// with a plain widening for ASCII, the common case.
class RowReader {
public:
    explicit RowReader(sqlite3_stmt* statement) : m_statement(statement) {}

    int Column(const char* name) const {
        for (int i = 0, n = sqlite3_column_count(m_statement); i < n; ++i) {
            if (std::strcmp(sqlite3_column_name(m_statement, i), name) == 0) return i;
        }
        return -1;
    }
    int Int(int column, int fallback) const {
        if (column < 0) return fallback;
        // One call for type and value; the unprotected value is safe on this connection's only thread.
        sqlite3_value* value = sqlite3_column_value(m_statement, column);
        return sqlite3_value_type(value) == SQLITE_NULL ? fallback : sqlite3_value_int(value);
    }
    wxString Text(int column) const {
        if (column < 0) return wxString();
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        if (text == nullptr) return wxString();
        const size_t size = static_cast<size_t>(sqlite3_column_bytes(m_statement, column));
        for (size_t i = 0; i < size; ++i) {
            if (static_cast<unsigned char>(text[i]) >= 0x80) return wxString::FromUTF8(text, size);
        }
        m_wide.resize(size);
        std::copy(text, text + size, m_wide.begin());
        return wxString(m_wide.data(), size);
    }
    // The value of a text column as a SharedText: one text for every row with the same bytes.
    SharedText SharedValue(int column, SharedTexts& texts) const {
        if (column < 0) return SharedText();
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        if (text == nullptr) return SharedText();
        const size_t size = static_cast<size_t>(sqlite3_column_bytes(m_statement, column));
        // Rows come in runs of one day file or one goods name: the last text is looked at first.
        if (!texts.last.empty() && texts.lastBytes.compare(0, std::string::npos, text, size) == 0) return texts.last;
        texts.lastBytes.assign(text, size);
        auto found = texts.byBytes.find(texts.lastBytes);
        if (found == texts.byBytes.end()) found = texts.byBytes.emplace(texts.lastBytes, SharedText(Text(column))).first;
        texts.last = found->second;
        return texts.last;
    }
    wxDateTime Date(int column) const {
        if (column < 0) return wxDateTime();
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        if (text == nullptr) return wxDateTime();
        return ParseCacheDateTime(text, static_cast<size_t>(sqlite3_column_bytes(m_statement, column)));
    }

private:
    sqlite3_stmt* m_statement;
    mutable std::wstring m_wide;  // reused for every ASCII text
};

// Rows read between two questions whether a list query may go on.
constexpr int kRowsPerKeepGoing = 4096;

// Opens the cache file at path, adds its missing indexes, runs the statement and hands each result
// row to readRow, asking keepGoing every kRowsPerKeepGoing rows. 0; ResultCancelled when keepGoing
// said stop; or 1002 after logging the failure at function. Rows read before a failure or a stop
// stay. inPlace tells whether the path still names the file it named before the open.
template <class ReadRow>
int RunListQueryOnce(const char* function, const wxString& path, CacheKind kind, const ListStatement& query,
                     ReadRow& readRow, const KeepGoingCheck& keepGoing, const std::function<bool()>& inPlace) {
    // The engine's own interface: the rows of a year are read without the wrapper's per-value work.
    // The connection lives and dies on this thread, so it goes without the engine's mutex, which every
    // column read would otherwise take.
    sqlite3* handle = nullptr;
    const int opened = sqlite3_open_v2(path.utf8_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection(handle, &sqlite3_close);
    if (opened != SQLITE_OK) {
        LogStorageWarning(function, kOpenFailure,
                          wxString::FromUTF8(handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(opened)));
        return ResultDatabaseOpenError;
    }
    AddMissingCacheIndexes(handle, kind, inPlace);
    WaitForLocks(handle);
    sqlite3_stmt* raw = nullptr;
    wxString error;
    if (sqlite3_prepare_v2(handle, query.sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        error = wxString::FromUTF8(sqlite3_errmsg(handle));
    }
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, &sqlite3_finalize);
    if (error.empty() && BindListStatement(raw, query, error)) {
        const RowReader reader(raw);
        int step;
        int rows = 0;
        while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
            readRow(reader);
            if (++rows % kRowsPerKeepGoing == 0 && !ShouldGoOn(keepGoing)) return ResultCancelled;
        }
        if (step != SQLITE_DONE) error = wxString::FromUTF8(sqlite3_errmsg(handle));
    }
    if (!error.empty()) {
        LogStorageWarning(function, kSelectFailure, error);
        return ResultDatabaseOpenError;
    }
    return ResultOk;
}

// RunListQueryOnce on the cache file of uniqnum of `kind`, again as long as an add swapped a new file
// in place of the one read meanwhile (it waits for the reads of the old file that began before its
// commit, and a read of it that began later is not kept): the rows come from one file, which the
// register has not replaced yet. rewind drops the rows of a read that is not kept.
template <class ReadRow, class Rewind>
int RunListQuery(const char* function, const wxString& uniqnum, CacheKind kind, const ListStatement& query,
                 ReadRow readRow, Rewind rewind, const KeepGoingCheck& keepGoing = {}) {
    // Only an existing file of a valid unique number is opened: a query for a cash register without
    // caches, or for a number that would name a file elsewhere, creates nothing.
    if (!ZDVStorage::IsValidUniqueNumber(uniqnum)) {
        LogStorageWarning(function, kOpenFailure, wxString::FromUTF8("nieprawidłowy numer unikatowy ") + uniqnum);
        return ResultDatabaseOpenError;
    }
    const wxString path = CacheFilePath(uniqnum, CacheFileOf(kind).extension);
    for (;;) {
        const FileIdentity before = IdentityOf(path);
        const auto inPlace = [&] { return IdentityOf(path) == before; };
        const int result = RunListQueryOnce(function, path, kind, query, readRow, keepGoing, inPlace);
        if (result == ResultCancelled || inPlace()) return result;
        rewind();
    }
}

// Whether the register holds a medium of uniqnum: 1, 0 (also without a register or its table), -1
// when it cannot be read (logged at function). The register is never created here.
int RegisterHoldsMediaOf(const char* function, const wxString& uniqnum) {
    sqlite3* handle = nullptr;
    const int opened =
        sqlite3_open_v2(RegisterFilePath().utf8_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection(handle, &sqlite3_close);
    if (opened == SQLITE_CANTOPEN) return 0;
    int holds = -1;
    if (opened == SQLITE_OK) {
        WaitForLocks(handle);
        sqlite3_stmt* raw = nullptr;
        const int prepared =
            sqlite3_prepare_v2(handle, "SELECT count(*) FROM volumes WHERE uniqnum=?;", -1, &raw, nullptr);
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, &sqlite3_finalize);
        const wxScopedCharBuffer bytes = uniqnum.utf8_str();
        if (prepared == SQLITE_OK && sqlite3_bind_text(raw, 1, bytes.data(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
            sqlite3_step(raw) == SQLITE_ROW) {
            holds = sqlite3_column_int(raw, 0) > 0 ? 1 : 0;
        } else if (prepared != SQLITE_OK &&
                   sqlite3_table_column_metadata(handle, "main", "volumes", nullptr, nullptr, nullptr, nullptr,
                                                 nullptr, nullptr) == SQLITE_ERROR) {
            holds = 0;  // a register without its table holds nothing
        }
    }
    if (holds < 0) {
        LogStorageWarning(function, kSelectFailure,
                          wxString::FromUTF8(handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(opened)));
    }
    return holds;
}

// A list of a cash register of which the register holds no medium is empty: its cache files stay
// until the next add or delete removes them (a delete killed after its commit or during their
// removal, a first add killed half-way), so they may hold rows or be partly gone. The register is
// asked once the rows are read: a delete locks the cache files before it commits, so rows read
// before the register said yes were read before the delete took effect. The rows appended from
// `used` on go when the register holds no medium (0, count 0) or cannot be read (1002); a query
// that failed fails, unless the register holds no medium.
template <class Row>
int KeepRowsOfRegisteredMedia(const char* function, const wxString& uniqnum, int result, std::vector<Row>& rows,
                              size_t used, int* count = nullptr) {
    if (!ZDVStorage::IsValidUniqueNumber(uniqnum)) return result;  // refused, never looked up
    const int holds = RegisterHoldsMediaOf(function, uniqnum);
    if (holds == 1) return result;
    rows.resize(used);
    if (count != nullptr) *count = 0;
    return holds == 0 ? ResultOk : ResultDatabaseOpenError;
}

// Reads rows of the documents cache (reportRows false) or of the report cache (true).
class DocumentRowReader {
public:
    DocumentRowReader(bool reportRows, std::vector<ZDVStorageDocDesc>& out) : m_reportRows(reportRows), m_out(out) {}

    void operator()(const RowReader& row) {
        if (m_columns.empty()) FindColumns(row);
        ZDVStorageDocDesc& doc = m_out.emplace_back();
        doc.id = row.Int(m_columns[0], -1);
        doc.volumeid = row.Int(m_columns[1], -1);
        doc.doctype = row.Int(m_columns[2], -1);
        doc.docnumber = row.Int(m_columns[3], -1);
        doc.offset = row.Int(m_columns[4], -1);
        doc.length = row.Int(m_columns[5], -1);
        doc.date = row.Date(m_columns[6]);
        doc.filename = row.SharedValue(m_columns[7], m_fileNames);
        if (m_reportRows) {
            doc.subdoctype = row.Int(m_columns[8], -1);
            doc.recdata = row.Text(m_columns[9]);
            doc.rectxt = row.Text(m_columns[10]);
        } else {
            doc.cancelled = row.Int(m_columns[8], -1);
        }
    }

private:
    void FindColumns(const RowReader& row) {
        for (const char* name : {"id", "volumeid", "doctype", "docnumber", "offset", "length", "data", "filename"}) {
            m_columns.push_back(row.Column(name));
        }
        if (m_reportRows) {
            for (const char* name : {"subdoctype", "recdata", "rectxt"}) m_columns.push_back(row.Column(name));
        } else {
            m_columns.push_back(row.Column("cancelled"));
        }
    }

    bool m_reportRows;
    std::vector<ZDVStorageDocDesc>& m_out;
    std::vector<int> m_columns;
    SharedTexts m_fileNames;
};

class ItemRowReader {
public:
    explicit ItemRowReader(std::vector<ZDVStorageItemDesc>& out) : m_out(out) {}

    void operator()(const RowReader& row) {
        if (m_columns.empty()) {
            for (const char* name :
                 {"volumeid", "towar", "stawka", "data", "parnumber", "parline", "filename", "isfv", "cancelled"}) {
                m_columns.push_back(row.Column(name));
            }
        }
        ZDVStorageItemDesc& item = m_out.emplace_back();
        item.volumeid = row.Int(m_columns[0], -1);
        item.towar = row.SharedValue(m_columns[1], m_goodsNames);
        item.stawka = row.Int(m_columns[2], -1);
        item.date = row.Date(m_columns[3]);
        item.parnumber = row.Int(m_columns[4], -1);
        item.parline = row.Text(m_columns[5]);
        item.filename = row.SharedValue(m_columns[6], m_fileNames);
        item.isfv = row.Int(m_columns[7], -1);
        item.cancelled = row.Int(m_columns[8], -1);
    }

private:
    std::vector<ZDVStorageItemDesc>& m_out;
    std::vector<int> m_columns;
    SharedTexts& m_fileNames = SaleLineFileNames();
    SharedTexts m_goodsNames;
};

// Asks the kernel to back a large, still untouched row buffer with huge pages: a year's rows fill
// about 200 MB, and faulting that in 4 KiB pages costs more than building the rows.
void AdviseHugePages(const void* data, size_t bytes) {
#ifdef MADV_HUGEPAGE
    constexpr uintptr_t kPage = 4096;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kPage - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

// A documents or reports list: the count alone, or the rows. The rows are reserved from a count of
// the same condition first, so that a year's rows are built once, in place, unless the caller has
// reserved room already (it counted them itself).
template <class MakeStatement>
int RunDocumentQuery(const char* function, const wxString& uniqnum, MakeStatement makeStatement, bool reportRows,
                     bool countOnly, std::vector<ZDVStorageDocDesc>& rows, int& count) {
    const CacheKind kind = reportRows ? CacheKind::Reports : CacheKind::Documents;
    const size_t used = rows.size();
    if (countOnly || rows.capacity() == used) {
        int found = 0;
        const int result = RunListQuery(
            function, uniqnum, kind, makeStatement(true), [&found](const RowReader& row) { found = row.Int(0, -1); },
            [] {});
        if (result != ResultOk) return KeepRowsOfRegisteredMedia(function, uniqnum, result, rows, used);
        if (countOnly) {
            count = found;
            return KeepRowsOfRegisteredMedia(function, uniqnum, result, rows, used, &count);
        }
        rows.reserve(used + static_cast<size_t>(std::max(found, 0)));
    }
    AdviseHugePages(rows.data() + used, (rows.capacity() - used) * sizeof(ZDVStorageDocDesc));
    return KeepRowsOfRegisteredMedia(
        function, uniqnum,
        RunListQuery(function, uniqnum, kind, makeStatement(false), DocumentRowReader(reportRows, rows),
                     [&rows, used] { rows.resize(used); }),
        rows, used);
}

}  // namespace

int ZDVStorage::CreateCacheFiles(const wxString& uniqnum) {
    for (const CacheFile& file : kCacheFiles) {
        const int result = CreateDBFile(uniqnum, file.extension, CacheTableStatement("cache", file.kind));
        if (result != ResultOk) {
            return result;
        }
    }
    return ResultOk;
}

int ZDVStorage::CreateDBFile(const wxString& uniqnum, const wxString& extension, const wxString& createStatement) {
    EngineConnection db;
    bool exists = false;
    try {
        OpenStorageDatabase(db, CacheFilePath(uniqnum, extension));
        exists = db.TableExists("cache");
    } catch (const wxSQLite3Exception&) {
        return ResultDatabaseOpenError;
    }
    if (exists) {
        return ResultOk;
    }
    try {
        // Two calls at once may both have found no table: the second to take the lock finds the
        // first one's.
        StorageTransaction transaction(db);
        if (!db.TableExists("cache")) db.ExecuteUpdate(createStatement);
        transaction.Commit();
    } catch (const wxSQLite3Exception& e) {
        LogStorageWarning("ZDVStorage::CreateDBFile", "Blad tworzenia tabeli cache:  ", e.GetMessage());
        return ResultDatabaseOpenError;
    }
    return ResultOk;
}

int ZDVStorage::GetDocumentList(const wxString& uniqnum, const wxDateTime& dateFrom, const wxDateTime& dateTo,
                                bool useDates, int doctype, int volumeid, bool countOnly,
                                std::vector<ZDVStorageDocDesc>& rows, int& count) {
    return RunDocumentQuery(
        "ZDVStorage::GetDocumentList", uniqnum,
        [&](bool counting) { return DocumentListStatement(dateFrom, dateTo, useDates, doctype, volumeid, counting); },
        false, countOnly, rows, count);
}

int ZDVStorage::GetDocumentReportsList(const wxString& uniqnum, const wxDateTime& dateFrom,
                                       const wxDateTime& dateTo, bool useDates, int numFrom, int numTo,
                                       bool useNumbers, int subdoctype, int volumeid, bool countOnly,
                                       std::vector<ZDVStorageDocDesc>& rows, int& count) {
    return RunDocumentQuery("ZDVStorage::GetDocumentReportsList", uniqnum,
                            [&](bool counting) {
                                return ReportListStatement(dateFrom, dateTo, useDates, numFrom, numTo, useNumbers,
                                                           subdoctype, volumeid, counting);
                            },
                            true, countOnly, rows, count);
}

int ZDVStorage::GetItemsList(const wxString& uniqnum, const wxDateTime& dateFrom, const wxDateTime& dateTo,
                             const wxString& towar, int stawka, bool withCancelled,
                             std::vector<ZDVStorageItemDesc>& rows, bool useDates,
                             const KeepGoingCheck& keepGoing) {
    const char* const function = "ZDVStorage::GetItemsList";
    const size_t used = rows.size();
    AdviseHugePages(rows.data() + used, (rows.capacity() - used) * sizeof(ZDVStorageItemDesc));
    const int result = RunListQuery(function, uniqnum, CacheKind::SaleLines,
                                    ItemsListStatement(dateFrom, dateTo, towar, stawka, withCancelled, useDates),
                                    ItemRowReader(rows), [&rows, used] { rows.resize(used); }, keepGoing);
    if (result == ResultCancelled) {
        rows.resize(used);
        return result;
    }
    return KeepRowsOfRegisteredMedia(function, uniqnum, result, rows, used);
}

int ZDVStorage::GetPairList(const wxString& uniqnum, const wxDateTime& dateFrom, const wxDateTime& dateTo,
                            const wxString& towar, int stawka, int searchMode, bool withCancelled,
                            std::vector<ZDVStoragePairDesc>& rows, bool useDates) {
    const char* const function = "ZDVStorage::GetPairList";
    const size_t used = rows.size();
    const int result = RunListQuery(function, uniqnum, CacheKind::SaleLines,
                        PairListStatement(dateFrom, dateTo, towar, stawka, searchMode, withCancelled, useDates),
                        [&rows, towarColumn = -1, stawkaColumn = -1, countColumn = -1](const RowReader& row) mutable {
                            if (towarColumn < 0) {
                                towarColumn = row.Column("towar");
                                stawkaColumn = row.Column("stawka");
                                countColumn = row.Column("ilosc");
                            }
                            ZDVStoragePairDesc& pair = rows.emplace_back();
                            pair.towar = row.Text(towarColumn);
                            pair.stawka = row.Int(stawkaColumn, -1);
                            pair.ilosc = row.Int(countColumn, 0);
                        },
                        [&rows, used] { rows.resize(used); });
    return KeepRowsOfRegisteredMedia(function, uniqnum, result, rows, used);
}
