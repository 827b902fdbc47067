// ZDVMainFrame: the periodic report of the "Raporty" page ("Raport okresowy"). The window-free
// builder (reports/periodic_report.h) does the work as long work (RunReport); these members collect the
// selection, ask how it is output (and for a file, its name) and then make and output its lines.
#include <memory>
#include <optional>

#include "reports/periodic_report.h"
#include "reports/report_output.h"
#include "ui/report_output_ui.h"
#include "ui/zdv_main_frame.h"

void ZDVMainFrame::GetSelectedReportIndexes(wxArrayInt& indexes) const {
    wxArrayInt selected;
    SelectedRows(*m_reportsList, selected);
    for (const int index : selected) indexes.Add(index);
}

void ZDVMainFrame::OnPeriodicReport(wxCommandEvent&) {
    // List row i shows row i of the reports state, so list indexes are row indexes.
    if (!ListRowsCurrent([this] { RefillReportsList(); })) return;
    wxArrayInt selected;
    GetSelectedReportIndexes(selected);
    DoPeriodicReport(selected, m_reportsState);
}

void ZDVMainFrame::DoPeriodicReport(const wxArrayInt& selected, const DocumentListState& state) {
    // What the report covers is settled before the output is asked: a report without output asks
    // for no file.
    const std::optional<PeriodicRows> rows = ChoosePeriodicRows(selected, state, *this);
    if (!rows) return;
    const int mode = AskReportOutput(true, nullptr);
    if (mode == ReportOutputFile) {
        // The name first: the report is then made and written in one run.
        const wxString fileName = ChooseReportFile(this, kTextFirstReportFilter);
        if (fileName.empty()) return;
        RunReport([&](ReportHost& host) {
            SaveLinesReportFile(
                [&](ReportHost& buildHost) -> std::optional<LinesReport> {
                    std::optional<PeriodicReport> report = BuildPeriodicReport(*rows, state, buildHost);
                    if (!report) return std::nullopt;
                    return LinesReport{KeptLines(std::move(report->lines)), report->title, report->wide};
                },
                fileName, host);
        });
        return;
    }
    if (mode != ReportOutputPrint && mode != ReportOutputPreview) return;
    std::optional<PeriodicReport> report;
    if (!RunReportStep([&](ReportHost& host) { report = BuildPeriodicReport(*rows, state, host); }) || !report) {
        return;
    }
    if (mode == ReportOutputPrint) {
        PreviewLines(report->title, std::move(report->lines));
    } else {
        ShowTextPreview(this, *report->lines);
    }
}
