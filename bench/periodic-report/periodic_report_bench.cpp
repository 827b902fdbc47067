// Benchmark of the periodic report: a year of a shop (365 day files of 200 receipts, or the sizes
// given; a daily report's printout does not grow with its receipts) is written and imported with the
// real worker, with RAM resets and the VAT-rate change of the writer; the periodic report of the
// whole daily-reports list is built in the long layout (device kind 12) and the short one (kind 0),
// each timed as the best of three runs. Baseline, timed in the same run: reading the list from the
// report cache and decoding every row's stored totals record, what any report of the year must do.
// Target: a year's report in under 1 s.
//
//   periodic-report [--days N] [--receipts N]
#include <cstdio>
#include <cstdlib>
#include <string>

#include <wx/init.h>
#include <wx/log.h>

#include "medium/bcd.h"
#include "medium/medium_keys.h"
#include "medium/result_code.h"
#include "medium/storage.h"
#include "reports/list_states.h"
#include "reports/periodic_report.h"
#include "support/bench_report_host.h"
#include "support/best_of_three.h"
#include "support/imported_medium.h"
#include "support/medium_signing_keys.h"
#include "support/shop_medium.h"
#include "support/temporary_folder.h"

namespace {

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "periodic-report bench: %s\n", message.c_str());
    std::exit(1);
}

struct Figures {
    std::size_t rows = 0, lines = 0;
    double reportSeconds = 0, baselineSeconds = 0;
};

Figures MeasureYear(ShopMediumOptions shop, int kind, MediumSigningKeys& keys) {
    TemporaryCurrentFolder installation;  // with its "cache" folder
    MediumKeys::Use(keys.WritePublicKeysFile("."));
    shop.deviceKind = kind;
    WriteShopMedium("medium", shop, keys);
    if (ImportMedium(wxGetCwd() + "/medium") != ResultOk) Fail("the import failed");

    DocumentListState state;
    state.uniqnum = wxString::FromUTF8(shop.uniqueNumber);
    Figures figures;
    figures.baselineSeconds = BestOfThree([&] {
        state.rows.clear();
        int count = 0;
        if (ZDVStorage::GetDocumentReportsList(state.uniqnum, {}, {}, false, 0, 0, false, -1, -1, false, state.rows,
                                               count) != ResultOk) {
            Fail("the daily-reports list failed");
        }
        for (const ZDVStorageDocDesc& row : state.rows) {
            documentRecord record;
            if (record.FromStoredText(row.recdata) != ResultOk && row.doctype == DocDailyReport) {
                Fail("a daily report does not decode");
            }
        }
    });
    BenchReportHost host;
    std::optional<PeriodicReport> report;
    figures.reportSeconds = BestOfThree([&] { report = BuildPeriodicReport(wxArrayInt(), state, host); });
    if (!report) Fail("the report ended without output");
    figures.rows = state.rows.size();
    figures.lines = report->lines->size();
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    wxInitializer initializer;
    if (!initializer.IsOk()) Fail("wxWidgets failed to initialise");
    wxLog::SetLogLevel(wxLOG_Warning);
    BcdSetDecimalSeparator(',');
    ShopMediumOptions shop;
    shop.days = 365;
    shop.receiptsPerDay = 200;
    shop.invoicesPerDay = 5;
    shop.ramResetDays = {40, 200};
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (option == "--days") shop.days = value;
        else if (option == "--receipts") shop.receiptsPerDay = value;
        else Fail("unknown option " + option);
    }

    MediumSigningKeys keys = MediumSigningKeys::Generate(1);
    for (int kind : {12, 0}) {
        const Figures figures = MeasureYear(shop, kind, keys);
        std::printf("%s layout (kind %d): %zu rows, %zu report lines: %.3f s (target < 1 s); baseline listing and "
                    "decoding the rows: %.3f s; ratio %.2f\n",
                    kind == 12 ? "long" : "short", kind, figures.rows, figures.lines, figures.reportSeconds,
                    figures.baselineSeconds, figures.reportSeconds / figures.baselineSeconds);
    }
    return 0;
}
