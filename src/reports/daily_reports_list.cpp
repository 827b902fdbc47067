// The daily-reports list filled from the "Raporty" page's filter.
#include "reports/daily_reports_list.h"

#include <wx/defs.h>

#include "medium/result_code.h"
#include "medium/storage.h"
#include "reports/list_filter_checks.h"
#include "reports/list_states.h"
#include "reports/range_in_volumes.h"
#include "reports/report_host.h"

bool FillDailyReportsList(DocumentListState& state, const DailyReportsFilter& filter, ReportHost& host) {
    const wxString error = wxString::FromUTF8("Błąd");
    if (filter.uniqnum.empty()) {
        host.ShowMessage(wxString::FromUTF8("Wskaż kasę poprzez wybór nośnika"), "Informacja", wxOK | wxICON_INFORMATION);
        return false;
    }
    if (filter.byDates && !CheckDateOrder(filter.firstDate, filter.lastDate, host)) return false;
    if (filter.byNumbers && filter.firstNumber > filter.lastNumber) {
        host.ShowMessage(wxString::FromUTF8("Błędna kolejność numerów początkowego i końcowego"), error, wxOK | wxICON_ERROR);
        return false;
    }
    // Everything is built in this local copy and moved into state only at the end, so each early
    // return leaves state untouched; the range is copied first because CheckRangeInVolumes may
    // move these dates and numbers.
    DocumentListState filled;
    filled.uniqnum = filter.uniqnum;
    filled.firstDate = filter.firstDate;
    filled.lastDate = filter.lastDate;
    filled.firstNumber = filter.firstNumber;
    filled.lastNumber = filter.lastNumber;
    // The number range is checked against the media only for a list of daily reports.
    if (!CheckRangeInVolumes(filled.uniqnum, filled.firstDate, filled.lastDate, filled.firstNumber, filled.lastNumber,
                             filter.byDates, filter.byNumbers && filter.kind == ReportDaily, filled.complete, host)) {
        return false;
    }
    // Kind, medium and mode flags are copied only once the range check has passed; none of them
    // feed that check.
    filled.kind = filter.kind;
    filled.volumeid = filter.volumeid;
    filled.byDates = filter.byDates;
    filled.byNumbers = filter.byNumbers;
    int count = 0;
    // Rows are appended to filled.rows. Both mode flags go along, so a range whose flag is off is
    // passed but not applied.
    const int result = ZDVStorage::GetDocumentReportsList(filled.uniqnum, filled.firstDate, filled.lastDate, filled.byDates,
                                                          filled.firstNumber, filled.lastNumber, filled.byNumbers,
                                                          filled.kind, filled.volumeid, false, filled.rows, count);
    // A failed query only shows its code and does not return; filled, with any rows read before
    // the failure, still replaces state.
    if (result != ResultOk) {
        host.ShowMessage(wxString::Format(wxString::FromUTF8("Błąd pobierania danych - kod: %d. "), result), error,
                         wxOK | wxICON_ERROR);
    }
    // state is replaced whole, so rows from an earlier fill never mix with the new ones.
    state = std::move(filled);
    return true;
}
