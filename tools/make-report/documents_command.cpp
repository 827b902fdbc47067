// make-report --documents: the document report of the documents list as the "Dokumenty" page fills
// it, every row selected.
#include <wx/defs.h>

#include "reports/document_report.h"
#include "reports/documents_list.h"
#include "reports/list_states.h"
#include "report_command.h"

namespace {

class DocumentsCommand : public ReportCommand {
public:
    // Takes only this report's options. Returning false for any other option lets main report it
    // as unknown.
    bool TakeOption(const std::string& option, Arguments& args) override {
        if (option == "--kind") {
            m_filter.kind = args.Number(option);
        } else if (option == "--medium") {
            m_filter.volumeid = args.Number(option);
        } else if (option == "--from-date") {
            m_filter.firstDate = args.Date(option);
        } else if (option == "--to-date") {
            m_filter.lastDate = args.Date(option);
        } else {
            return false;
        }
        return true;
    }

    bool Run(const MakeReportOptions& options, ReportHost& host) override {
        m_filter.uniqnum = options.uniqnum;
        // Filtering by date is on when either date is given, and then both are required;
        // --from-date alone is a usage error.
        m_filter.byDates = m_filter.firstDate.IsValid() || m_filter.lastDate.IsValid();
        if (m_filter.byDates && !(m_filter.firstDate.IsValid() && m_filter.lastDate.IsValid())) {
            UsageError("--from-date and --to-date go together");
        }
        // Nothing is shown, so a long list needs no question.
        if (!FillDocumentsListState(m_state, m_filter, host, [](std::int64_t) { return true; })) return false;
        // Every row of the filled list is selected, as if the user had selected all.
        const wxArrayInt selected = AllRows(m_state.rows.size());
        if (!CheckDocumentSelection(selected, host)) return false;
        return SaveDocumentReportFile(selected, m_state, true, options.out, host);
    }

private:
    DocumentsFilter m_filter;
    DocumentListState m_state;
};

// Registered during static initialisation; each use of the factory makes a new command with an
// empty filter.
const bool kRegistered = RegisterReportCommand(
    {"--documents",
     "  --documents       the document report (\"Raportuj\" of \"Dokumenty\") of the documents list:\n"
     "    --kind K          document type: 0 administrative, 1 receipt, 2 invoice, 3 daily report;\n"
     "                      default any\n"
     "    --medium N        medium number; default any\n"
     "    --from-date YYYY-MM-DD --to-date YYYY-MM-DD  date range, checked against the media\n",
     [] { return std::make_unique<DocumentsCommand>(); }});

}  // namespace
