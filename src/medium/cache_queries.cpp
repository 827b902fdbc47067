// The three cache databases of a cash register (documents ".sq1", sale lines ".sq2", reports
// ".sq3", each with one table cache): creating them, and the four list queries of the documents,
// reports and goods pages. A statement is joined from fixed fragments; every value is bound to
// its "?" in the order the placeholders appear. The tables have no index besides the primary key,
// so each query scans its table once; rows are read through column indexes looked up once.
#include <variant>

#include <wx/wxsqlite3.h>

#include "medium/storage.h"
#include "medium/storage_database.h"

namespace {

const char* const kCreateDocuments =
    "CREATE TABLE cache ( \tid\tINTEGER PRIMARY KEY AUTOINCREMENT, \tvolumeid\tINTEGER, \tdoctype\t\tINTEGER, "
    "\tdocnumber\tINTEGER, \tdata\t\tTEXT, \tfilename\tTEXT, \toffset\t\tINTEGER, \tlength\t\tINTEGER, "
    "\tcancelled\tINTEGER \t);";
const char* const kCreateSaleLines =
    "CREATE TABLE cache ( \tid\tINTEGER PRIMARY KEY AUTOINCREMENT, \tvolumeid\tINTEGER, \ttowar\t\tTEXT, "
    "\tstawka\t\tINTEGER, \tdata\t\tTEXT, \tparnumber\tINTEGER, \tparline\t\tTEXT, \tfilename\tTEXT, "
    "\tisfv\t\tINTEGER, \tcancelled\tINTEGER \t);";
const char* const kCreateReports =
    "CREATE TABLE cache ( \tid\tINTEGER PRIMARY KEY AUTOINCREMENT, \tvolumeid\tINTEGER, \tdoctype\t\tINTEGER, "
    "\tsubdoctype\tINTEGER, \tdocnumber\tINTEGER, \tdata\t\tTEXT, \tfilename\tTEXT, \toffset\t\tINTEGER, "
    "\tlength\t\tINTEGER, \trecdata\t\tTEXT, \trectxt\t\tTEXT \t);";

const char* const kOpenFailure = "GLOBAL: Nie mozna utworzyc/otworzyc pliku bazy danych: ";
const char* const kSelectFailure = "GLOBAL: Blad kwerendy SELECT:  ";

// A value for one placeholder. Dates are bound as ISO date texts; an invalid date makes the
// binding throw, which fails the query.
using BoundValue = std::variant<int, wxString, wxDateTime>;

// A statement text and the values of its placeholders, in placeholder order.
struct ListStatement {
    wxString sql;
    std::vector<BoundValue> values;
};

// The condition of the documents and reports lists: fragments joined by " AND ".
class Condition {
public:
    void Add(const char* fragment, std::initializer_list<BoundValue> values) {
        if (!m_text.empty()) {
            m_text += " AND ";
        }
        m_text += fragment;
        m_values.insert(m_values.end(), values);
    }

    // "SELECT " + columns + " FROM cache " + (" WHERE " + condition) + ending.
    ListStatement Select(bool countOnly) const {
        ListStatement statement;
        statement.sql = wxString("SELECT ") + (countOnly ? "count(*) AS ile" : "*") + " FROM cache " +
                        (m_text.empty() ? wxString() : " WHERE " + m_text) + (countOnly ? "" : " ORDER BY data;");
        statement.values = m_values;
        return statement;
    }

private:
    wxString m_text;
    std::vector<BoundValue> m_values;
};

void BindAll(wxSQLite3Statement& statement, const std::vector<BoundValue>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        if (const int* number = std::get_if<int>(&values[i])) {
            statement.Bind(index, *number);
        } else if (const wxString* text = std::get_if<wxString>(&values[i])) {
            statement.Bind(index, *text);
        } else {
            statement.BindDate(index, std::get<wxDateTime>(values[i]));
        }
    }
}

// Opens the cache file, runs the statement and hands the result set to readRows. 0, or 1002
// after logging the failure at function.
template <class ReadRows>
int RunListQuery(const char* function, const wxString& path, const ListStatement& query, ReadRows readRows) {
    wxSQLite3Database db;
    try {
        OpenStorageDatabase(db, path);
    } catch (const wxSQLite3Exception& e) {
        LogStorageWarning(function, kOpenFailure, e.GetMessage());
        return ResultDatabaseOpenError;
    }
    try {
        wxSQLite3Statement statement = db.PrepareStatement(query.sql);
        BindAll(statement, query.values);
        wxSQLite3ResultSet rows = statement.ExecuteQuery();
        readRows(rows);
    } catch (const wxSQLite3Exception& e) {
        LogStorageWarning(function, kSelectFailure, e.GetMessage());
        return ResultDatabaseOpenError;
    }
    return ResultOk;
}

// The count row of a countOnly query.
void ReadCount(wxSQLite3ResultSet& rows, int& count) {
    const int ile = rows.FindColumnIndex("ile");
    while (rows.NextRow()) {
        count = rows.GetInt(ile, -1);
    }
}

// Rows of the documents cache (reportRows false) or of the report cache (true).
void ReadDocumentRows(wxSQLite3ResultSet& rows, bool reportRows, std::vector<ZDVStorageDocDesc>& out) {
    const int id = rows.FindColumnIndex("id");
    const int volumeid = rows.FindColumnIndex("volumeid");
    const int doctype = rows.FindColumnIndex("doctype");
    const int docnumber = rows.FindColumnIndex("docnumber");
    const int offset = rows.FindColumnIndex("offset");
    const int length = rows.FindColumnIndex("length");
    const int data = rows.FindColumnIndex("data");
    const int filename = rows.FindColumnIndex("filename");
    const int cancelled = reportRows ? -1 : rows.FindColumnIndex("cancelled");
    const int subdoctype = reportRows ? rows.FindColumnIndex("subdoctype") : -1;
    const int recdata = reportRows ? rows.FindColumnIndex("recdata") : -1;
    const int rectxt = reportRows ? rows.FindColumnIndex("rectxt") : -1;
    while (rows.NextRow()) {
        ZDVStorageDocDesc& row = out.emplace_back();
        row.id = rows.GetInt(id, -1);
        row.volumeid = rows.GetInt(volumeid, -1);
        row.doctype = rows.GetInt(doctype, -1);
        row.docnumber = rows.GetInt(docnumber, -1);
        row.offset = rows.GetInt(offset, -1);
        row.length = rows.GetInt(length, -1);
        row.date = ParseCacheDateTime(rows.GetString(data));
        row.filename = rows.GetString(filename);
        if (reportRows) {
            row.subdoctype = rows.GetInt(subdoctype, -1);
            row.recdata = rows.GetString(recdata);
            row.rectxt = rows.GetString(rectxt);
        } else {
            row.cancelled = rows.GetInt(cancelled, -1);
        }
    }
}

void ReadItemRows(wxSQLite3ResultSet& rows, std::vector<ZDVStorageItemDesc>& out) {
    const int volumeid = rows.FindColumnIndex("volumeid");
    const int towar = rows.FindColumnIndex("towar");
    const int stawka = rows.FindColumnIndex("stawka");
    const int data = rows.FindColumnIndex("data");
    const int parnumber = rows.FindColumnIndex("parnumber");
    const int parline = rows.FindColumnIndex("parline");
    const int filename = rows.FindColumnIndex("filename");
    const int isfv = rows.FindColumnIndex("isfv");
    const int cancelled = rows.FindColumnIndex("cancelled");
    while (rows.NextRow()) {
        ZDVStorageItemDesc& row = out.emplace_back();
        row.volumeid = rows.GetInt(volumeid, -1);
        row.towar = rows.GetString(towar);
        row.stawka = rows.GetInt(stawka, -1);
        row.date = ParseCacheDateTime(rows.GetString(data));
        row.parnumber = rows.GetInt(parnumber, -1);
        row.parline = rows.GetString(parline);
        row.filename = rows.GetString(filename);
        row.isfv = rows.GetInt(isfv, -1);
        row.cancelled = rows.GetInt(cancelled, -1);
    }
}

void ReadPairRows(wxSQLite3ResultSet& rows, std::vector<ZDVStoragePairDesc>& out) {
    const int towar = rows.FindColumnIndex("towar");
    const int stawka = rows.FindColumnIndex("stawka");
    const int ilosc = rows.FindColumnIndex("ilosc");
    while (rows.NextRow()) {
        ZDVStoragePairDesc& row = out.emplace_back();
        row.towar = rows.GetString(towar);
        row.stawka = rows.GetInt(stawka, -1);
        row.ilosc = rows.GetInt(ilosc, 0);
    }
}

}  // namespace

int ZDVStorage::CreateCacheFiles(const wxString& uniqnum) {
    const struct {
        const char* extension;
        const char* create;
    } files[] = {{".sq1", kCreateDocuments}, {".sq2", kCreateSaleLines}, {".sq3", kCreateReports}};
    for (const auto& file : files) {
        const int result = CreateDBFile(uniqnum, file.extension, file.create);
        if (result != ResultOk) {
            return result;
        }
    }
    return ResultOk;
}

int ZDVStorage::CreateDBFile(const wxString& uniqnum, const wxString& extension, const wxString& createStatement) {
    wxSQLite3Database db;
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
        db.ExecuteUpdate(createStatement);
    } catch (const wxSQLite3Exception& e) {
        LogStorageWarning("ZDVStorage::CreateDBFile", "Blad tworzenia tabeli cache:  ", e.GetMessage());
        return ResultDatabaseOpenError;
    }
    return ResultOk;
}

int ZDVStorage::GetDocumentList(const wxString& uniqnum, const wxDateTime& dateFrom, const wxDateTime& dateTo,
                                bool useDates, int doctype, int volumeid, bool countOnly,
                                std::vector<ZDVStorageDocDesc>& rows, int& count) {
    Condition condition;
    if (useDates) {
        condition.Add(" date(data) <= ? AND date(data) >= ? ", {dateTo, dateFrom});
    }
    if (doctype != -1) {
        condition.Add(" doctype = ? ", {doctype});
    }
    if (volumeid != -1) {
        condition.Add(" volumeid = ?  ", {volumeid});
    }
    return RunListQuery("ZDVStorage::GetDocumentList", CacheFilePath(uniqnum, ".sq1"), condition.Select(countOnly),
                        [&](wxSQLite3ResultSet& result) {
                            if (countOnly) {
                                ReadCount(result, count);
                            } else {
                                ReadDocumentRows(result, false, rows);
                            }
                        });
}

int ZDVStorage::GetDocumentReportsList(const wxString& uniqnum, const wxDateTime& dateFrom,
                                       const wxDateTime& dateTo, bool useDates, int numFrom, int numTo,
                                       bool useNumbers, int subdoctype, int volumeid, bool countOnly,
                                       std::vector<ZDVStorageDocDesc>& rows, int& count) {
    Condition condition;
    if (useDates) {
        condition.Add(" date(data) <= ? AND date(data) >= ? ", {dateTo, dateFrom});
    }
    if (useNumbers) {
        condition.Add(" docnumber <= ? AND docnumber >= ? ", {numTo, numFrom});
    }
    if (subdoctype != -1) {
        condition.Add(" subdoctype = ? ", {subdoctype});
    }
    if (volumeid != -1) {
        condition.Add(" volumeid = ?  ", {volumeid});
    }
    return RunListQuery("ZDVStorage::GetDocumentReportsList", CacheFilePath(uniqnum, ".sq3"),
                        condition.Select(countOnly), [&](wxSQLite3ResultSet& result) {
                            if (countOnly) {
                                ReadCount(result, count);
                            } else {
                                ReadDocumentRows(result, true, rows);
                            }
                        });
}

int ZDVStorage::GetItemsList(const wxString& uniqnum, const wxDateTime& dateFrom, const wxDateTime& dateTo,
                             const wxString& towar, int stawka, bool withCancelled,
                             std::vector<ZDVStorageItemDesc>& rows, bool useDates) {
    ListStatement query;
    query.sql = "SELECT * FROM cache WHERE stawka = ? AND towar = ? ";
    query.values = {stawka, towar};
    if (!withCancelled) {
        query.sql += " AND cancelled = 0 ";
    }
    if (useDates) {
        query.sql += " AND date(data) <= ? AND date(data) >= ? ";
        query.values.insert(query.values.end(), {dateTo, dateFrom});
    }
    query.sql += " ORDER BY data,parnumber;";
    return RunListQuery("ZDVStorage::GetItemsList", CacheFilePath(uniqnum, ".sq2"), query,
                        [&](wxSQLite3ResultSet& result) { ReadItemRows(result, rows); });
}

int ZDVStorage::GetPairList(const wxString& uniqnum, const wxDateTime& dateFrom, const wxDateTime& dateTo,
                            const wxString& towar, int stawka, int searchMode, bool withCancelled,
                            std::vector<ZDVStoragePairDesc>& rows, bool useDates) {
    ListStatement query;
    query.sql = "SELECT towar,stawka,count(*) as ilosc FROM cache WHERE 1=1 ";
    if (searchMode == 1) {
        query.sql += " AND towar like ? ";
        query.values = {towar.Upper()};
    } else if (!towar.empty()) {
        query.sql += " AND stawka = ? AND towar like ? ";
        query.values = {stawka, towar};
    } else {
        query.sql += " AND stawka = ? ";
        query.values = {stawka};
    }
    if (!withCancelled) {
        query.sql += " AND cancelled = 0 ";
    }
    if (useDates) {
        query.sql += " AND (date(data) <= ? AND date(data) >= ?) ";
        query.values.insert(query.values.end(), {dateTo, dateFrom});
    }
    query.sql += " GROUP BY towar,stawka;";
    return RunListQuery("ZDVStorage::GetPairList", CacheFilePath(uniqnum, ".sq2"), query,
                        [&](wxSQLite3ResultSet& result) { ReadPairRows(result, rows); });
}
