// The list statements of the cache queries and their binding.
#include "medium/cache_list_statements.h"

#include <sqlite3.h>

#include "utils/medium_text.h"

namespace {

// The stored dates are "YYYY-MM-DD HH:MM:SS" texts. A day range is asked as a range of those texts,
// which an index on data serves, and as the day part of each text, which keeps the exact rows of a
// comparison by date() for any text.
const char* const kDataRange = " data >= ? AND data < ? AND date(data) <= ? AND date(data) >= ? ";

// Appends the four values of kDataRange in its placeholder order: dateFrom, the day after dateTo,
// dateTo, dateFrom. Bound as day texts, data below the day after keeps every time of dateTo's own
// day, since those texts sort below the next day's.
void AddDataRange(ListStatement& query, const wxDateTime& dateFrom, const wxDateTime& dateTo) {
    // An invalid dateTo is kept invalid rather than shifted, so binding refuses it with "invalid
    // date".
    const wxDateTime dayAfter = dateTo.IsValid() ? dateTo + wxDateSpan::Day() : dateTo;
    query.values.insert(query.values.end(), {dateFrom, dayAfter, dateTo, dateFrom});
}

// The condition of the documents and reports lists: fragments joined by " AND ".
class Condition {
public:
    // The first fragment opens the condition and later ones are joined by " AND "; values must be
    // given in the order of the fragment's placeholders, as they are appended after those of
    // earlier fragments.
    void Add(const char* fragment, std::initializer_list<BoundValue> values) {
        if (!m_query.sql.empty()) {
            m_query.sql += " AND ";
        }
        m_query.sql += fragment;
        m_query.values.insert(m_query.values.end(), values);
    }
    void AddDates(const wxDateTime& dateFrom, const wxDateTime& dateTo) {
        // The fragment carries no values here: AddDataRange appends all four right after it.
        Add(kDataRange, {});
        AddDataRange(m_query, dateFrom, dateTo);
    }

    // "SELECT " + columns + " FROM cache " + (" WHERE " + condition) + ending.
    ListStatement Select(bool countOnly) const {
        ListStatement statement;
        // An empty condition gives no WHERE; the count has no ORDER BY, and the rows are ordered
        // by data with id breaking ties.
        statement.sql = std::string("SELECT ") + (countOnly ? "count(*) AS ile" : "*") + " FROM cache " +
                        (m_query.sql.empty() ? std::string() : " WHERE " + m_query.sql) +
                        (countOnly ? "" : " ORDER BY data, id;");
        statement.values = m_query.values;
        return statement;
    }

private:
    ListStatement m_query;  // the condition's text and values
};

}  // namespace

// A doctype or volumeid of -1, and useDates false, leave that filter out; the filters are added in
// a fixed order, so their values follow the same order.
ListStatement DocumentListStatement(const wxDateTime& dateFrom, const wxDateTime& dateTo, bool useDates, int doctype,
                                    int volumeid, bool countOnly) {
    Condition condition;
    if (useDates) {
        condition.AddDates(dateFrom, dateTo);
    }
    if (doctype != -1) {
        condition.Add(" doctype = ? ", {doctype});
    }
    if (volumeid != -1) {
        condition.Add(" volumeid = ?  ", {volumeid});
    }
    return condition.Select(countOnly);
}

ListStatement ReportListStatement(const wxDateTime& dateFrom, const wxDateTime& dateTo, bool useDates, int numFrom,
                                  int numTo, bool useNumbers, int subdoctype, int volumeid, bool countOnly) {
    Condition condition;
    if (useDates) {
        condition.AddDates(dateFrom, dateTo);
    }
    if (useNumbers) {
        // numTo comes first because its placeholder does; both ends are included.
        condition.Add(" docnumber <= ? AND docnumber >= ? ", {numTo, numFrom});
    }
    if (subdoctype != -1) {
        condition.Add(" subdoctype = ? ", {subdoctype});
    }
    if (volumeid != -1) {
        condition.Add(" volumeid = ?  ", {volumeid});
    }
    return condition.Select(countOnly);
}

ListStatement ItemsListStatement(const wxDateTime& dateFrom, const wxDateTime& dateTo, const wxString& towar,
                                 int stawka, bool withCancelled, bool useDates) {
    ListStatement query;
    // The name compared without case as well lets the goods index serve the exact comparison.
    query.sql = "SELECT * FROM cache WHERE stawka = ? AND towar = ? AND towar = ? COLLATE NOCASE ";
    // stawka, then the name twice, once for each comparison.
    query.values = {stawka, towar, towar};
    if (!withCancelled) {
        // Without withCancelled only rows whose cancelled is 0 are listed.
        query.sql += " AND cancelled = 0 ";
    }
    if (useDates) {
        query.sql += std::string(" AND") + kDataRange;
        AddDataRange(query, dateFrom, dateTo);
    }
    // id keeps lines of the same date and receipt number in a fixed order.
    query.sql += " ORDER BY data,parnumber,id;";
    return query;
}

ListStatement PairListStatement(const wxDateTime& dateFrom, const wxDateTime& dateTo, const wxString& towar,
                                int stawka, int searchMode, bool withCancelled, bool useDates) {
    ListStatement query;
    // 1=1 lets every later fragment begin with AND, whichever branch is taken.
    query.sql = "SELECT towar,stawka,count(*) as ilosc FROM cache WHERE 1=1 ";
    // searchMode 1 ignores stawka and matches the upper-cased pattern alone; any other mode
    // filters by stawka.
    if (searchMode == 1) {
        query.sql += " AND towar like ? ";
        query.values = {UpperMediumText(towar)};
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
        query.sql += std::string(" AND") + kDataRange;
        AddDataRange(query, dateFrom, dateTo);
    }
    // One row per goods name and slot, with its line count under the name ilosc.
    query.sql += " GROUP BY towar,stawka;";
    return query;
}

bool BindListStatement(sqlite3_stmt* statement, const ListStatement& query, wxString& error) {
    for (size_t i = 0; i < query.values.size(); ++i) {
        // Placeholders are numbered from 1.
        const int index = static_cast<int>(i) + 1;
        const BoundValue& value = query.values[i];
        int result = SQLITE_OK;
        if (const int* number = std::get_if<int>(&value)) {
            result = sqlite3_bind_int(statement, index, *number);
        } else {
            const wxDateTime* date = std::get_if<wxDateTime>(&value);
            // An invalid date stops binding with this message; values bound before it stay bound.
            if (date != nullptr && !date->IsValid()) {
                error = "invalid date";
                return false;
            }
            // A date is bound as its FormatISODate text, the day part that the date comparisons
            // expect.
            const wxString text = date != nullptr ? date->FormatISODate() : std::get<wxString>(value);
            const wxScopedCharBuffer bytes = text.utf8_str();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since the buffer is gone after this
            // iteration.
            result = sqlite3_bind_text(statement, index, bytes.data(), static_cast<int>(bytes.length()),
                                       SQLITE_TRANSIENT);
        }
        if (result != SQLITE_OK) {
            // The first failing bind ends the loop with SQLite's text for its result code.
            error = wxString::FromUTF8(sqlite3_errstr(result));
            return false;
        }
    }
    return true;
}
