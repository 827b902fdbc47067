// ZDVMainFrame: the host of the window-free report builders and the shared ending of the reports.
// The builders do the work, on a thread of their own under RunReportWork; these members ask the
// user, run them and output the result.
#include <memory>
#include <utility>

#include <wx/defs.h>

#include "medium/result_code.h"
#include "reports/document_report.h"
#include "reports/list_filter_checks.h"
#include "reports/print_model.h"
#include "reports/printout.h"
#include "reports/report_output.h"
#include "ui/report_output_ui.h"
#include "ui/report_work.h"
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
    std::shared_ptr<const ROPrintModel> model;
    if (!RunReportStep([&](ReportHost& host) { model = PrintModelOfLines(*lines, host); }) || !model) return;
    ShowPrintPreview(this, std::move(model), title, 0, *m_printData, m_pageSetup.get(), std::move(lines));
}

int ZDVMainFrame::AskReportOutput(bool allowPreview, bool* printGraphics) {
    return ::AskReportOutput(this, allowPreview, printGraphics);
}

bool ZDVMainFrame::RunReportStep(const std::function<void(ReportHost&)>& work) {
    if (RunReportWork(this, *this, work)) return true;
    ShowMessage(wxString::FromUTF8("Raport przerwany przez użytkownika."), "Informacja", wxOK | wxICON_INFORMATION);
    return false;
}

void ZDVMainFrame::DoDocumentReport(const wxArrayInt& selected, const DocumentListState& state) {
    if (!CheckDocumentSelection(selected, *this)) return;
    bool printGraphics = true;
    const int mode = AskReportOutput(false, &printGraphics);
    if (mode == ReportOutputCancelled) return;
    if (mode == ReportOutputFile) {
        // The name first: the report is then written as its documents are read, whatever its size.
        const wxString fileName = ChooseReportFile(this, kPdfFirstReportFilter);
        if (fileName.empty()) return;
        RunReportWork(this, *this, [&](ReportHost& host) {
            SaveDocumentReportFile(selected, state, printGraphics, fileName, host);
        });
        return;
    }
    std::optional<DocumentReport> report;
    if (!RunReportStep([&](ReportHost& host) { report = BuildDocumentReport(selected, state, printGraphics, host); }) ||
        !report) {
        return;
    }
    if (mode == ReportOutputPrint) {
        const int flags = report->model.IsWide() ? ROPrintout::kTwoColumns : 0;
        ShowPrintPreview(this, std::make_shared<const ROPrintModel>(std::move(report->model)), report->title, flags,
                         *m_printData, m_pageSetup.get(), std::move(report->headerLines));
    }
}
