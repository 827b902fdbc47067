// ZDVMainFrame: the host of the window-free report builders and the shared ending of the reports.
// The builders do the work as long work (RunLongWork), on a thread of their own; these members ask the
// user, run them and output the result.
#include <memory>
#include <utility>

#include <wx/defs.h>

#include "medium/result_code.h"
#include "reports/document_report.h"
#include "reports/list_filter_checks.h"
#include "reports/lines_source.h"
#include "reports/print_spool.h"
#include "reports/printout.h"
#include "reports/report_output.h"
#include "ui/report_output_ui.h"
#include "ui/long_work.h"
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

void ZDVMainFrame::PreviewLines(const wxString& title, std::shared_ptr<const wxArrayString> lines) {
    std::optional<bool> wide;
    if (!RunReportStep([&](ReportHost& host) { wide = AnyLineWide(KeptLines(lines), KeepGoingOf(host)); }) || !wide) {
        return;
    }
    ShowPrintPreview(this, std::make_shared<const ROLinesSource>(KeptLines(lines), *wide), title, 0, *m_printData,
                     m_pageSetup.get(), lines, ReportCounting());
}

ReportWorkRunner ZDVMainFrame::ReportCounting() {
    return [this](const std::function<void(ReportHost&)>& work) { return RunReportStep(work); };
}

int ZDVMainFrame::AskReportOutput(bool allowPreview, bool* printGraphics) {
    return ::AskReportOutput(this, allowPreview, printGraphics);
}

ZDVMainFrame::ReportRun ZDVMainFrame::RunReport(const std::function<void(ReportHost&)>& work) {
    try {
        return RunLongWork(this, *this, work) ? ReportRun::Done : ReportRun::Stopped;
    } catch (const std::exception& e) {
        ShowError(wxString::FromUTF8("Raport przerwany z powodu błędu: ") + wxString::FromUTF8(e.what()), this);
    } catch (...) {
        ShowError(wxString::FromUTF8("Raport przerwany z powodu nieznanego błędu."), this);
    }
    return ReportRun::Failed;
}

bool ZDVMainFrame::RunReportStep(const std::function<void(ReportHost&)>& work) {
    const ReportRun run = RunReport(work);
    if (run == ReportRun::Stopped) {
        ShowMessage(wxString::FromUTF8("Raport przerwany przez użytkownika."), "Informacja",
                    wxOK | wxICON_INFORMATION);
    }
    return run == ReportRun::Done;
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
        RunReport([&](ReportHost& host) {
            SaveDocumentReportFile(selected, state, printGraphics, fileName, host);
        });
        return;
    }
    if (mode != ReportOutputPrint) return;
    // The preview reads the report from a spool on disk too, and draws only the pages looked at.
    auto spool = std::make_shared<ROPrintSpool>();
    std::optional<DocumentReportHeading> heading;
    if (!RunReportStep([&](ReportHost& host) {
            heading = BuildDocumentReport(selected, state, printGraphics, host, *spool);
        }) ||
        !heading) {
        return;
    }
    const int flags = spool->IsWide() ? ROPrintout::kTwoColumns : 0;
    ShowPrintPreview(this, spool, heading->title, flags, *m_printData, m_pageSetup.get(),
                     std::move(heading->headerLines), ReportCounting());
}
