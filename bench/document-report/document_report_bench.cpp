// Benchmark of the document report written straight into its PDF file: a shop medium of a year of
// a busy shop (365 day files of 1,000 receipts: about 367,000 documents) is written and imported
// with the real worker; the report of every document of its first month and of the whole year is
// written as the window writes it (rows decoded into the spool, pages counted, then drawn into the
// file), each in a process of its own for its peak memory. Baseline, timed in the same run: the
// PDF writer alone drawing the same pages from a spool already filled (what the report cannot
// avoid), and the same report to a text file. Targets: the year's peak under 400 MB and at most
// 1.2 times the month's; the report at most 1.5 times its baseline; the PDF at most 3 times the
// text file.
//
// The print preview's pages too: the report into its spool, the pages counted, and the first,
// middle and last page laid out alone as the preview draws them (the slowest is a page jump's
// wait; target under half a second), against the layout of the whole report
// in one model that the preview made before (for the month only: a year of it needs gigabytes).
// The layout measures a fixed-pitch font on an A4 page at screen resolution, as the preview
// measures its own.
//
// With --listing-lines N, only the positions listing of the "Sprzedaż" page instead: N sale lines
// in the list state, the listing written to PDF and to text with its lines made as they are
// written, against the same files written from every line held first (as before); peaks against
// the list state's own; and its print preview: spooled, pages counted, three pages laid out alone.
//
//   document-report [--days N] [--receipts N] [--month-days N] [--preview-only 1] [--listing-lines N]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <wx/init.h>
#include <wx/log.h>

#include "medium/medium_keys.h"
#include "medium/result_code.h"
#include "medium/storage.h"
#include "reports/document_report.h"
#include "reports/goods_listings.h"
#include "reports/list_states.h"
#include "reports/page_layout.h"
#include "reports/print_spool.h"
#include "reports/report_files.h"
#include "reports/report_output.h"
#include "support/bench_report_host.h"
#include "support/imported_medium.h"
#include "support/medium_signing_keys.h"
#include "support/shop_medium.h"
#include "support/temporary_folder.h"

namespace {

const wxString kFontDescription = VARNEX_SOURCE_DIR "/data/luximr.xml";

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "document-report bench: %s\n", message.c_str());
    std::exit(1);
}

struct Run {
    double seconds = 0;
    double peakMB = 0;
    int pages = 0;
    double slowestPage = 0;  // seconds: the slowest page laid out alone (a jump in the preview)
};

// Runs work in a child process: its wall time (from the child's own clock, set-up excluded) and
// its peak resident memory. work returns the pages written and 0 after it timed itself (and,
// where it lays pages out alone, the slowest of them).
Run InChild(const std::function<int(double& seconds, double& slowestPage)>& work) {
    int pipe[2];
    if (::pipe(pipe) != 0) Fail("no pipe");
    const pid_t child = fork();
    if (child < 0) Fail("no fork");
    if (child == 0) {
        close(pipe[0]);
        Run run;
        run.pages = work(run.seconds, run.slowestPage);
        if (write(pipe[1], &run, sizeof run) != sizeof run) _exit(3);
        _exit(run.pages > 0 ? 0 : 2);
    }
    close(pipe[1]);
    Run run;
    const bool got = read(pipe[0], &run, sizeof run) == sizeof run;
    close(pipe[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail("a report run failed");
    run.peakMB = usage.ru_maxrss / 1024.0;
    return run;
}

Run InChild(const std::function<int(double& seconds)>& work) {
    return InChild([&work](double& seconds, double&) { return work(seconds); });
}

// Knows the page count from the writer's progress, and lets the file output say that it wrote.
class PagesHost : public BenchReportHost {
public:
    void ShowMessage(const wxString& message, const wxString& caption, long style) override {
        if (!message.StartsWith("Plik zapisany")) BenchReportHost::ShowMessage(message, caption, style);
    }
    void ShowProgress(const ReportProgress& progress) override {
        if (progress.step == ReportProgress::Step::Pages) pages = static_cast<int>(progress.total);
    }
    int pages = 0;
};

double SecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The report into fileName, a PDF or a text file by its extension; a text file counts as a page.
Run Report(const wxArrayInt& selected, const DocumentListState& state, const wxString& fileName) {
    return InChild([&](double& seconds) {
        PagesHost host;
        seconds = SecondsOf([&] {
            if (!SaveDocumentReportFile(selected, state, true, fileName, host, kFontDescription)) {
                Fail("the report failed");
            }
        });
        return std::max(host.pages, 1);
    });
}

Run WriterAlone(const wxArrayInt& selected, const DocumentListState& state) {
    return InChild([&](double& seconds) {
        PagesHost host;
        ROPrintSpool spool;
        const auto heading = BuildDocumentReport(selected, state, true, host, spool);
        if (!heading) Fail("the report ended without output");
        seconds = SecondsOf([&] {
            if (!SaveModelAsPdf(spool, "writer.pdf", heading->title, kFontDescription, {}, ProgressOf(host))) {
                Fail("the PDF failed");
            }
        });
        return host.pages;
    });
}

// The preview's font as pixels on an A4 page of the screen: a 7-point character 6 pixels wide,
// a line 11 high.
class ScreenMeasure : public ROTextMeasure {
public:
    wxSize TextExtent(const wxString& text, int pointSize) const override {
        return wxSize(static_cast<int>(text.length()) * (pointSize * 6 + 3) / 7, (pointSize * 11 + 3) / 7);
    }
};

constexpr ROPageArea kScreenA4{718, 1040};

// The report into its spool, its pages counted and three pages laid out: the preview's work.
Run PreviewPages(const wxArrayInt& selected, const DocumentListState& state) {
    return InChild([&](double& seconds, double& slowestPage) {
        PagesHost host;
        int pages = 0;
        seconds = SecondsOf([&] {
            ROPrintSpool spool;
            const auto heading = BuildDocumentReport(selected, state, true, host, spool);
            if (!heading) Fail("the report ended without output");
            const ROLayoutMetrics metrics = MeasureLayout(ScreenMeasure(), kScreenA4, spool.IsWide(), heading->title);
            const std::optional<ROPageIndex> index = IndexPages(spool, metrics);
            if (!index) Fail("the page count failed");
            pages = index->PageCount();
            for (const int page : {1, pages / 2, pages}) {
                const double pageSeconds = SecondsOf([&] {
                    if (!LayOutPage(spool, *index, page, heading->title)) Fail("a page failed");
                });
                slowestPage = std::max(slowestPage, pageSeconds);
            }
        });
        return pages;
    });
}

// What the preview did before: the whole report in one model, laid out whole.
Run PreviewWholeLayout(const wxArrayInt& selected, const DocumentListState& state) {
    return InChild([&](double& seconds) {
        PagesHost host;
        int pages = 0;
        seconds = SecondsOf([&] {
            const std::optional<DocumentReport> report = BuildDocumentReport(selected, state, true, host);
            if (!report) Fail("the report ended without output");
            pages = static_cast<int>(
                LayoutPrintModel(report->model, report->title, kScreenA4, report->model.IsWide(), ScreenMeasure())
                    .pages.size());
        });
        return pages;
    });
}

void PrintPreview(const char* what, std::size_t count, const char* units, const Run& preview) {
    std::printf("%s preview: %zu %s, %d pages: %.1f s (%.0f pages/s), peak %.0f MB", what, count, units,
                preview.pages, preview.seconds, preview.pages / preview.seconds, preview.peakMB);
    if (preview.slowestPage > 0) {
        std::printf("; first, middle and last page alone: slowest %.3f s (target < 0.5 s)", preview.slowestPage);
    }
    std::printf("\n");
}

void Print(const char* what, std::size_t documents, const Run& report, const Run& writer, const Run& text) {
    std::printf("%s: %zu documents, %d pages: %.1f s (%.0f pages/s), peak %.0f MB; writer alone %.1f s "
                "(%.0f pages/s), peak %.0f MB; ratio %.2f (target <= 1.5)\n",
                what, documents, report.pages, report.seconds, report.pages / report.seconds, report.peakMB,
                writer.seconds, writer.pages / writer.seconds, writer.peakMB, report.seconds / writer.seconds);
    std::printf("%s to text: %.1f s, peak %.0f MB; PDF / text %.2f (target <= 3)\n", what, text.seconds, text.peakMB,
                report.seconds / text.seconds);
}

// A list state of `lines` sale lines of a few goods over a year, all of them selected.
void FillSaleLines(long long lines, GoodsListState& state, ListingSelection& selection) {
    state.uniqnum = "BENCH";
    state.items.reserve(static_cast<std::size_t>(lines));
    for (long long i = 0; i < lines; ++i) {
        ZDVStorageItemDesc item;
        item.date = wxDateTime(1, wxDateTime::Jan, 2024) + wxTimeSpan::Seconds(i * 60);
        item.volumeid = 1 + static_cast<int>(i / 500000);
        item.parnumber = static_cast<int>(i / 3) + 1;
        item.stawka = static_cast<int>(i % 3);
        item.towar = wxString::Format("TOWAR %d", static_cast<int>(i % 40));
        item.parline = wxString::Format("TOWAR %d  1 x %d,99  %d,99 %c", static_cast<int>(i % 40),
                                        static_cast<int>(i % 90), static_cast<int>(i % 90), 'A' + item.stawka);
        state.items.push_back(item);
        selection.rows.Add(static_cast<int>(i));
    }
}

// The positions listing into fileName: its lines made as they are written, or (held) every line
// made first, as the listing did before.
Run Listing(const GoodsListState& state, const ListingSelection& selection, const wxString& fileName, bool held) {
    return InChild([&](double& seconds) {
        PagesHost host;
        seconds = SecondsOf([&] {
            std::optional<GoodsListing> listing = BuildPositionsListing(state, selection, host);
            if (!listing) Fail("the listing ended without output");
            ReportLines lines = listing->lines;
            if (held) {
                auto all = std::make_shared<wxArrayString>();
                lines.ForEachLine([&](const wxString& line) { all->Add(line); return true; });
                lines = KeptLines(all);
            }
            if (!SaveReportFile(lines, fileName, listing->title, false, host, kFontDescription)) {
                Fail("the listing failed");
            }
        });
        return std::max(host.pages, 1);
    });
}

// The positions listing into a spool as the preview takes it, its pages counted, and the first,
// middle and last page laid out alone.
Run ListingPreview(const GoodsListState& state, const ListingSelection& selection) {
    return InChild([&](double& seconds, double& slowestPage) {
        PagesHost host;
        int pages = 0;
        seconds = SecondsOf([&] {
            std::optional<GoodsListing> listing = BuildPositionsListing(state, selection, host);
            if (!listing) Fail("the listing ended without output");
            ROPrintSpool spool;
            if (!AddReportLines(listing->lines, spool)) Fail("the listing was not spooled");
            const ROLayoutMetrics metrics = MeasureLayout(ScreenMeasure(), kScreenA4, false, listing->title);
            const std::optional<ROPageIndex> index = IndexPages(spool, metrics);
            if (!index) Fail("the page count failed");
            pages = index->PageCount();
            for (const int page : {1, pages / 2, pages}) {
                const double pageSeconds = SecondsOf([&] {
                    if (!LayOutPage(spool, *index, page, listing->title)) Fail("a page failed");
                });
                slowestPage = std::max(slowestPage, pageSeconds);
            }
        });
        return pages;
    });
}

void BenchListing(long long saleLines) {
    TemporaryCurrentFolder folder;
    GoodsListState state;
    ListingSelection selection;
    FillSaleLines(saleLines, state, selection);
    const Run stateAlone = InChild([](double&) { return 1; });
    std::printf("positions listing of %lld sale lines; the list state alone: peak %.0f MB\n", saleLines,
                stateAlone.peakMB);
    for (const char* fileName : {"pozycje.pdf", "pozycje.txt"}) {
        const Run streamed = Listing(state, selection, fileName, false);
        const Run held = Listing(state, selection, fileName, true);
        std::printf("%s: lines made as written %.1f s, peak %.0f MB; every line held first (as before) %.1f s, "
                    "peak %.0f MB\n",
                    fileName, streamed.seconds, streamed.peakMB, held.seconds, held.peakMB);
    }
    PrintPreview("positions listing", static_cast<std::size_t>(saleLines), "sale lines", ListingPreview(state, selection));
}

}  // namespace

int main(int argc, char** argv) {
    wxInitializer initializer;
    if (!initializer.IsOk()) Fail("wxWidgets failed to initialise");
    wxLog::SetLogLevel(wxLOG_Warning);
    ShopMediumOptions shop;
    shop.days = 365;
    shop.receiptsPerDay = 1000;
    int monthDays = 31;
    bool previewOnly = false;
    long long listingLines = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (option == "--days") shop.days = value;
        else if (option == "--receipts") shop.receiptsPerDay = value;
        else if (option == "--month-days") monthDays = value;
        else if (option == "--preview-only") previewOnly = value != 0;
        else if (option == "--listing-lines") listingLines = std::atoll(argv[i + 1]);
        else Fail("unknown option " + option);
    }
    if (shop.days <= 0 || monthDays <= 0 || monthDays > shop.days) Fail("--month-days must be within --days");
    if (listingLines > 0) {
        BenchListing(listingLines);
        return 0;
    }

    TemporaryCurrentFolder installation;  // with its "cache" folder
    MediumSigningKeys keys = MediumSigningKeys::Generate(1);
    MediumKeys::Use(keys.WritePublicKeysFile("."));
    WriteShopMedium("medium", shop, keys);
    if (ImportMedium(wxGetCwd() + "/medium") != ResultOk) Fail("the import failed");

    DocumentListState state;
    state.uniqnum = wxString::FromUTF8(shop.uniqueNumber);
    int total = 0;
    if (ZDVStorage::GetDocumentList(state.uniqnum, {}, {}, false, -1, -1, false, state.rows, total) != ResultOk) {
        Fail("the documents list failed");
    }
    // The rows come by date, each day as many: the first month is the first share of them.
    const std::size_t monthRows = state.rows.size() * monthDays / shop.days;
    wxArrayInt month, year;
    for (std::size_t i = 0; i < state.rows.size(); ++i) {
        if (i < monthRows) month.Add(static_cast<int>(i));
        year.Add(static_cast<int>(i));
    }

    if (!previewOnly) {
        const Run monthReport = Report(month, state, "report.pdf");
        const Run monthText = Report(month, state, "report.txt");
        const Run monthWriter = WriterAlone(month, state);
        const Run yearReport = Report(year, state, "report.pdf");
        const Run yearText = Report(year, state, "report.txt");
        const Run yearWriter = WriterAlone(year, state);
        Print("month", month.size(), monthReport, monthWriter, monthText);
        Print("year", year.size(), yearReport, yearWriter, yearText);
        std::printf("year's peak %.0f MB (target < 400 MB), %.2f times the month's (target <= 1.2)\n",
                    yearReport.peakMB, yearReport.peakMB / monthReport.peakMB);
    }
    const Run monthPreview = PreviewPages(month, state);
    const Run monthWholeLayout = PreviewWholeLayout(month, state);
    const Run yearPreview = PreviewPages(year, state);
    PrintPreview("month", month.size(), "documents", monthPreview);
    PrintPreview("month (whole layout, as before)", month.size(), "documents", monthWholeLayout);
    PrintPreview("year", year.size(), "documents", yearPreview);
    std::printf("preview: year's peak %.0f MB (target < 400 MB), %.2f times the month's (target <= 1.2)\n",
                yearPreview.peakMB, yearPreview.peakMB / monthPreview.peakMB);
    return 0;
}
