// Benchmark of adding a medium: tools/make-medium writes a year of a busy shop (365 day files of
// 1000 receipts with about 5 goods lines each, or the sizes given), tools/add-medium imports it
// with the real worker in a child process whose peak memory is read with wait4, and the figures
// are documents and rows per second. Baseline, timed in the same run: the unavoidable work, that is
// reading and SHA-1-hashing every day file, and inserting as many rows of the same sizes into three
// fresh caches with one prepared statement per table in one transaction each. Ratio = import /
// baseline; the targets are a ratio of at most 2.0 and a peak below 300 MB.
//
//   import [--days N] [--receipts N] [--items N]     (the tools are found in ../tools of this program)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/init.h>
#include <wx/wxsqlite3.h>

#include "medium/sha1_digest.h"
#include "medium/storage.h"
#include "medium/storage_database.h"
#include "support/temporary_folder.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

const char* const kUniqueNumber = "ABC12345678";  // make-medium's default

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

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

// Inserts count copies of sample (its numbers varied by the row index) into the table cache of
// path in one transaction with one prepared statement.
void InsertRows(const wxString& path, const char* columns, const SampleRow& sample, int count) {
    wxSQLite3Database db;
    OpenStorageDatabase(db, path);
    wxString placeholders;
    for (size_t i = 0; i < sample.isText.size(); ++i) placeholders += i == 0 ? "?" : ",?";
    wxSQLite3Statement insert =
        db.PrepareStatement(wxString("INSERT INTO cache (") + columns + ") VALUES (" + placeholders + ");");
    db.Begin();
    for (int row = 0; row < count; ++row) {
        for (size_t i = 0; i < sample.isText.size(); ++i) {
            if (sample.isText[i]) {
                insert.Bind(static_cast<int>(i) + 1, sample.text[i].c_str());
            } else {
                insert.Bind(static_cast<int>(i) + 1, wxLongLong(sample.number[i] + row % 1000));
            }
        }
        insert.ExecuteUpdate();
        insert.Reset();
    }
    db.Commit();
}

}  // namespace

int main(int argc, char** argv) {
    wxInitializer initializer;
    if (!initializer.IsOk()) Fail("wxWidgets failed to initialise");
    std::string days = "365", receipts = "1000", items = "9";  // 1..9 goods lines: 5 on average
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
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

    const char* const kColumns[3] = {
        "volumeid,doctype,docnumber,data,filename,offset,length,cancelled",
        "volumeid,towar,stawka,data,parnumber,parline,filename,isfv,cancelled",
        "volumeid,doctype,subdoctype,docnumber,data,filename,offset,length,recdata,rectxt"};
    const char* const kExtensions[3] = {".sq1", ".sq2", ".sq3"};
    int counts[3];
    SampleRow samples[3];
    for (int i = 0; i < 3; ++i) {
        wxSQLite3Database db;
        OpenStorageDatabase(db, CacheFilePath(kUniqueNumber, kExtensions[i]));
        counts[i] = db.ExecuteScalar("SELECT count(*) FROM cache;");
        samples[i] = ReadSampleRow(db, kColumns[i], counts[i]);
    }
    const long long rows = static_cast<long long>(counts[0]) + counts[1] + counts[2];

    // Baseline 1: read and hash every day file.
    const Clock::time_point hashStart = Clock::now();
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

    // Baseline 2: the same number of rows into fresh caches.
    if (ZDVStorage::CreateCacheFiles("BASELINE") != ResultOk) Fail("cannot create the baseline caches");
    const Clock::time_point insertStart = Clock::now();
    for (int i = 0; i < 3; ++i) InsertRows(CacheFilePath("BASELINE", kExtensions[i]), kColumns[i], samples[i], counts[i]);
    const double insertSeconds = Since(insertStart);
    const double baselineSeconds = hashSeconds + insertSeconds;

    const double peakMb = importUsage.ru_maxrss / 1024.0;
    const double ratio = importSeconds / baselineSeconds;
    std::printf("medium: %zu day files, %.1f MB\n", dayFiles.size(), bytes / 1e6);
    std::printf("import: %.2f s, %d documents (%.0f documents/s), %lld rows (%.0f rows/s: %d sale lines, %d reports)\n",
                importSeconds, counts[0], counts[0] / importSeconds, rows, rows / importSeconds, counts[1], counts[2]);
    std::printf("import peak memory: %.1f MB (target < 300 MB)\n", peakMb);
    std::printf("baseline: %.2f s (hashing %.2f s, inserting %.2f s)\n", baselineSeconds, hashSeconds, insertSeconds);
    std::printf("ratio import / baseline: %.2f (target <= 2.0)\n", ratio);
    return 0;
}
