// Benchmark of adding a medium: tools/make-medium writes a year of a busy shop (365 day files of
// 1000 receipts with about 5 goods lines each, or the sizes given), tools/add-medium imports it
// with the real worker in a child process whose peak memory is read with wait4, and the figures
// are documents and rows per second. Floor, timed in the same run: the unavoidable work, that is
// reading and SHA-1-hashing every day file, and inserting as many rows of the same sizes, already
// encoded as UTF-8, into three fresh caches through the engine's own interface with one prepared
// statement per table in one transaction, followed by the same index builds. Ratios = import /
// floor, in wall time and in CPU time; the targets are 1.1 (wall) and 1.3 (CPU), and a peak below
// 300 MB. Verifying, decoding and building the rows of every file (the import's own CPU work
// besides writing) is timed apart with the import's loader.
// Then the medium is added again as a replacement, three times (target: the median at most 1.2 times
// the fresh add, and the cache files after each at most 1.1 times their size after the fresh add);
// and the add-medium worker is cancelled, in this process, at ten moments spread over a fresh add
// and over a replacement: the latency from the cancel to the worker's end (target: at most 1 s
// each). Last, with a second medium of a day beside the year's, the delete of the year's medium
// (which copies the day's rows into new cache files) is stopped as "Przerwij" stops it, after
// 0.05 s, 0.1 s, 0.2 s and so on until a delete runs to its end: the latency from the stop to the
// delete's end (target: at most 1 s each, run pinned to two cores with `taskset -c 0,1`), every
// stopped delete changing nothing.
//
//   import [--days N] [--receipts N] [--items N] [--import-only]
// (the tools are found in ../tools of this program; --import-only stops after the import's figures)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>


#include <wx/init.h>
#include <wx/log.h>
#include <wx/wxsqlite3.h>
// After the wrapper, whose enumerations reuse the engine's macro names.
#include <sqlite3.h>

#include "medium/cache_schema.h"
#include "medium/day_file_loader.h"
#include "medium/sha1_digest.h"
#include "medium/storage.h"
#include "medium/storage_database.h"
#include "medium/storage_warning.h"
#include "support/temporary_folder.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

const char* const kUniqueNumber = "ABC12345678";  // make-medium's default

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double CpuSeconds(const rusage& usage) {
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// CPU time of this process so far, all threads.
double OwnCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return CpuSeconds(usage);
}

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "import bench: %s\n", message.c_str());
    std::exit(1);
}

// Runs a program to its end; returns its resource usage. Fails the benchmark when it fails.
rusage RunProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == -1) Fail("cannot fork");
    if (child == 0) {
        execv(argv[0], argv.data());
        std::perror(argv[0]);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Fail(arguments[0] + " failed");
    }
    return usage;
}

// One row of a cache table as the import wrote it: its columns' values, to be inserted again.
struct SampleRow {
    std::vector<bool> isText;
    std::vector<std::string> text;  // UTF-8
    std::vector<long long> number;
};

SampleRow ReadSampleRow(wxSQLite3Database& db, const char* columns, int count) {
    // The row in the middle of the table stands for all of them.
    wxSQLite3ResultSet rows = db.ExecuteQuery(wxString::Format("SELECT %s FROM cache LIMIT 1 OFFSET %d;", columns, count / 2));
    SampleRow sample;
    if (!rows.NextRow()) Fail("an empty cache");
    for (int i = 0; i < rows.GetColumnCount(); ++i) {
        const bool text = rows.GetColumnType(i) == WXSQLITE_TEXT;
        sample.isText.push_back(text);
        sample.text.push_back(std::string(rows.GetAsString(i).utf8_str()));
        sample.number.push_back(text ? 0 : rows.GetInt64(i).GetValue());
    }
    return sample;
}

void Exec(sqlite3* db, const std::string& sql) {
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
}

// Inserts counts[i] copies of samples[i] (their numbers varied by the row index) into the caches
// of `uniqnum` attached to one connection, in one transaction with one prepared statement per table,
// then builds the indexes as the import does.
void InsertRowsRaw(const char* uniqnum, const char* const columns[3], const SampleRow samples[3], const int counts[3]) {
    const char* const schemas[3] = {"main", "sales", "reports"};
    const CacheKind kinds[3] = {CacheKind::Documents, CacheKind::SaleLines, CacheKind::Reports};
    sqlite3* db = nullptr;
    if (sqlite3_open(CacheFilePath(uniqnum, ".sq1").utf8_str(), &db) != SQLITE_OK) Fail("cannot open a cache");
    Exec(db, "ATTACH DATABASE '" + std::string(CacheFilePath(uniqnum, ".sq2").utf8_str()) + "' AS sales;");
    Exec(db, "ATTACH DATABASE '" + std::string(CacheFilePath(uniqnum, ".sq3").utf8_str()) + "' AS reports;");
    // The index builds sort on this thread alone, as the import's do.
    sqlite3_limit(db, SQLITE_LIMIT_WORKER_THREADS, 0);
    Exec(db, "BEGIN;");
    for (int table = 0; table < 3; ++table) {
        const SampleRow& sample = samples[table];
        std::string placeholders;
        for (size_t i = 0; i < sample.isText.size(); ++i) placeholders += i == 0 ? "?" : ",?";
        const std::string sql = std::string("INSERT INTO ") + schemas[table] + ".cache (" + columns[table] +
                                ") VALUES (" + placeholders + ");";
        sqlite3_stmt* insert = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
        for (int row = 0; row < counts[table]; ++row) {
            for (size_t i = 0; i < sample.isText.size(); ++i) {
                const int index = static_cast<int>(i) + 1;
                if (sample.isText[i]) {
                    sqlite3_bind_text(insert, index, sample.text[i].data(), static_cast<int>(sample.text[i].size()),
                                      SQLITE_STATIC);
                } else {
                    sqlite3_bind_int64(insert, index, sample.number[i] + row % 1000);
                }
            }
            if (sqlite3_step(insert) != SQLITE_DONE) Fail(sqlite3_errmsg(db));
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        if (CreateCacheIndexes(db, schemas[table], kinds[table]) != SQLITE_OK) Fail(sqlite3_errmsg(db));
    }
    Exec(db, "COMMIT;");
    sqlite3_close(db);
}

struct CancelOutcome {
    double afterSeconds;  // the cancel came this long after the start
    double latency;       // from the cancel to the worker's end
    int result;
    bool tooLate;  // the commit had begun: the medium was loaded
};

// Starts adding the medium, cancels it after `after` seconds, and times how long the worker takes to
// stop. A worker that ended before the cancel gives latency 0.
CancelOutcome CancelAddAfter(double after, bool replace) {
    const Clock::time_point start = Clock::now();
    // The stop check answers false from `after` on, as "Przerwij" pressed then would.
    std::optional<Clock::time_point> cancelled;
    const auto keepGoing = [&] {
        if (Since(start) < after) return true;
        if (!cancelled) cancelled = Clock::now();
        return false;
    };
    wxArrayString messages;
    CancelOutcome outcome{after, 0, 0, false};
    outcome.result = ZDVStorage::AddMedium("medium", replace, keepGoing, messages, &outcome.tooLate);
    if (cancelled) outcome.latency = std::chrono::duration<double>(Clock::now() - *cancelled).count();
    return outcome;
}

// Cancels at ten moments spread over `seconds` (the time the whole add takes); prints each and
// returns the longest latency.
double PrintCancelLatencies(const char* what, double seconds, bool replace) {
    double longest = 0;
    std::printf("cancel latency of %s (moment: latency, outcome):", what);
    for (int moment = 0; moment < 10; ++moment) {
        const CancelOutcome outcome = CancelAddAfter(seconds * (moment + 0.5) / 10, replace);
        longest = std::max(longest, outcome.latency);
        std::printf(" %.1fs: %.3fs %s%s", outcome.afterSeconds, outcome.latency,
                    outcome.result == ResultCancelled ? "cancelled" : outcome.tooLate ? "too late, loaded" : "ended",
                    moment < 9 ? "," : "\n");
    }
    return longest;
}

// Deletes the year's medium, stopped after 0.05 s, 0.1 s, 0.2 s, ... until a delete runs to its end
// (which then took `seconds`); prints each and returns the longest latency from the stop to the end.
double PrintDeleteStopLatencies(double& seconds) {
    double longest = 0;
    std::printf("stop latency of a delete (moment: latency, outcome):");
    for (double after = 0.05;; after *= 2) {
        const Clock::time_point start = Clock::now();
        std::optional<Clock::time_point> stopped;
        const auto keepGoing = [&] {
            if (Since(start) < after) return true;
            if (!stopped) stopped = Clock::now();
            return false;
        };
        CollectedStorageWarnings warnings;
        const int result = ZDVStorage::DelVolume(kUniqueNumber, 1, warnings, keepGoing);
        const double latency = stopped ? std::chrono::duration<double>(Clock::now() - *stopped).count() : 0;
        longest = std::max(longest, latency);
        if (result == ResultCancelled) {
            std::printf(" %.2fs: %.3fs stopped,", after, latency);
            continue;
        }
        if (result != ResultOk) Fail("the delete failed");
        seconds = Since(start);
        std::printf(" %.2fs: %.3fs ended\n", after, latency);
        return longest;
    }
}

// Deletes the cash register with its caches; the last cancelled add may have left it registered or not.
void RemoveCashRegister() {
    CollectedStorageWarnings warnings;
    const int result = ZDVStorage::DelCashreg(kUniqueNumber, warnings);
    if (result != ResultOk && result != ResultNotRegistered) Fail("cannot remove the medium's caches");
}

// The size of the medium's three cache files, in MB.
double CacheMegabytes() {
    std::uintmax_t bytes = 0;
    for (const char* extension : {".sq1", ".sq2", ".sq3"}) {
        bytes += fs::file_size(CacheFilePath(kUniqueNumber, extension).ToStdString());
    }
    return bytes / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    wxInitializer initializer;
    if (!initializer.IsOk()) Fail("wxWidgets failed to initialise");
    std::string days = "365", receipts = "1000", items = "9";  // 1..9 goods lines: 5 on average
    bool importOnly = false;
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--import-only") {
            importOnly = true;
            --i;
            continue;
        }
        if (i + 1 >= argc) Fail("no value after " + option);
        if (option == "--days") days = argv[i + 1];
        else if (option == "--receipts") receipts = argv[i + 1];
        else if (option == "--items") items = argv[i + 1];
        else Fail("unknown option " + option);
    }
    const fs::path tools = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "tools";
    const std::string makeMedium = (tools / "make-medium").string(), addMedium = (tools / "add-medium").string();
    if (!fs::exists(makeMedium) || !fs::exists(addMedium)) Fail("build the targets make-medium and add-medium first");

    TemporaryCurrentFolder installation;  // with its "cache" folder
    RunProgram({makeMedium, "--out", "medium", "--days", days, "--receipts", receipts, "--items", items,
                "--keys-dir", "."});

    const Clock::time_point importStart = Clock::now();
    const rusage importUsage = RunProgram({addMedium, "--install", ".", "medium"});
    const double importSeconds = Since(importStart);
    const double addedMegabytes = CacheMegabytes();

    const char* const kColumns[3] = {
        "volumeid,doctype,docnumber,data,filename,offset,length,cancelled",
        "volumeid,towar,stawka,data,parnumber,parline,filename,isfv,cancelled",
        "volumeid,doctype,subdoctype,docnumber,data,filename,offset,length,recdata,rectxt"};
    const char* const kExtensions[3] = {".sq1", ".sq2", ".sq3"};
    int counts[3];
    SampleRow samples[3];
    for (int i = 0; i < 3; ++i) {
        EngineConnection db;
        OpenStorageDatabase(db, CacheFilePath(kUniqueNumber, kExtensions[i]));
        counts[i] = db.ExecuteScalar("SELECT count(*) FROM cache;");
        samples[i] = ReadSampleRow(db, kColumns[i], counts[i]);
    }
    const long long rows = static_cast<long long>(counts[0]) + counts[1] + counts[2];

    // Floor 1: read and hash every day file.
    const Clock::time_point hashStart = Clock::now();
    double cpuStart = OwnCpuSeconds();
    const wxArrayString dayFiles = ZDVStorage::ListDayFiles(wxString("medium/") + kUniqueNumber);
    long long bytes = 0;
    for (const wxString& path : dayFiles) {
        std::FILE* file = std::fopen(path.fn_str(), "rb");
        if (!file) Fail("cannot read a day file");
        Sha1Digest digest;
        if (!digest.UpdateFromFile(file)) Fail("cannot read a day file");
        bytes += std::ftell(file);
        std::fclose(file);
        digest.Finish();
    }
    const double hashSeconds = Since(hashStart);
    const double hashCpu = OwnCpuSeconds() - cpuStart;

    // Floor 2: the same number of rows into fresh caches, with the indexes.
    if (ZDVStorage::CreateCacheFiles("FLOOR") != ResultOk) Fail("cannot create the floor's caches");
    const Clock::time_point insertStart = Clock::now();
    cpuStart = OwnCpuSeconds();
    InsertRowsRaw("FLOOR", kColumns, samples, counts);
    const double insertSeconds = Since(insertStart);
    const double insertCpu = OwnCpuSeconds() - cpuStart;
    const double floorSeconds = hashSeconds + insertSeconds;
    const double floorCpu = hashCpu + insertCpu;

    // Apart: what the import's loader spends on verifying, decoding and building rows.
    const Clock::time_point loadStart = Clock::now();
    cpuStart = OwnCpuSeconds();
    {
        DayFileLoader loader(dayFiles, kUniqueNumber, 1, 12);
        for (size_t i = 0; i < dayFiles.size(); ++i) {
            if (loader.Take(i).decodeResult != ResultOk) Fail("a day file did not load");
        }
    }
    const double loadSeconds = Since(loadStart);
    const double loadCpu = OwnCpuSeconds() - cpuStart;

    const double importCpu = CpuSeconds(importUsage);
    const double peakMb = importUsage.ru_maxrss / 1024.0;
    std::printf("medium: %zu day files, %.1f MB\n", dayFiles.size(), bytes / 1e6);
    std::printf("import: %.2f s (CPU %.2f s), %d documents (%.0f documents/s), %lld rows (%.0f rows/s: %d sale "
                "lines, %d reports)\n",
                importSeconds, importCpu, counts[0], counts[0] / importSeconds, rows, rows / importSeconds, counts[1],
                counts[2]);
    std::printf("import peak memory: %.1f MB (target < 300 MB)\n", peakMb);
    std::printf("floor: %.2f s, CPU %.2f s (hashing %.2f s, inserting with the index builds %.2f s)\n", floorSeconds,
                floorCpu, hashSeconds, insertSeconds);
    std::printf("apart: verifying, decoding and building rows %.2f s, CPU %.2f s\n", loadSeconds, loadCpu);
    std::printf("ratio import / floor: %.2f wall (target <= 1.1), %.2f CPU (target <= 1.3)\n",
                importSeconds / floorSeconds, importCpu / floorCpu);
    if (importOnly) return 0;

    // The floor's caches, of a cash register the register holds no medium of, go, so that they
    // weigh on nothing below.
    ZDVStorage::RemoveLeftOverFiles();
    if (fs::exists(CacheFilePath("FLOOR", ".sq1").ToStdString())) Fail("cannot remove the floor's caches");
    std::vector<double> replacements;
    double largestMegabytes = 0;
    std::printf("replacements (time, cache files after it):");
    for (int replacement = 0; replacement < 3; ++replacement) {
        const Clock::time_point replaceStart = Clock::now();
        RunProgram({addMedium, "--install", ".", "--replace", "medium"});
        replacements.push_back(Since(replaceStart));
        largestMegabytes = std::max(largestMegabytes, CacheMegabytes());
        std::printf(" %.2f s, %.1f MB%s", replacements.back(), CacheMegabytes(), replacement < 2 ? ";" : "\n");
    }
    const double replaceSeconds = replacements.front();
    std::sort(replacements.begin(), replacements.end());
    std::printf("median replacement / fresh add: %.2f (target <= 1.2)\n", replacements[1] / importSeconds);
    std::printf("cache files: %.1f MB after the add; largest after a replacement / after the add: %.2f "
                "(target <= 1.1)\n",
                addedMegabytes, largestMegabytes / addedMegabytes);

    std::fflush(stdout);
    wxLog::EnableLogging(false);  // the worker's database warnings of a cancel are not figures
    const double replaceLatency = PrintCancelLatencies("a replacement", replaceSeconds, true);
    RemoveCashRegister();
    const double addLatency = PrintCancelLatencies("a fresh add", importSeconds, false);
    std::printf("longest cancel latency: %.3f s of a fresh add, %.3f s of a replacement (target <= 1 s)\n",
                addLatency, replaceLatency);

    // The year's medium beside a day's medium 2, whose rows its delete keeps.
    std::fflush(stdout);
    RemoveCashRegister();
    RunProgram({addMedium, "--install", ".", "medium"});
    RunProgram({makeMedium, "--out", "medium2", "--medium", "2", "--days", "1", "--start", "2030-01-01",
                "--first-report", "5000", "--receipts", receipts, "--items", items});
    RunProgram({addMedium, "--install", ".", "medium2"});
    double deleteSeconds = 0;
    const double deleteLatency = PrintDeleteStopLatencies(deleteSeconds);
    std::printf("delete of the year's medium: %.2f s; longest stop latency: %.3f s (target <= 1 s on two cores)\n",
                deleteSeconds, deleteLatency);
    return 0;
}
