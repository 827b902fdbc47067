#pragma once
// Reading the cache files of a cash register back as text, column by column, for the tests of the
// import and the add-medium worker. Opening a file rolls back what an interrupted import left in
// its journal, as the program's own next open would.

#include <vector>

#include <wx/wxsqlite3.h>

#include "medium/storage_database.h"

using CacheTextRows = std::vector<std::vector<wxString>>;

// The columns (an SQL column list) of every row of the table cache in the file uniqnum +
// extension, in order of id; NULL reads as "NULL".
inline CacheTextRows ReadCacheRows(const wxString& uniqnum, const char* extension, const char* columns) {
    CacheTextRows rows;
    wxSQLite3Database db;
    db.Open(CacheFilePath(uniqnum, extension));
    wxSQLite3ResultSet result = db.ExecuteQuery(wxString("SELECT ") + columns + " FROM cache ORDER BY id;");
    while (result.NextRow()) {
        std::vector<wxString> row;
        for (int column = 0; column < result.GetColumnCount(); ++column) {
            row.push_back(result.IsNull(column) ? wxString("NULL") : result.GetAsString(column));
        }
        rows.push_back(row);
    }
    return rows;
}

// The number of rows of the table cache in uniqnum + extension.
inline int CountCacheRows(const wxString& uniqnum, const char* extension) {
    wxSQLite3Database db;
    db.Open(CacheFilePath(uniqnum, extension));
    return db.ExecuteScalar("SELECT count(*) FROM cache;");
}

// The number of indexes of the table cache in uniqnum + extension.
inline int CountCacheIndexes(const wxString& uniqnum, const char* extension) {
    wxSQLite3Database db;
    db.Open(CacheFilePath(uniqnum, extension));
    return db.ExecuteScalar("SELECT count(*) FROM sqlite_master WHERE type='index' AND tbl_name='cache';");
}

// The number of rows of medium volumeid in the table cache of uniqnum + extension.
inline int CountMediumRows(const wxString& uniqnum, const char* extension, int volumeid) {
    wxSQLite3Database db;
    db.Open(CacheFilePath(uniqnum, extension));
    wxSQLite3Statement count = db.PrepareStatement("SELECT count(*) FROM cache WHERE volumeid=?;");
    count.Bind(1, volumeid);
    return count.ExecuteScalar();
}

// The three row counts (documents, sale lines, reports).
inline std::vector<int> CountAllCacheRows(const wxString& uniqnum) {
    return {CountCacheRows(uniqnum, ".sq1"), CountCacheRows(uniqnum, ".sq2"), CountCacheRows(uniqnum, ".sq3")};
}
