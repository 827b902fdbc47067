// ZDVMainFrame: the documents and daily-reports pages - the columns of their two lists
// and the kind choices, both lists filled from their filters (window-free fills in src/reports),
// the daily-report details with its printout view, the selection helpers and the pages' handlers.
// Both lists are virtual: row i shows the state's row i, whose index is the row's item data.
#include <wx/defs.h>
#include <wx/intl.h>
#include <wx/tokenzr.h>
#include <wx/wupdlock.h>

#include "reports/documents_list.h"
#include "reports/goods_listings.h"
#include "reports/print_model.h"
#include "ui/list_columns.h"
#include "ui/user_dialogs.h"
#include "ui/zdv_main_frame.h"

#include <wx/utils.h>

namespace {

// Selections of the range radio box of "Raporty"; 0 is "Bez dat/numerów".
constexpr int kReportRangeByDates = 1;
constexpr int kReportRangeByNumbers = 2;

void FillKindChoice(wxChoice* choice, const wxArrayString& names) {
    choice->Clear();
    choice->Append("<dowolny>");
    choice->Append(names);
    choice->SetSelection(0);
}

// The medium number chosen in a "Nośnik" choice; -1 for "<Dowolny>" or any text not a number.
int ChosenVolume(const wxChoice* choice) {
    long number = -1;
    const wxString text = choice->GetStringSelection();
    if (text.empty() || !text.IsNumber() || !text.ToLong(&number) || number < 0 || number > INT32_MAX) return -1;
    return static_cast<int>(number);
}

// The list shows the state's rows, cancelled documents marked.
void SetStateRowSource(VirtualListCtrl* list, const DocumentListState& state, const ZDVDocTypeNames& names,
                       bool reportsList) {
    list->SetRowSource(
        [&state, &names, reportsList](long row, long column) {
            const ZDVStorageDocDesc* shown = RowAt(state, row);
            return shown != nullptr ? DocumentListText(*shown, column, names, reportsList) : wxString();
        },
        [&state](long row) {
            const ZDVStorageDocDesc* shown = RowAt(state, row);
            return shown != nullptr && shown->cancelled != 0;
        },
        kCancelledRowColour);
}

// Widens the columns of numbers of the documents or daily-reports list, where needed, for the state's rows.
void FitNumberColumns(wxListCtrl* list, const DocumentListState& state) {
    WidenColumnForDigits(list, DocumentColumnNumber,
                         WidestNumberText(state.rows, [](const ZDVStorageDocDesc& row) { return row.docnumber; }));
    WidenColumnForDigits(list, DocumentColumnMedium,
                         WidestNumberText(state.rows, [](const ZDVStorageDocDesc& row) { return row.volumeid; }));
}

void SetPickerDate(wxDatePickerCtrl* picker, const wxDateTime& date) {
    if (date.IsValid()) picker->SetValue(date);
}

}  // namespace

void ZDVMainFrame::SetupLists() {
    AddListColumns(m_documentsList, {{"Data", 125, wxLIST_FORMAT_LEFT},
                                 {"Rodzaj", 130, wxLIST_FORMAT_LEFT},
                                 {"Nr", 55, wxLIST_FORMAT_LEFT},
                                 {"Nośnik", 55, wxLIST_FORMAT_LEFT}});
    AddListColumns(m_reportsList, {{"Data", 125, wxLIST_FORMAT_LEFT},
                               {"Rodzaj", 130, wxLIST_FORMAT_LEFT},
                               {"Nr", 40, wxLIST_FORMAT_LEFT},
                               {"Nośnik", 40, wxLIST_FORMAT_LEFT},
                               {"Waluta", 50, wxLIST_FORMAT_LEFT}});

    for (wxListCtrl* list : {m_documentsList, m_reportsList}) {
        WidenColumnForDigits(list, DocumentColumnDate, ListDateText(wxDateTime(1, wxDateTime::Jan, 2000)));
    }
    wxArrayString kindNames = m_typeNames.GetDocumentTypeNames();
    WidenColumnFor(m_documentsList, DocumentColumnKind, kindNames);
    for (const wxString& name : m_typeNames.GetDocumentSubtypeNames()) kindNames.Add(name);
    WidenColumnFor(m_reportsList, DocumentColumnKind, kindNames);
    // In a list narrower than its columns the kinds give way, down to their heading, before a
    // heading at the right is cut.
    for (wxListCtrl* list : {m_documentsList, m_reportsList}) SetNameColumn(list, DocumentColumnKind);

    SetStateRowSource(m_documentsList, m_documentsState, m_typeNames, false);
    SetStateRowSource(m_reportsList, m_reportsState, m_typeNames, true);
    SelectAllOnCtrlA(m_documentsList);
    SelectAllOnCtrlA(m_reportsList);

    FillKindChoice(m_documentsKind, m_typeNames.GetDocumentTypeNames());
    FillKindChoice(m_reportsKind, m_typeNames.GetDocumentSubtypeNames());
}

void ZDVMainFrame::FillDocumentsList() {
    wxBusyCursor busy;  // a year's rows take a moment; questions on the way show the normal cursor
    DocumentsFilter filter;
    filter.uniqnum = GetSelectedVolume().uniqnum;
    filter.kind = m_typeNames.GetIdByTypeName(m_documentsKind->GetStringSelection());
    filter.volumeid = ChosenVolume(m_documentsVolume);
    filter.byDates = m_documentsUseDates->GetValue();
    filter.firstDate = m_documentsFirstDate->GetValue();
    filter.lastDate = m_documentsLastDate->GetValue();
    const auto confirmLarge = [this](std::int64_t count) {
        // The question is asked over an empty list, not over the previous register's rows.
        m_documentsList->ShowRows(0);
        return ConfirmLargeList(count);
    };
    // The state changes only together with the rows the list then shows.
    if (!FillDocumentsListState(m_documentsState, filter, *this, confirmLarge)) return;
    SetPickerDate(m_documentsFirstDate, m_documentsState.firstDate);
    SetPickerDate(m_documentsLastDate, m_documentsState.lastDate);
    FitNumberColumns(m_documentsList, m_documentsState);
    m_documentsList->ShowRows(static_cast<long>(m_documentsState.rows.size()));
}

void ZDVMainFrame::FillReportsList() {
    wxBusyCursor busy;  // a year's rows take a moment; questions on the way show the normal cursor
    DailyReportsFilter filter;
    filter.uniqnum = GetSelectedVolume().uniqnum;
    filter.kind = m_typeNames.GetIdBySubtypeName(m_reportsKind->GetStringSelection());
    filter.volumeid = ChosenVolume(m_reportsVolume);
    filter.byDates = m_reportsRangeKind->GetSelection() == kReportRangeByDates;
    filter.firstDate = m_reportsFirstDate->GetValue();
    filter.lastDate = m_reportsLastDate->GetValue();
    filter.byNumbers = m_reportsRangeKind->GetSelection() == kReportRangeByNumbers;
    filter.firstNumber = m_reportsFirstNumber->GetValue();
    filter.lastNumber = m_reportsLastNumber->GetValue();
    if (!FillDailyReportsList(m_reportsState, filter, *this)) return;
    SetPickerDate(m_reportsFirstDate, m_reportsState.firstDate);
    SetPickerDate(m_reportsLastDate, m_reportsState.lastDate);
    m_reportsFirstNumber->SetValue(m_reportsState.firstNumber);
    m_reportsLastNumber->SetValue(m_reportsState.lastNumber);
    FitNumberColumns(m_reportsList, m_reportsState);
    m_reportsList->ShowRows(static_cast<long>(m_reportsState.rows.size()));
}

void ZDVMainFrame::UpdateReportDetails() {
    wxWindowUpdateLocker lockNotebook(m_detailNotebook);
    for (wxTextCtrl* field : {m_detailVolume, m_detailDate, m_detailNumber}) field->ChangeValue(wxString());
    wxWindowUpdateLocker lockText(m_reportText);
    m_reportText->Clear();
    const long focused = GetSelectedReportRow(false);
    if (focused == -1) {
        ClearDailyReportPage();
        ClearRamResetPage();
        ClearRateChangePage();
        ShowDetailPage(m_choosePage);
        return;
    }
    const ZDVStorageDocDesc* report = RowAt(m_reportsState, focused);
    if (m_reportsList->GetSelectedItemCount() != 1 || report == nullptr) return;

    m_reportText->SetFont(ReportTextFont());
    m_reportText->BeginSuppressUndo();
    wxStringTokenizer lines(report->rectxt, "\n");
    while (lines.HasMoreTokens()) {
        bool bold = false;
        const wxString line = PrintLineDisplayText(lines.GetNextToken(), bold);
        if (bold) m_reportText->BeginBold();
        m_reportText->WriteText(line + "\n");
        if (bold) m_reportText->EndBold();
    }
    m_reportText->EndSuppressUndo();
}

wxFont ZDVMainFrame::ReportTextFont() {
    return wxFont(10, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false);
}

void ZDVMainFrame::ShowDetailPage(wxWindow* page) {
    // On GTK a page change hands the new page the focus, and the main notebook would follow it to
    // "Raporty": the page is still disabled when it is selected, so it cannot take the focus.
    for (size_t index = 0; index < m_detailNotebook->GetPageCount(); ++index) m_detailNotebook->GetPage(index)->Disable();
    const int index = m_detailNotebook->FindPage(page);
    if (index == wxNOT_FOUND) return;
    m_detailNotebook->ChangeSelection(static_cast<size_t>(index));
    page->Enable();
}

void ZDVMainFrame::ClearDailyReportPage() {
    for (wxTextCtrl* field : m_dailyRates) field->ChangeValue(wxString());
    for (wxTextCtrl* field : m_receiptTotals) field->ChangeValue(wxString());
    for (wxTextCtrl* field : m_invoiceTotals) field->ChangeValue(wxString());
    m_databaseChanges->ChangeValue(wxString());
}

void ZDVMainFrame::ClearRateChangePage() {
    for (wxTextCtrl* field : m_changedRates) field->ChangeValue(wxString());
}

void ZDVMainFrame::ClearRamResetPage() { m_ramResetReason->ChangeValue(wxString()); }

void ZDVMainFrame::UpdateReportRangeControls() {
    const int range = m_reportsRangeKind->GetSelection();
    m_reportsFirstDate->Enable(range == kReportRangeByDates);
    m_reportsLastDate->Enable(range == kReportRangeByDates);
    m_reportsFirstNumber->Enable(range == kReportRangeByNumbers);
    m_reportsLastNumber->Enable(range == kReportRangeByNumbers);
}

void ZDVMainFrame::GetSelectedDocuments(wxArrayInt& indexes) const { SelectedRows(*m_documentsList, indexes); }

void ZDVMainFrame::GetSelectedReports(wxArrayInt& indexes) const { SelectedRows(*m_reportsList, indexes); }

void ZDVMainFrame::OnDocumentsFilter(wxCommandEvent&) {
    if (FollowRegisterChanges() != RegisterFollowed::SelectionGone) FillDocumentsList();
}

void ZDVMainFrame::UpdateDocumentsDateControls() {
    const bool byDates = m_documentsUseDates->GetValue();
    m_documentsFirstDate->Enable(byDates);
    m_documentsLastDate->Enable(byDates);
}

void ZDVMainFrame::OnDocumentsUseDates(wxCommandEvent&) { UpdateDocumentsDateControls(); }

void ZDVMainFrame::OnDocumentsReport(wxCommandEvent&) {
    if (!ListRowsCurrent([this] { FillDocumentsList(); })) return;
    wxArrayInt selected;
    GetSelectedDocuments(selected);
    DoDocumentReport(selected, m_documentsState);
}

void ZDVMainFrame::OnReportsRangeKind(wxCommandEvent&) { UpdateReportRangeControls(); }

void ZDVMainFrame::OnReportsFilter(wxCommandEvent&) {
    if (FollowRegisterChanges() != RegisterFollowed::SelectionGone) RefillReportsList();
}

void ZDVMainFrame::RefillReportsList() {
    FillReportsList();
    UpdateReportDetails();
}

void ZDVMainFrame::OnReportsListSelection(wxListEvent&) {
    // On GTK the focus event of a Shift range comes before the range is marked, and nothing follows
    // the range: the details are read at the next idle event (OnIdle), once the toolkit has finished
    // marking, and once for a burst of events.
    m_reportDetailsPending = true;
}

void ZDVMainFrame::OnReportsReport(wxCommandEvent&) {
    if (!ListRowsCurrent([this] { RefillReportsList(); })) return;
    wxArrayInt selected;
    GetSelectedReports(selected);
    DoDocumentReport(selected, m_reportsState);
}
