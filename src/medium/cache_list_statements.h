#pragma once
// The statements of the four cache list queries, apart from running them, so that their plans can
// be checked against the cache indexes. A statement is joined from fixed fragments; every value is
// bound to its "?" in the order the placeholders appear, never pasted into the text.

#include <string>
#include <variant>
#include <vector>

#include <wx/datetime.h>
#include <wx/string.h>

struct sqlite3_stmt;

// A value for one placeholder. Dates are bound as ISO date texts; an invalid date cannot be bound.
using BoundValue = std::variant<int, wxString, wxDateTime>;

// A statement text and the values of its placeholders, in placeholder order.
struct ListStatement {
    std::string sql;
    std::vector<BoundValue> values;
};

// The documents list (".sq1") or, with countOnly, its count(*) AS ile. Rows in order of date, rows
// of the same date in the order they were stored.
ListStatement DocumentListStatement(const wxDateTime& dateFrom, const wxDateTime& dateTo, bool useDates, int doctype,
                                    int volumeid, bool countOnly);
// The daily-reports list (".sq3"), ordered as the documents list.
ListStatement ReportListStatement(const wxDateTime& dateFrom, const wxDateTime& dateTo, bool useDates, int numFrom,
                                  int numTo, bool useNumbers, int subdoctype, int volumeid, bool countOnly);
// The sale lines of one goods name and slot (".sq2"), in order of date and receipt number.
ListStatement ItemsListStatement(const wxDateTime& dateFrom, const wxDateTime& dateTo, const wxString& towar,
                                 int stawka, bool withCancelled, bool useDates);
// Goods names with their slot and line count (".sq2"); searchMode 1 by the upper-cased name pattern,
// otherwise by slot, narrowed by the pattern when it is not empty.
ListStatement PairListStatement(const wxDateTime& dateFrom, const wxDateTime& dateTo, const wxString& towar,
                                int stawka, int searchMode, bool withCancelled, bool useDates);

// Binds the statement's values to a prepared statement. False with the reason in `error` when one
// cannot be bound.
bool BindListStatement(sqlite3_stmt* statement, const ListStatement& query, wxString& error);
