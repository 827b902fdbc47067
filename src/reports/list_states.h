#pragma once
// The rows behind the main window's lists and the filter that produced them. The main window owns
// one DocumentListState for the documents list, one for the daily-reports list and a GoodsListState
// for the "Sprzedaż" page; the reports read them and change nothing. List row i shows element i.

#include <cstddef>
#include <vector>

#include <wx/datetime.h>
#include <wx/string.h>

#include "medium/cache_rows.h"

// The documents list or the daily-reports list.
struct DocumentListState {
    std::vector<ZDVStorageDocDesc> rows;  // the listed rows in list order
    wxString uniqnum;                     // cash register of the rows
    wxDateTime firstDate;                 // date range of the last filter; invalid at first
    wxDateTime lastDate;
    int kind = -1;            // document type (documents) or report subtype (daily reports); -1 any
    int volumeid = -1;        // medium of the last filter; -1 any
    int firstNumber = 0;      // report-number range of the last filter (daily reports only)
    int lastNumber = 0;
    bool byNumbers = false;   // the number range was chosen (daily reports only)
    bool byDates = false;     // the date range was used
    bool complete = true;     // false when the stored media do not fully cover the listed range
};

// Row `row` of a list state; nullptr for an index it does not hold (a list not refilled with its rows).
inline const ZDVStorageDocDesc* RowAt(const DocumentListState& state, long row) {
    return row >= 0 && static_cast<std::size_t>(row) < state.rows.size() ? &state.rows[static_cast<std::size_t>(row)]
                                                                          : nullptr;
}

// The goods list and the sales-positions list of the "Sprzedaż" page.
struct GoodsListState {
    int valid = 0;                             // 1 after a goods query that succeeded, 0 after one that failed
    std::vector<ZDVStoragePairDesc> goods;     // goods rows in list order
    std::vector<ZDVStorageItemDesc> items;     // sale lines in list order
    wxString uniqnum;                          // cash register of the rows
    wxDateTime firstDate;                      // date range of the search; invalid at first
    wxDateTime lastDate;
    bool withCancelled = false;                // lines of cancelled documents included
    int searchKind = 0;                        // selection of "Rodzaj wyszukiwania"
    wxString nameFilter;                       // the typed name pattern
    int rateIndex = 0;                         // selection of "Stawka VAT"
    bool complete = true;                      // false: range not fully covered, or the goods query failed
    bool itemsComplete = true;                 // false: a sale-line query of the last positions search failed
    int byDates = 0;                           // 1 when the date range was used
};
