// ZDVMainFrame: the host of the window-free report builders and the shared ending of the reports.
// The builders do the work; these members ask the user, call them and output the result.
#include <wx/defs.h>

#include "medium/result_code.h"
#include "reports/document_report.h"
#include "reports/list_filter_checks.h"
#include "reports/print_model.h"
#include "reports/printout.h"
#include "reports/report_output.h"
#include "ui/report_output_ui.h"

#include <wx/utils.h>
#include "ui/user_dialogs.h"
#include "ui/zdv_main_frame.h"

void ZDVMainFrame::ShowMessage(const wxString& message, const wxString& caption, long style) {
    GetUserDialogs().Message(message, caption, style, this);
}

bool ZDVMainFrame::AskYesNo(const wxString& question) { return ::AskYesNo(question, this); }

bool ZDVMainFrame::ConfirmLargeList(std::int64_t count) {
    return GetUserDialogs().Message(LargeListQuestion(count), wxString::FromUTF8("Ostrzeżenie/Pytanie"),
                                    wxYES_NO | wxICON_QUESTION, this) == wxYES;
}

void ZDVMainFrame::PreviewLines(const wxString& title, std::unique_ptr<wxArrayString> lines) {
    ROPrintModel model;
    model.AddLines(*lines);
    ShowPrintPreview(this, model, title, 0, *m_printData, m_pageSetup.get(), std::move(lines));
}

int ZDVMainFrame::AskReportOutput(bool allowPreview, bool* printGraphics) {
    return ::AskReportOutput(this, allowPreview, printGraphics);
}

void ZDVMainFrame::DoDocumentReport(const wxArrayInt& selected, const DocumentListState& state) {
    if (!CheckDocumentSelection(selected, *this)) return;
    bool printGraphics = true;
    const int mode = AskReportOutput(false, &printGraphics);
    if (mode == ReportOutputCancelled) return;
    std::optional<DocumentReport> report;
    {
        wxBusyCursor busy;  // questions on the way show the normal cursor
        report = BuildDocumentReport(selected, state, printGraphics, *this);
    }
    if (!report) return;
    if (mode == ReportOutputFile) {
        const wxString fileName = ChooseReportFile(this, kPdfFirstReportFilter);
        wxBusyCursor busy;
        if (!fileName.empty()) SaveReportFile(report->model, fileName, report->title, *this);
    } else if (mode == ReportOutputPrint) {
        ShowPrintPreview(this, report->model, report->title, report->model.IsWide() ? ROPrintout::kTwoColumns : 0,
                         *m_printData, m_pageSetup.get(), std::move(report->headerLines));
    }
}
