// make-report --documents: the document report of the documents list as the "Dokumenty" page fills
// it, every row selected.
#include <wx/defs.h>

#include "medium/result_code.h"
#include "medium/storage.h"
#include "reports/document_report.h"
#include "reports/list_filter_checks.h"
#include "reports/list_states.h"
#include "reports/range_in_volumes.h"
#include "reports/report_output.h"
#include "report_command.h"

namespace {

class DocumentsCommand : public ReportCommand {
public:
    bool TakeOption(const std::string& option, Arguments& args) override {
        if (option == "--kind") {
            m_state.kind = args.Number(option);
        } else if (option == "--medium") {
            m_state.volumeid = args.Number(option);
        } else if (option == "--from-date") {
            m_state.firstDate = args.Date(option);
        } else if (option == "--to-date") {
            m_state.lastDate = args.Date(option);
        } else {
            return false;
        }
        return true;
    }

    bool Run(const MakeReportOptions& options, ReportHost& host) override {
        m_state.uniqnum = options.uniqnum;
        m_state.byDates = m_state.firstDate.IsValid() || m_state.lastDate.IsValid();
        if (m_state.byDates && !(m_state.firstDate.IsValid() && m_state.lastDate.IsValid())) {
            UsageError("--from-date and --to-date go together");
        }
        if (m_state.byDates && !CheckDateOrder(m_state.firstDate, m_state.lastDate, host)) return false;
        if (!CheckRangeInVolumes(m_state.uniqnum, m_state.firstDate, m_state.lastDate, m_state.firstNumber,
                                 m_state.lastNumber, m_state.byDates, false, m_state.complete, host)) {
            return false;
        }
        int count = 0;
        const int result = ZDVStorage::GetDocumentList(m_state.uniqnum, m_state.firstDate, m_state.lastDate,
                                                       m_state.byDates, m_state.kind, m_state.volumeid, false,
                                                       m_state.rows, count);
        if (result != ResultOk) {
            host.ShowMessage(wxString::Format(wxString::FromUTF8("Błąd pobierania danych - kod: %d. "), result),
                             wxString::FromUTF8("Błąd"), wxOK | wxICON_ERROR);
        }
        wxArrayInt selected;
        for (std::size_t i = 0; i < m_state.rows.size(); ++i) selected.Add(static_cast<int>(i));
        if (!CheckDocumentSelection(selected, host)) return false;
        const auto report = BuildDocumentReport(selected, m_state, true, host);
        return report && SaveReportFile(report->model, options.out, report->title, host);
    }

private:
    DocumentListState m_state;
};

const bool kRegistered = RegisterReportCommand(
    {"--documents",
     "  --documents       the document report (\"Raportuj\" of \"Dokumenty\") of the documents list:\n"
     "    --kind K          document type: 0 administrative, 1 receipt, 2 invoice, 3 daily report;\n"
     "                      default any\n"
     "    --medium N        medium number; default any\n"
     "    --from-date YYYY-MM-DD --to-date YYYY-MM-DD  date range, checked against the media\n",
     [] { return std::make_unique<DocumentsCommand>(); }});

}  // namespace
