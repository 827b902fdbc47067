// Decoding speed of day files: writes a set of realistic day files (receipts of 5 to 20 items with
// their printed lines, now and then a discount, and one daily report per file), at least 100 MB in
// all, then times decoding them with printed lines kept against only reading and SHA-1-hashing the
// same files, in the same run, and prints both rates and their ratio. The files are removed after.
//
//   decode [megabytes] [folder]
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include <wx/init.h>
#include <wx/log.h>

#include "medium/filedecoder.h"
#include "medium/sha1_digest.h"
#include "support/day_file_writer.h"

namespace {

constexpr int kDeviceKind = 14;
constexpr std::size_t kFileBytes = 8u << 20;

const char* const kGoods[] = {
    "CHLEB PSZENNY",   "MLEKO 3,2% 1L",   "MASLO EKSTRA",    "JAJA L 10SZT",  "SER GOUDA",
    "KAWA MIELONA",    "HERBATA CZARNA",  "CUKIER BIALY 1KG", "WODA NIEGAZ.",  "SOK POMARANCZ.",
    "JOGURT NATURALNY", "SZYNKA WIEJSKA", "POMIDORY LUZ",    "ZIEMNIAKI 2KG", "BANANY",
};

std::string Money(long minor) {
    char text[32];
    std::snprintf(text, sizeof text, "%ld,%02ld", minor / 100, minor % 100);
    return text;
}

void WriteReceipt(DayFileWriter& day, std::mt19937& random, std::uint32_t& time,
                  std::uint32_t number) {
    const wxString esc(wxUniChar(0x1B));
    day.Header(DocReceipt, time, number)
        .Line(esc + "!" + "        PARAGON FISKALNY")
        .Line("  SKLEP SPOZYWCZY \"POD LIPA\" SP. J.")
        .Line("    ul. Lipowa 12, 00-001 Warszawa");
    long total = 0;
    const int items = 5 + static_cast<int>(random() % 16);
    for (int i = 0; i < items; ++i) {
        const char* goods = kGoods[random() % std::size(kGoods)];
        const long price = 99 + static_cast<long>(random() % 4000);
        const int quantity = 1 + static_cast<int>(random() % 3);
        total += price * quantity;
        day.Line(goods)
            .Line("  " + std::to_string(quantity) + " x " + Money(price) + "   " +
                  Money(price * quantity) + " A")
            .Item(goods, static_cast<std::uint8_t>(random() % 3));
        if (random() % 8 == 0) {
            day.Line(" RABAT 10%").Line("  -" + Money(price * quantity / 10));
        }
    }
    day.Line("- - - - - - - - - - - - - - - - - - - -")
        .Line(esc + "W" + "SUMA PLN " + Money(total))
        .Line("GOTOWKA " + Money(total))
        .Line(esc + "4" + "00023 #001 KIEROWNIK " + std::to_string(number));
    time += 30 + random() % 300;
    day.Time(time);
}

void WriteDailyReport(DayFileWriter& day, std::uint32_t time, std::uint32_t number) {
    documentRecord report;
    report.NU = number;
    report.TI = time;
    report.CU = "PLN";
    report.VA = VatRateTable{0x2300, 0x0800, 0x0500, 0x0000, 0xEEEE, 0xFFFF, 0xFFFF};
    report.AllocTotals();
    for (int slot = 0; slot < 4; ++slot) {
        report.BI->TO[slot] = Amount(1000000 + slot * 12345);
        report.FV->TO[slot] = Amount(230000 + slot * 321);
    }
    report.CH = number;
    day.Header(DocDailyReport, time, number).ReportTotals(report);
    for (int line = 0; line < 40; ++line) {
        day.Line("RAPORT DOBOWY FISKALNY  linia " + std::to_string(line));
    }
}

std::vector<std::string> WriteDayFiles(const std::filesystem::path& folder, std::size_t megabytes) {
    std::mt19937 random(12345);
    std::vector<std::string> paths;
    std::size_t written = 0;
    std::uint32_t time = DeviceSeconds(2024, 1, 2, 8, 0);
    std::uint32_t receipt = 1;
    for (int index = 1; written < megabytes << 20; ++index) {
        DayFileWriter day(kDeviceKind);
        while (day.Bytes().size() < kFileBytes) {
            WriteReceipt(day, random, time, receipt++);
        }
        WriteDailyReport(day, time, static_cast<std::uint32_t>(index));
        char name[16];
        std::snprintf(name, sizeof name, "%04d.day", index);
        paths.push_back((folder / name).string());
        if (!day.WriteTo(paths.back())) {
            std::fprintf(stderr, "cannot write %s\n", paths.back().c_str());
            std::exit(1);
        }
        written += day.Bytes().size();
    }
    return paths;
}

// CPU seconds of this process (user and system): the figures stay meaningful on a busy machine,
// and both passes run on one core.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Reads and SHA-1-hashes every file; returns CPU seconds.
double HashPass(const std::vector<std::string>& paths, unsigned& checksum) {
    const double start = CpuSeconds();
    for (const auto& path : paths) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            std::exit(1);
        }
        Sha1Digest digest;
        digest.UpdateFromFile(file);
        std::fclose(file);
        checksum += digest.Finish()[0];
    }
    return CpuSeconds() - start;
}

struct DecodeTimes {
    double decoding = 0;  // DecodeFile calls
    double freeing = 0;   // destroying the decoded documents: the caller's part, timed apart
    std::size_t documents = 0;
    std::size_t records = 0;
    int failures = 0;
};

// Decodes every file with printed lines kept, then frees the result.
DecodeTimes DecodePass(const std::vector<std::string>& paths) {
    DecodeTimes times;
    for (const auto& path : paths) {
        auto decoder = std::make_unique<documentFileDecoder>();
        decoder->keepLines = true;
        const double start = CpuSeconds();
        times.failures += decoder->DecodeFile(path, -1, -1, kDeviceKind, 0) != 0;
        const double decoded = CpuSeconds();
        times.documents += decoder->documents.size();
        for (const auto& document : decoder->documents) {
            times.records += document.records.size();
        }
        const double counted = CpuSeconds();
        decoder.reset();
        times.decoding += decoded - start;
        times.freeing += CpuSeconds() - counted;
    }
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    wxInitializer initializer(argc, argv);
    if (!initializer.IsOk()) {
        std::fprintf(stderr, "wxWidgets failed to initialise\n");
        return 2;
    }
    wxLog::EnableLogging(false);
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100;
    const std::filesystem::path folder =
        argc > 2 ? std::filesystem::path(argv[2])
                 : std::filesystem::temp_directory_path() /
                       ("varnex-bench-decode-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);

    const std::vector<std::string> paths = WriteDayFiles(folder, megabytes);
    std::uintmax_t totalBytes = 0;
    for (const auto& path : paths) {
        totalBytes += std::filesystem::file_size(path);
    }

    // Rounds of one hash pass and one decode pass, best of each: a machine whose load changes
    // during the run weighs on both figures alike.
    constexpr int kRounds = 5;
    unsigned checksum = 0;
    double hashSeconds = 1e30;
    DecodeTimes best;
    best.decoding = best.freeing = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        hashSeconds = std::min(hashSeconds, HashPass(paths, checksum));
        const DecodeTimes times = DecodePass(paths);
        best.decoding = std::min(best.decoding, times.decoding);
        best.freeing = std::min(best.freeing, times.freeing);
        best.documents = times.documents;
        best.records = times.records;
        best.failures += times.failures;
    }

    const double megabytesRead = static_cast<double>(totalBytes) / (1 << 20);
    const double decodeRate = megabytesRead / best.decoding;
    const double hashRate = megabytesRead / hashSeconds;
    std::printf("day files: %zu, %.1f MB, %zu documents, %zu records (checksum %u)\n", paths.size(),
                megabytesRead, best.documents, best.records, checksum);
    std::printf("decode, keep lines:  %8.1f MB/s (CPU time, best of %d)\n", decodeRate, kRounds);
    std::printf("read and SHA-1:      %8.1f MB/s (CPU time, best of %d)\n", hashRate, kRounds);
    std::printf("ratio (hash/decode): %8.2f\n", hashRate / decodeRate);
    std::printf("freeing the decoded documents: %.2f s (best of %d); decode and free: %.1f MB/s\n",
                best.freeing, kRounds, megabytesRead / (best.decoding + best.freeing));
    if (argc <= 2) {
        std::filesystem::remove_all(folder);
    }
    return best.failures == 0 ? 0 : 1;
}
