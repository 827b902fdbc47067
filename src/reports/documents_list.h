#pragma once
// Filling the documents list of the "Dokumenty" page and the daily-reports list of the "Raporty"
// page from their filters (the order of the range, the range against the stored media, which may
// move it or make the list incomplete, and the cache query), and the row texts of both lists.
// Window-free: the main window's "Filtruj" and tools/make-report fill the same DocumentListState
// with them; questions and messages go through a ReportHost.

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

// The filter of the "Raporty" page.
struct DailyReportsFilter {
    wxString uniqnum;             // the cash register selected in the media tree
    int kind = -1;                // report subtype of "Rodzaj"; -1 "<dowolny>"
    int volumeid = -1;            // medium of "Nośnik"; -1 "<Dowolny>"
    bool byDates = false;         // "Według dat"
    wxDateTime firstDate, lastDate;
    bool byNumbers = false;       // "Według numerów"
    int firstNumber = 0, lastNumber = 0;
};

// Fills state (rows, unique number, filter, complete flag) as "Filtruj" does. Returns false, with
// state as it was, when the fill stops before the query: no cash register ("Wskaż kasę poprzez
// wybór nośnika"), a range in the wrong order, or the range check stopped it (after its message
// or the user's answer). A query that fails is reported ("Błąd pobierania danych - kod: %d. ") and
// the rows appended before it stay; that still returns true. The range actually used (moved to the
// media when the user agreed) is in state's dates and numbers.
bool FillDailyReportsList(DocumentListState& state, const DailyReportsFilter& filter, ReportHost& host);

// Columns of the documents list; the daily-reports list has "Waluta" after them.
enum DocumentListColumn { DocumentColumnDate, DocumentColumnKind, DocumentColumnNumber, DocumentColumnMedium,
                          ReportColumnCurrency };

// The text of a row's column: "Data" as "YYYY-MM-DD HH:MM" (empty for an invalid date), "Rodzaj" the
// type name (for a daily-reports row of type 0 the subtype name), "Nr", "Nośnik", and for a
// daily-reports row "Waluta": the currency of a daily report's stored record, empty otherwise.
wxString DocumentListText(const ZDVStorageDocDesc& row, int column, const ZDVDocTypeNames& names, bool reportsList);
