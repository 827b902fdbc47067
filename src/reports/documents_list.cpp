// The documents list filled from the "Dokumenty" page's filter; the texts of both pages' rows.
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

void ReportQueryError(int result, ReportHost& host) {
    host.ShowMessage(wxString::Format(wxString::FromUTF8("Błąd pobierania danych - kod: %d. "), result),
                     wxString::FromUTF8("Błąd"), wxOK | wxICON_ERROR);
}

}  // namespace

bool FillDocumentsListState(DocumentListState& state, const DocumentsFilter& filter, ReportHost& host,
                            const ConfirmLargeList& confirmLarge) {
    if (filter.uniqnum.empty()) {
        host.ShowMessage(wxString::FromUTF8("Wskaż kasę poprzez wybór nośnika"), "Informacja", wxOK | wxICON_INFORMATION);
        return false;
    }
    if (filter.byDates && !CheckDateOrder(filter.firstDate, filter.lastDate, host)) return false;
    DocumentListState filled;
    filled.uniqnum = filter.uniqnum;
    filled.firstDate = filter.firstDate;
    filled.lastDate = filter.lastDate;
    if (!CheckRangeInVolumes(filled.uniqnum, filled.firstDate, filled.lastDate, filled.firstNumber, filled.lastNumber,
                             filter.byDates, false, filled.complete, host)) {
        return false;
    }
    filled.kind = filter.kind;
    filled.volumeid = filter.volumeid;
    filled.byDates = filter.byDates;
    int count = 0;
    int result = ZDVStorage::GetDocumentList(filled.uniqnum, filled.firstDate, filled.lastDate, filled.byDates,
                                             filled.kind, filled.volumeid, true, filled.rows, count);
    if (result != ResultOk) ReportQueryError(result, host);
    if (count > kLargeListRows && !confirmLarge(count)) {
        state = std::move(filled);
        return true;
    }
    result = ZDVStorage::GetDocumentList(filled.uniqnum, filled.firstDate, filled.lastDate, filled.byDates, filled.kind,
                                         filled.volumeid, false, filled.rows, count);
    if (result != ResultOk) ReportQueryError(result, host);
    state = std::move(filled);
    return true;
}

wxString DocumentListText(const ZDVStorageDocDesc& row, int column, const ZDVDocTypeNames& names, bool reportsList) {
    switch (column) {
        case DocumentColumnDate:
            return ListDateText(row.date);
        case DocumentColumnKind:
            return reportsList && row.doctype == DocAdministrative ? names.GetSubtypeName(row.subdoctype)
                                                                   : names.GetTypeName(row.doctype);
        case DocumentColumnNumber:
            return wxString::Format("%d", row.docnumber);
        case DocumentColumnMedium:
            return wxString::Format("%d", row.volumeid);
        case ReportColumnCurrency:
            if (!reportsList || row.doctype != DocDailyReport) return wxString();
            {
                // Whatever the read reached: a text that breaks off early leaves the code empty.
                documentRecord record;
                record.FromStoredText(row.recdata);
                return record.CU;
            }
        default:
            return wxString();
    }
}
