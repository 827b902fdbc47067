// make-report --periodic: the periodic report of the daily-reports list as the "Raporty" page fills
// it (kind "<dowolny>", medium "<Dowolny>", the range given), every row selected in list order.
#include "medium/bcd.h"
#include "medium/result_code.h"
#include "reports/documents_list.h"
#include "reports/list_states.h"
#include "reports/periodic_report.h"
#include "reports/report_output.h"
#include "report_command.h"

namespace {

// Options arrive one at a time through TakeOption, which only records them in m_filter; Run then
// checks that they form one complete range before the list is filled and the report is written.
class PeriodicCommand : public ReportCommand {
public:
    bool TakeOption(const std::string& option, Arguments& args) override {
        if (option == "--from-number") {
            m_filter.firstNumber = args.Number(option);
            m_filter.byNumbers = true;
            // Each number option is counted because Run checks the pair by this count, while date
            // bounds are checked by their validity instead.
            ++m_numbers;
        } else if (option == "--to-number") {
            m_filter.lastNumber = args.Number(option);
            m_filter.byNumbers = true;
            ++m_numbers;
        } else if (option == "--from-date") {
            m_filter.firstDate = args.Date(option);
            m_filter.byDates = true;
        } else if (option == "--to-date") {
            m_filter.lastDate = args.Date(option);
            m_filter.byDates = true;
        } else {
            return false;
        }
        return true;
    }

    bool Run(const MakeReportOptions& options, ReportHost& host) override {
        // UsageError never returns, so each check that fails ends the program; with neither flag
        // set the filter asks for no range.
        if (m_filter.byDates && m_filter.byNumbers) UsageError("a range of dates or of numbers, not both");
        // A date option that was not given keeps the default wxDateTime, which is invalid, so one
        // date alone fails here.
        if (m_filter.byDates && !(m_filter.firstDate.IsValid() && m_filter.lastDate.IsValid())) {
            UsageError("--from-date and --to-date go together");
        }
        if (m_filter.byNumbers && m_numbers != 2) UsageError("--from-number and --to-number go together");
        m_filter.uniqnum = options.uniqnum;
        DocumentListState state;
        // When the list cannot be filled, Run returns false and no file is written.
        if (!FillDailyReportsList(state, m_filter, host)) return false;
        // The separator is set before the report is built, so the amounts it formats use a comma.
        BcdSetDecimalSeparator(',');
        // AllRows(n) selects rows 0 .. n - 1, so a list of 3 rows gives {0, 1, 2}.
        auto report = BuildPeriodicReport(AllRows(state.rows.size()), state, host, options.now);
        // A null report stops the && chain, so SaveReportFile runs only for a built report.
        return report &&
               SaveReportFile(KeptLines(std::move(report->lines)), options.out, report->title, report->wide, host);
    }

private:
    DailyReportsFilter m_filter;
    int m_numbers = 0;  // number options given
};

// The static initialiser registers the command under "--periodic", and each call of the factory
// makes a fresh command with an empty filter.
const bool kRegistered = RegisterReportCommand(
    {"--periodic",
     "  --periodic        the periodic report (\"Raport okresowy\" of \"Raporty\") of the daily-reports\n"
     "                    list, every row selected:\n"
     "    --from-number N --to-number M          daily-report numbers, checked against the media\n"
     "    --from-date YYYY-MM-DD --to-date YYYY-MM-DD  date range, checked against the media;\n"
     "                    neither: every stored daily report and administrative document\n",
     [] { return std::make_unique<PeriodicCommand>(); }});

}  // namespace
