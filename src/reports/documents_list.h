#pragma once
// Filling the documents list of the "Dokumenty" page from its filter, and the row texts of the
// documents and daily-reports lists. Window-free: the main window's "Filtruj" and
// tools/make-report fill the same DocumentListState with it; questions and messages go through a
// ReportHost.

#include <cstdint>
#include <functional>

#include <wx/datetime.h>
#include <wx/string.h>

class ReportHost;
class ZDVDocTypeNames;
struct DocumentListState;
struct ZDVStorageDocDesc;

// The filter of the "Dokumenty" page.
struct DocumentsFilter {
    wxString uniqnum;        // the cash register selected in the media tree
    int kind = -1;           // document type of "Rodzaj"; -1 "<dowolny>"
    int volumeid = -1;       // medium of "Nośnik"; -1 "<Dowolny>"
    bool byDates = false;    // "Uwzględnij daty"
    wxDateTime firstDate, lastDate;
};

// Asked before more than kLargeListRows documents are listed, with their count; true to list them.
using ConfirmLargeList = std::function<bool(std::int64_t count)>;

// Fills state (rows, unique number, filter, complete flag) as "Filtruj" does. Returns false, with
// state as it was, when the fill stops before the query: no cash register ("Wskaż kasę poprzez
// wybór nośnika"), dates in the wrong order, or the range check stopped it. Otherwise state holds
// the new filter with its rows: none when the count was declined, those appended before a failed
// query ("Błąd pobierania danych - kod: %d. "). A failed count query lists without asking. The range
// actually used (moved to the media when the user agreed) is in state's dates.
bool FillDocumentsListState(DocumentListState& state, const DocumentsFilter& filter, ReportHost& host,
                            const ConfirmLargeList& confirmLarge);

// Columns of the documents list; the daily-reports list has "Waluta" after them.
enum DocumentListColumn { DocumentColumnDate, DocumentColumnKind, DocumentColumnNumber, DocumentColumnMedium,
                          ReportColumnCurrency };

// The text of a row's column: "Data" as "YYYY-MM-DD HH:MM" (empty for an invalid date), "Rodzaj" the
// type name (for a daily-reports row of type 0 the subtype name), "Nr", "Nośnik", and for a
// daily-reports row "Waluta": the currency of a daily report's stored record, empty otherwise.
wxString DocumentListText(const ZDVStorageDocDesc& row, int column, const ZDVDocTypeNames& names, bool reportsList);
