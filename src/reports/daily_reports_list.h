#pragma once
// Filling the daily-reports list of the "Raporty" page from its filter: the order of the range,
// the range against the stored media (which may move it, or make the list incomplete), and the
// query of the report cache. Window-free: the main window's "Filtruj" and tools/make-report fill
// the same DocumentListState with it; questions and messages go through a ReportHost.

#include <wx/datetime.h>
#include <wx/string.h>

class ReportHost;
struct DocumentListState;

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
