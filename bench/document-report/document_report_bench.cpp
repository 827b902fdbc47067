// Benchmark of the document report: a shop medium (10 day files of 100 receipts, or the sizes
// given) is written and imported with the real worker; the report of its first 1,000 receipts is
// built into a print model and written as a PDF file, each timed as the best of three runs.
// Baselines, timed in the same run: decoding the same 1,000 documents from their day files (what
// the model cannot avoid), and writing the model's lines as a PDF of plain text (what its PDF
// cannot avoid). Targets: the model in under 1 s, the PDF in under 5 s.
//
//   document-report [--days N] [--receipts N] [--count N]
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include <wx/init.h>
#include <wx/log.h>

#include "medium/day_file_path.h"
#include "medium/filedecoder.h"
#include "medium/medium_keys.h"
#include "medium/result_code.h"
#include "medium/storage.h"
#include "reports/document_report.h"
#include "reports/list_states.h"
#include "reports/report_files.h"
#include "support/bench_report_host.h"
#include "support/best_of_three.h"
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

}  // namespace

int main(int argc, char** argv) {
    wxInitializer initializer;
    if (!initializer.IsOk()) Fail("wxWidgets failed to initialise");
    wxLog::SetLogLevel(wxLOG_Warning);  // no "BC=" line per barcode
    ShopMediumOptions shop;
    shop.days = 10;
    shop.receiptsPerDay = 100;
    int count = 1000;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (option == "--days") shop.days = value;
        else if (option == "--receipts") shop.receiptsPerDay = value;
        else if (option == "--count") count = value;
        else Fail("unknown option " + option);
    }

    TemporaryCurrentFolder installation;  // with its "cache" folder
    MediumSigningKeys keys = MediumSigningKeys::Generate(1);
    MediumKeys::Use(keys.WritePublicKeysFile("."));
    WriteShopMedium("medium", shop, keys);
    if (ImportMedium(wxGetCwd() + "/medium") != ResultOk) Fail("the import failed");

    DocumentListState state;
    state.uniqnum = wxString::FromUTF8(shop.uniqueNumber);
    int total = 0;
    if (ZDVStorage::GetDocumentList(state.uniqnum, {}, {}, false, DocReceipt, -1, false, state.rows, total) != ResultOk) {
        Fail("the documents list failed");
    }
    if (static_cast<int>(state.rows.size()) < count) Fail("the medium has too few receipts");
    state.rows.resize(count);
    wxArrayInt selected;
    for (int i = 0; i < count; ++i) selected.Add(i);

    BenchReportHost host;
    std::optional<DocumentReport> report;
    const double modelSeconds = BestOfThree([&] { report = BuildDocumentReport(selected, state, true, host); });
    if (!report) Fail("the report ended without output");
    const double pdfSeconds = BestOfThree([&] {
        // Asking the host whether to go on, per line and page, as the program's reports do.
        if (!SaveModelAsPdf(report->model, "report.pdf", report->title, kFontDescription, KeepGoingOf(host))) {
            Fail("the PDF failed");
        }
    });

    // The day files found once each, as the report finds them.
    const wxString folder = ZDVStorage::GetVolumePath(state.uniqnum, 1);
    std::map<wxString, wxString> dayFiles;
    for (const ZDVStorageDocDesc& row : state.rows) {
        if (!dayFiles.count(row.filename)) dayFiles[row.filename] = DayFilePath(folder, state.uniqnum, row.filename);
    }
    const double decodeSeconds = BestOfThree([&] {
        for (const ZDVStorageDocDesc& row : state.rows) {
            documentFileDecoder decoder;
            decoder.keepLines = true;
            if (decoder.DecodeFile(dayFiles.at(row.filename), row.offset, row.length, 12, 0) != ResultOk) {
                Fail("a document does not decode");
            }
        }
    });
    wxArrayString lines;
    for (const ROPrintLine& line : report->model.Lines()) {
        if (!line.IsBreak()) lines.Add(line.displayText);
    }
    const double textPdfSeconds = BestOfThree([&] {
        if (!SaveLinesAsPdf(lines, "lines.pdf", report->title, report->model.IsWide(), kFontDescription)) {
            Fail("the lines PDF failed");
        }
    });

    int pictures = 0;
    for (const ROPrintLine& line : report->model.Lines()) pictures += line.IsPicture() ? 1 : 0;
    std::printf("report: %d receipts, %zu model lines, %d picture lines, %zu stored pictures\n", count,
                report->model.Lines().size(), pictures, report->model.Images().size());
    std::printf("model: %.3f s (target < 1 s); baseline decoding the documents: %.3f s; ratio %.2f\n", modelSeconds,
                decodeSeconds, modelSeconds / decodeSeconds);
    std::printf("PDF: %.3f s (target < 5 s); baseline PDF of the same lines as text: %.3f s; ratio %.2f\n", pdfSeconds,
                textPdfSeconds, pdfSeconds / textPdfSeconds);
    return 0;
}
