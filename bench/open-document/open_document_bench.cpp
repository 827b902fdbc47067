// Benchmark of opening a stored document: writes a year-long medium of a busy shop (365 day files of
// 1000 receipts, day files in month folders, or the sizes given), takes the rows of every document
// of the last day file as the import stores them, and times building the document view's page for
// a spread of them from their cache rows: finding the day file, reading it and verifying its
// signature, decoding the document's part of it and building the HTML with its logo and barcode
// pictures; decoding the part alone is shown too.
// Baseline, timed in the same run: reading the same bytes of the day file. The target is the
// slowest page under 50 ms.
//
//   open-document [--days N] [--receipts N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <wx/init.h>

#include "medium/cache_import_rows.h"
#include "medium/cache_rows.h"
#include "medium/filedecoder.h"
#include "medium/medium_keys.h"
#include "medium/storage.h"
#include "reports/document_page.h"
#include "support/medium_signing_keys.h"
#include "support/shop_medium.h"
#include "support/temporary_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 5;      // each document is opened this many times; the best counts
constexpr int kSampled = 200;   // documents of the day file timed, spread over it

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

// Best of kRounds runs of work, in milliseconds.
template <typename Work>
double BestMs(Work work) {
    double best = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = Clock::now();
        work();
        best = std::min(best, Milliseconds(Clock::now() - start));
    }
    return best;
}

// The document's bytes read from its day file, as the unavoidable part of opening it.
std::size_t ReadPart(const std::string& path, const ZDVStorageDocDesc& row) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(row.length), '\0');
    file.seekg(row.offset);
    file.read(bytes.data(), row.length);
    return static_cast<std::size_t>(file.gcount());
}

}  // namespace

int main(int argc, char** argv) {
    wxInitializer initializer;
    ShopMediumOptions options;
    options.days = 365;
    options.receiptsPerDay = 1000;
    options.monthFolders = true;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--days") == 0) options.days = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--receipts") == 0) options.receiptsPerDay = std::atoi(argv[i + 1]);
    }
    TemporaryCurrentFolder folder(false);
    const wxString root = wxString(folder.Path().string()) + "/medium";
    MediumSigningKeys keys = MediumSigningKeys::Generate(1);
    MediumKeys::Use(keys.WritePublicKeysFile(wxString(folder.Path().string())));
    const auto writeStart = Clock::now();
    const ShopMediumSummary summary = WriteShopMedium(root, options, keys);
    std::printf("medium: %d day files, %.1f MB, %lld documents (written in %.1f s)\n", options.days,
                summary.dayFileBytes / 1e6, static_cast<long long>(summary.documents),
                Milliseconds(Clock::now() - writeStart) / 1000);

    // The rows of the last day file, as the import stores them.
    const wxString uniqueNumber(options.uniqueNumber);
    const int deviceKind = options.deviceKind.value_or(0);
    const wxArrayString dayFiles = ZDVStorage::ListDayFiles(root + "/" + uniqueNumber);
    if (dayFiles.empty()) {
        std::fprintf(stderr, "open-document bench: no day files\n");
        return 1;
    }
    const wxString dayFile = dayFiles.Last();
    documentFileDecoder decoder;
    if (decoder.DecodeFile(dayFile, -1, -1, deviceKind, 0) != ResultOk) {
        std::fprintf(stderr, "open-document bench: the day file does not decode\n");
        return 1;
    }
    std::vector<ZDVStorageDocDesc> rows;
    for (const decodedDocument& document : decoder.documents) {
        ZDVStorageDocDesc row;
        row.filename = ImportFileName(dayFile);
        row.doctype = document.type;
        row.docnumber = document.number;
        row.offset = static_cast<int>(document.start);
        row.length = static_cast<int>(document.length);
        rows.push_back(row);
    }

    std::vector<double> pageMs, decodeMs, readMs;
    std::size_t pageChars = 0, decodedRecords = 0, readBytes = 0, errorPages = 0;
    const std::size_t step = std::max<std::size_t>(1, rows.size() / kSampled);
    const std::string dayFilePath(dayFile.utf8_str());
    for (std::size_t i = 0; i < rows.size(); i += step) {
        const ZDVStorageDocDesc& row = rows[i];
        pageMs.push_back(BestMs([&] {
            const wxString page = DocumentPageHtml(row, root, uniqueNumber, deviceKind);
            pageChars += page.length();
            // An error page instead of the document would make the figures lie.
            if (page.Contains(wxString::FromUTF8("<p align='center'>Błąd "))) ++errorPages;
        }));
        decodeMs.push_back(BestMs([&] {
            documentFileDecoder part;
            part.keepLines = true;
            part.DecodeFile(dayFile, row.offset, row.length, deviceKind, 0);
            if (!part.documents.empty()) decodedRecords += part.documents.front().records.size();
        }));
        readMs.push_back(BestMs([&] { readBytes += ReadPart(dayFilePath, row); }));
    }
    std::sort(pageMs.begin(), pageMs.end());
    std::sort(decodeMs.begin(), decodeMs.end());
    std::sort(readMs.begin(), readMs.end());
    const auto median = [](const std::vector<double>& values) { return values[values.size() / 2]; };
    std::printf("day file: %s, %zu documents, %zu timed (best of %d each)\n", dayFile.utf8_str().data(), rows.size(),
                pageMs.size(), kRounds);
    std::printf("open (find and verify day file, decode part, build page): median %.2f ms, slowest %.2f ms (target < 50 ms)\n",
                median(pageMs), pageMs.back());
    std::printf("of which decoding the part: median %.2f ms, slowest %.2f ms\n", median(decodeMs), decodeMs.back());
    std::printf("baseline (read the document's bytes): median %.3f ms, slowest %.3f ms\n", median(readMs),
                readMs.back());
    std::printf("ratio open / read (medians): %.1f\n", median(pageMs) / median(readMs));
    if (errorPages > 0) {
        std::fprintf(stderr, "open-document bench: %zu pages show an error\n", errorPages);
        return 1;
    }
    return pageChars > 0 && decodedRecords > 0 && readBytes > 0 ? 0 : 1;
}
