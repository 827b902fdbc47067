// The documents and daily-reports lists filled from their pages' filters; the texts of their rows.
#include "reports/documents_list.h"

#include <wx/defs.h>

#include "medium/doc_type_names.h"
#include "medium/record.h"
#include "medium/result_code.h"
#include "medium/storage.h"
#include "reports/goods_listings.h"
#include "reports/list_filter_checks.h"
#include "reports/list_states.h"
#include "reports/range_in_volumes.h"
#include "reports/report_host.h"

namespace {

// False, after telling the user, when no cash register is chosen.
bool CashRegisterChosen(const wxString& uniqnum, ReportHost& host) {
    // Any non-empty unique number passes this check; only the empty one stops the fill, after the
    // message.
    if (!uniqnum.empty()) return true;
    host.ShowMessage(wxString::FromUTF8("Wskaż kasę poprzez wybór nośnika"), "Informacja", wxOK | wxICON_INFORMATION);
    return false;
}

}  // namespace

bool FillDocumentsListState(DocumentListState& state, const DocumentsFilter& filter, ReportHost& host,
                            const ConfirmLargeList& confirmLarge) {
    // The checks run in this order and each one returns before state is touched: the register, the
    // date order (only when filtering by dates), then the range against the media.
    if (!CashRegisterChosen(filter.uniqnum, host)) return false;
    if (filter.byDates && !CheckDateOrder(filter.firstDate, filter.lastDate, host)) return false;
    // The new list is built in a local copy so that state changes only once the fill gets past the
    // range check.
    DocumentListState filled;
    filled.uniqnum = filter.uniqnum;
    filled.firstDate = filter.firstDate;
    filled.lastDate = filter.lastDate;
    // The dates are passed by reference: the check may move them to the stored media and sets
    // complete. For documents the number range is passed but not checked (false).
    if (!CheckRangeInVolumes(filled.uniqnum, filled.firstDate, filled.lastDate, filled.firstNumber, filled.lastNumber,
                             filter.byDates, false, filled.complete, host)) {
        return false;
    }
    filled.kind = filter.kind;
    filled.volumeid = filter.volumeid;
    filled.byDates = filter.byDates;
    // count starts at 0, so a count that stays at or below kLargeListRows lists the rows without
    // asking.
    int count = 0;
    // This first query, with true, gives the count that the size question is about; the rows
    // themselves come from the second query.
    int result = ZDVStorage::GetDocumentList(filled.uniqnum, filled.firstDate, filled.lastDate, filled.byDates,
                                             filled.kind, filled.volumeid, true, filled.rows, count);
    if (result != ResultOk) ShowQueryError(host, result);
    // If count exceeds kLargeListRows and the user declines, the new filter is stored with no rows
    // and the call still returns true.
    if (count > kLargeListRows && !confirmLarge(count)) {
        state = std::move(filled);
        return true;
    }
    // The old rows go before the new ones are read: a year's list would otherwise be held twice.
    std::vector<ZDVStorageDocDesc>().swap(state.rows);
    if (count > 0) filled.rows.reserve(static_cast<size_t>(count));  // the query need not count again
    // The second query, with false, appends the rows into filled.rows. If it fails, the error is
    // only shown and the rows read so far are kept.
    result = ZDVStorage::GetDocumentList(filled.uniqnum, filled.firstDate, filled.lastDate, filled.byDates, filled.kind,
                                         filled.volumeid, false, filled.rows, count);
    if (result != ResultOk) ShowQueryError(host, result);
    // A single move hands over the filter, the possibly moved dates, the complete flag and the
    // rows.
    state = std::move(filled);
    return true;
}

bool FillDailyReportsList(DocumentListState& state, const DailyReportsFilter& filter, ReportHost& host) {
    if (!CashRegisterChosen(filter.uniqnum, host)) return false;
    if (filter.byDates && !CheckDateOrder(filter.firstDate, filter.lastDate, host)) return false;
    // Equal numbers pass: a range of 5 to 5 lists report 5 alone.
    if (filter.byNumbers && filter.firstNumber > filter.lastNumber) {
        host.ShowMessage(wxString::FromUTF8("Błędna kolejność numerów początkowego i końcowego"),
                         wxString::FromUTF8("Błąd"), wxOK | wxICON_ERROR);
        return false;
    }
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
    // These fields are copied only after the range check, because they take no part in it.
    filled.kind = filter.kind;
    filled.volumeid = filter.volumeid;
    filled.byDates = filter.byDates;
    filled.byNumbers = filter.byNumbers;
    std::vector<ZDVStorageDocDesc>().swap(state.rows);  // as for the documents list
    int count = 0;
    // No size question is asked here: the reports list is read at once with false.
    const int result = ZDVStorage::GetDocumentReportsList(filled.uniqnum, filled.firstDate, filled.lastDate, filled.byDates,
                                                          filled.firstNumber, filled.lastNumber, filled.byNumbers,
                                                          filled.kind, filled.volumeid, false, filled.rows, count);
    if (result != ResultOk) ShowQueryError(host, result);
    // This returns true even after a failed query, because the filter and any rows read still
    // replace the old list.
    state = std::move(filled);
    return true;
}

// column comes as a plain int; any value outside DocumentListColumn gives an empty text.
wxString DocumentListText(const ZDVStorageDocDesc& row, int column, const ZDVDocTypeNames& names, bool reportsList) {
    switch (column) {
        case DocumentColumnDate:
            return ListDateText(row.date);
        case DocumentColumnKind:
            // Only in the reports list, and only for DocAdministrative rows, does the subtype name
            // replace the type name.
            return reportsList && row.doctype == DocAdministrative ? names.GetSubtypeName(row.subdoctype)
                                                                   : names.GetTypeName(row.doctype);
        case DocumentColumnNumber:
            return wxString::Format("%d", row.docnumber);
        case DocumentColumnMedium:
            return wxString::Format("%d", row.volumeid);
        case ReportColumnCurrency:
            // The documents list never shows this column, and rows other than daily reports have
            // no value for it.
            if (!reportsList || row.doctype != DocDailyReport) return wxString();
            {
                // Whatever the read reached: a text that breaks off early leaves the code empty.
                documentRecord record;
                // Each call parses the row's stored text anew; nothing is kept between calls.
                record.FromStoredText(row.recdata);
                return record.CU;
            }
        default:
            return wxString();
    }
}
