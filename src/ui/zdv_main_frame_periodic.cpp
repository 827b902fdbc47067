// ZDVMainFrame: the periodic report of the "Raporty" page ("Raport okresowy"). The window-free
// builder (reports/periodic_report.h) does the work as long work (RunReport); these members collect the
// selection, run it and output its lines.
#include <memory>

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
    wxArrayInt selected;
    GetSelectedReportIndexes(selected);
    DoPeriodicReport(selected, m_reportsState);
}

void ZDVMainFrame::DoPeriodicReport(const wxArrayInt& selected, const DocumentListState& state) {
    std::optional<PeriodicReport> report;
    if (!RunReportStep([&](ReportHost& host) { report = BuildPeriodicReport(selected, state, host); }) || !report) {
        return;
    }
    switch (AskReportOutput(true, nullptr)) {
        case ReportOutputFile: {
            const wxString fileName = ChooseReportFile(this, kTextFirstReportFilter);
            if (fileName.empty()) break;
            RunReport([&](ReportHost& host) {
                SaveReportFile(*report->lines, fileName, report->title, report->wide, host);
            });
            break;
        }
        case ReportOutputPrint:
            PreviewLines(report->title, std::move(report->lines));
            break;
        case ReportOutputPreview:
            ShowTextPreview(this, *report->lines);
            break;
        default:
            break;
    }
}
