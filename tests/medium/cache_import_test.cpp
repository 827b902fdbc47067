// The cache import: the rows written for each kind of document, the files left out for a bad
// signature or bad data, and that a cancel, a failed statement or a killed process leaves the
// caches as they were before the import.

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>
#include <wx/wxsqlite3.h>

#include "cache_probe.h"
#include "medium/cache_rows.h"
#include "medium/day_file_loader.h"
#include "medium/device_time.h"
#include "medium/medium_keys.h"
#include "medium/storage.h"
#include "medium/storage_add_thread.h"
#include "medium/storage_database.h"
#include "support/day_file_writer.h"
#include "support/medium_signing_keys.h"
#include "support/medium_writer.h"
#include "support/scoped_time_zone.h"
#include "support/shop_medium.h"
#include "support/signed_medium_test.h"

namespace fs = std::filesystem;

namespace {

const std::string kNumber = "ABC123456";
const wxString kEsc(wxUniChar(0x1B));
constexpr int kKind = 12;

class CacheImportTest : public SignedMediumTest<9> {
protected:
    TestMediumWriter Writer(const wxString& root = "medium") { return TestMediumWriter(Folder() + "/" + root, kNumber, *keys_); }

    // Imports the day files of the medium volumeid, registered first when it is not.
    int Import(TestMediumWriter& writer, int volumeid = 1) { return Import(writer.NumberFolder(), volumeid); }
    int Import(const wxString& dayFileFolder, int volumeid) {
        Register(volumeid);
        return worker_.CacheVolume(dayFileFolder, kNumber, volumeid, kKind);
    }
    static void Register(int volumeid) {
        if (ZDVStorage::CheckExists(kNumber, volumeid) == ResultOk) {
            ZDVStorageVolDesc volume;
            volume.uniqnum = kNumber;
            volume.volumeid = volumeid;
            ASSERT_EQ(ZDVStorage::AddVolumeToIndex(volume), ResultOk);
        }
    }
    std::vector<wxString> Messages() const { return {worker_.Messages().begin(), worker_.Messages().end()}; }

    // Day file `number`: `receipts` receipts of two goods lines and a daily report.
    static std::string PlainDay(int number, int receipts) {
        DayFileWriter day(kKind);
        const uint32_t start = DeviceSeconds(2020, 3, number, 8);
        for (int i = 1; i <= receipts; ++i) {
            day.Header(DocReceipt, start + i * 60, i).Line("BULKA").Item("bulka", 0).Line("MASLO").Item("maslo", 1);
            day.Time(start + i * 60 + 10).Number(i);
        }
        documentRecord report;
        report.AllocTotals();
        report.NU = number;
        day.Header(DocDailyReport, start + 12 * 3600, 1).Line("RAPORT").ReportTotals(report).Time(start + 12 * 3600);
        return day.Bytes();
    }

    // Ten plain day files "0001.day".."0010.day" of two receipts each.
    void WriteTenDays(TestMediumWriter& writer) {
        writer.WriteIdentity(kKind);
        for (int n = 1; n <= 10; ++n) writer.WriteDayFile(std::string(wxString::Format("%04d.day", n).utf8_str()), PlainDay(n, 2));
    }

    ZDVStorageAddThread worker_{"medium"};
};

TEST_F(CacheImportTest, WritesTheRowsOfEveryKindOfDocument) {
    const uint32_t t = DeviceSeconds(2017, 6, 15, 10, 30);
    DayFileWriter day(kKind);
    const int64_t receipt = day.Offset();
    day.Header(DocReceipt, t, 100)
        .Line("CHLEB 1 x 3,50 3,50 A").Item(wxString::FromUTF8("  chleb razowy "), 1)
        .Number(5)
        .Line("SER 1 x 9,99 9,99 C").Item(wxString::FromUTF8("ser żółty"), 2)
        .Number(7)
        .Time(t + 5);
    const int64_t cancelled = day.Offset();
    day.Header(DocReceipt, t + 60, 8).Line("MLEKO").Item("mleko", 0).CancelTime(t + 70);
    const int64_t invoice = day.Offset();
    day.Header(DocInvoice, t + 120, 3).Line("KAWA").Item("kawa", 3).Time(t + 130).Number(3);
    const int64_t daily = day.Offset();
    documentRecord totals;
    totals.AllocTotals();
    totals.NU = 77;
    totals.CU = "PLN";
    documentRecord repeated = totals;  // a second totals record: the first one is stored
    repeated.NU = 78;
    repeated.CU = "EUR";
    day.Header(DocDailyReport, t + 180, 9).Line(kEsc + "WRAPORT DOBOWY").Line("SUMA").ReportTotals(totals)
        .ReportTotals(repeated).Time(t + 180);
    const int64_t rates = day.Offset();  // a RAM reset joined by an administrative document with new rates
    day.RamReset(3).Header(DocAdministrative, t + 240, 10).VatRates({0x2300, 0x0800, 0x0500, 0, 0xEEEE, 0xFFFF, 0xFFFF})
        .Line("ZMIANA STAWEK").Time(t + 240);
    const int64_t reset = day.Offset();
    day.RamReset(4).Header(DocAdministrative, t + 300, 11).Line("ZEROWANIE RAM").Time(t + 300);
    const int64_t currency = day.Offset();
    day.Header(DocAdministrative, t + 360, 12).Line(kEsc + "EAKTUALNA WALUTA EWIDENCYJNA").Line("EUR").Time(t + 360);
    // Not currency changes: a list of fixed descriptions, and the words in lower case.
    day.Header(DocAdministrative, t + 420, 13).Line("AKTUALNA WALUTA EWIDENCYJNA")
        .Line(wxString::FromUTF8("WYKAZ OPISÓW STAŁYCH")).Time(t + 420);
    day.Header(DocAdministrative, t + 480, 14).Line("aktualna waluta ewidencyjna").Time(t + 480);
    const int64_t end = day.Offset();

    auto writer = Writer();
    writer.WriteIdentity(kKind);
    writer.WriteDayFile("0001.day", day.Bytes());
    ASSERT_EQ(Import(writer, 4), ResultOk);
    EXPECT_TRUE(Messages().empty());

    const wxString file = wxString::FromUTF8(kNumber) + "/0001.day";
    const CacheTextRows documents =
        ReadCacheRows(kNumber, ".sq1", "volumeid,doctype,docnumber,data,filename,offset,length,cancelled");
    const CacheTextRows expectedDocuments = {
        {"4", "1", "7", "2017-06-15 10:30:05", file, wxString::Format("%lld", (long long)receipt),
         wxString::Format("%lld", (long long)(cancelled - receipt)), "0"},
        {"4", "1", "8", "2017-06-15 10:31:10", file, wxString::Format("%lld", (long long)cancelled),
         wxString::Format("%lld", (long long)(invoice - cancelled)), "1"},
        {"4", "2", "3", "2017-06-15 10:32:10", file, wxString::Format("%lld", (long long)invoice),
         wxString::Format("%lld", (long long)(daily - invoice)), "0"},
    };
    ASSERT_EQ(documents.size(), 9u);
    for (size_t i = 0; i < expectedDocuments.size(); ++i) EXPECT_EQ(documents[i], expectedDocuments[i]) << i;
    EXPECT_EQ(documents[3][1], "3");
    EXPECT_EQ(documents[3][5], wxString::Format("%lld", (long long)daily));
    EXPECT_EQ(documents[8][6], wxString::Format("%lld", (long long)(end - std::stoll(documents[8][5].ToStdString()))));

    const CacheTextRows lines =
        ReadCacheRows(kNumber, ".sq2", "volumeid,towar,stawka,data,parnumber,parline,filename,isfv,cancelled");
    const CacheTextRows expectedLines = {
        {"4", "CHLEB RAZOWY", "1", "2017-06-15 10:30:05", "7", "CHLEB 1 x 3,50 3,50 A", file, "0", "0"},
        {"4", wxString::FromUTF8("SER ŻÓŁTY"), "2", "2017-06-15 10:30:05", "7", "SER 1 x 9,99 9,99 C", file, "0", "0"},
        {"4", "MLEKO", "0", "2017-06-15 10:31:10", "0", "MLEKO", file, "0", "1"},
        {"4", "KAWA", "3", "2017-06-15 10:32:10", "3", "KAWA", file, "1", "0"},
    };
    EXPECT_EQ(lines, expectedLines);

    const CacheTextRows reports =
        ReadCacheRows(kNumber, ".sq3", "volumeid,doctype,subdoctype,docnumber,data,filename,offset,length,recdata,rectxt");
    ASSERT_EQ(reports.size(), 4u);
    // The daily report: numbered by its (last) totals record, its first 'E' record stored as
    // record text.
    EXPECT_EQ(reports[0][1], "3");
    EXPECT_EQ(reports[0][2], "0");
    EXPECT_EQ(reports[0][3], "78");
    EXPECT_EQ(reports[0][4], "2017-06-15 10:33:00");
    EXPECT_EQ(reports[0][6], wxString::Format("%lld", (long long)daily));
    EXPECT_EQ(reports[0][7], wxString::Format("%lld", (long long)(rates - daily)));
    documentRecord stored;
    ASSERT_EQ(stored.FromStoredText(reports[0][8]), ResultOk);
    EXPECT_EQ(stored.RT, RecordReportTotals);
    EXPECT_EQ(stored.NU, 77u);
    EXPECT_EQ(stored.CU, "PLN");
    EXPECT_EQ(reports[0][9], kEsc + "WRAPORT DOBOWY\nSUMA\n");
    // The rate change holds both an 'F' and a 'G' record: the rates win.
    EXPECT_EQ(reports[1][2], "1");
    ASSERT_EQ(stored.FromStoredText(reports[1][8]), ResultOk);
    EXPECT_EQ(stored.RT, RecordVatRates);
    EXPECT_EQ(reports[1][6], wxString::Format("%lld", (long long)rates));
    EXPECT_EQ(reports[2][2], "2");
    ASSERT_EQ(stored.FromStoredText(reports[2][8]), ResultOk);
    EXPECT_EQ(stored.RT, RecordRamReset);
    EXPECT_EQ(reports[2][6], wxString::Format("%lld", (long long)reset));
    EXPECT_EQ(reports[3][2], "3");
    EXPECT_EQ(reports[3][6], wxString::Format("%lld", (long long)currency));
    EXPECT_EQ(reports[3][8], "");
    EXPECT_EQ(reports[3][9], kEsc + "EAKTUALNA WALUTA EWIDENCYJNA\nEUR\n");
}

// The data column is the device time as a local wall-clock time: on the day a zone skips an hour,
// a time inside the gap moves forward as DateTimeFromDeviceSeconds moves it; other times and days
// are the device's reading unchanged.
TEST_F(CacheImportTest, DateTimesAroundADaylightSavingChange) {
    const uint32_t times[] = {DeviceSeconds(2017, 3, 25, 2, 30), DeviceSeconds(2017, 3, 26, 1, 59, 59),
                              DeviceSeconds(2017, 3, 26, 2, 30), DeviceSeconds(2017, 3, 26, 3, 0),
                              DeviceSeconds(2017, 10, 29, 2, 30), DeviceSeconds(2017, 3, 12, 2, 30)};
    DayFileWriter day(kKind);
    for (uint32_t t : times) day.Header(DocAdministrative, t, 1).Line("X");
    auto writer = Writer();
    writer.WriteIdentity(kKind);
    writer.WriteDayFile("0001.day", day.Bytes());
    for (const char* zone : {"Europe/Warsaw", "America/New_York", "UTC"}) {
        const ScopedTimeZone timeZone(zone);
        for (const char* extension : {".sq1", ".sq2", ".sq3"}) fs::remove(std::string(CacheFilePath(kNumber, extension).utf8_str()));
        ASSERT_EQ(Import(writer), ResultOk);
        CacheTextRows expected;
        for (uint32_t t : times) expected.push_back({DateTimeFromDeviceSeconds(t).Format("%Y-%m-%d %H:%M:%S")});
        EXPECT_EQ(ReadCacheRows(kNumber, ".sq1", "data"), expected) << zone;
    }
}

TEST_F(CacheImportTest, FileNameCarriesTheFolderOfTheDayFileAsItIs) {
    auto writer = Writer();
    writer.WriteIdentity(kKind);
    writer.WriteDayFile("it's/0002.day", PlainDay(2, 1));
    ASSERT_EQ(Import(writer), ResultOk);
    const CacheTextRows files = ReadCacheRows(kNumber, ".sq1", "DISTINCT filename");
    EXPECT_EQ(files, CacheTextRows({{"it's/0002.day"}}));
}

// The list queries' indexes are built with the rows, in the same transaction; a second medium
// goes into the indexed tables.
TEST_F(CacheImportTest, TheImportBuildsTheListIndexes) {
    auto writer = Writer();
    WriteTenDays(writer);
    ASSERT_EQ(Import(writer), ResultOk);
    ASSERT_EQ(Import(writer.NumberFolder(), 2), ResultOk);
    const struct {
        const char* extension;
        int indexes;
    } caches[] = {{".sq1", 3}, {".sq2", 2}, {".sq3", 1}};
    for (const auto& cache : caches) {
        wxSQLite3Database db;
        db.Open(CacheFilePath(kNumber, cache.extension));
        EXPECT_EQ(cache.indexes, db.ExecuteScalar("SELECT count(*) FROM sqlite_master WHERE type = 'index';"))
            << cache.extension;
        wxSQLite3ResultSet check = db.ExecuteQuery("PRAGMA integrity_check;");
        ASSERT_TRUE(check.NextRow());
        EXPECT_EQ("ok", check.GetString(0)) << cache.extension;
    }
    EXPECT_EQ(CountAllCacheRows(kNumber), std::vector<int>({2 * 10 * 3, 2 * 10 * 4, 2 * 10}));
}

TEST_F(CacheImportTest, AFolderNameThatIsNotUtf8) {
    auto writer = Writer();
    writer.WriteIdentity(kKind);
    writer.WriteDayFile("0001.day", PlainDay(1, 1));
    writer.WriteDayFile("moved/0002.day", PlainDay(2, 1));
    const std::string folder = std::string(writer.NumberFolder().utf8_str());
    fs::rename(folder + "/moved", folder + "/z\xff\xfe");  // Latin-2 bytes, not UTF-8
    ASSERT_EQ(Import(writer), ResultOk);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(CountAllCacheRows(kNumber), std::vector<int>({2 * 2, 2 * 2, 2}));
}

TEST_F(CacheImportTest, AFileWithABadSignatureIsLeftOutAndTheOthersCommitted) {
    auto writer = Writer();
    WriteTenDays(writer);
    writer.WriteRawFile(kNumber + "/0007.day", PlainDay(7, 3));  // content changed after signing
    EXPECT_EQ(Import(writer), ResultSomeDayFilesFailed);
    const wxString path = writer.NumberFolder() + "/0007.day";
    EXPECT_EQ(Messages(), std::vector<wxString>({wxString::FromUTF8("Błąd podpisu pliku ") + path + ". Kod: 1012",
                                                 wxString::FromUTF8("Nie odczytano poprawnie 1 z 10 plików.")}));
    EXPECT_EQ(CountAllCacheRows(kNumber), std::vector<int>({9 * 3, 9 * 4, 9}));
    const CacheTextRows files = ReadCacheRows(kNumber, ".sq1", "filename");
    EXPECT_TRUE(std::none_of(files.begin(), files.end(), [](const std::vector<wxString>& row) {
        return row[0].EndsWith("0007.day");
    }));
}

TEST_F(CacheImportTest, FilesThatFailToDecodeAreReportedWithTheirCode) {
    auto writer = Writer();
    writer.WriteIdentity(kKind);
    writer.WriteDayFile("0001.day", PlainDay(1, 1));
    // A printed line of 130 characters (2064), and a record type no cash register writes (1006).
    writer.WriteDayFile("0002.day", DayFileWriter(kKind).Header(DocReceipt, 100, 1).Line(wxString('X', 130)).Bytes());
    writer.WriteDayFile("0003.day", DayFileWriter(kKind).Header(DocReceipt, 100, 1).Raw("Z").Bytes());
    EXPECT_EQ(Import(writer), ResultSomeDayFilesFailed);
    EXPECT_EQ(Messages(),
              std::vector<wxString>({wxString::FromUTF8("Błąd pobierania danych. Plik 0002.day, Kod: 1007, Detale: 64"),
                                     wxString::FromUTF8("Błąd odczytu pliku ") + writer.NumberFolder() +
                                         "/0003.day. Kod: 1006",
                                     wxString::FromUTF8("Nie odczytano poprawnie 2 z 3 plików.")}));
    EXPECT_EQ(CountAllCacheRows(kNumber), std::vector<int>({2, 2, 1}));
}

TEST_F(CacheImportTest, AFolderThatCannotBeListedMakesTheImportPartial) {
    auto writer = Writer();
    writer.WriteIdentity(kKind);
    writer.WriteDayFile("0001.day", PlainDay(1, 1));
    writer.WriteDayFile("zz/0002.day", PlainDay(2, 1));
    // Folders nested until their full path is longer than any path the system opens.
    const std::string name(200, 'd');
    std::string unlisted = std::string(writer.NumberFolder().utf8_str()) + "/deep";
    fs::create_directory(unlisted);
    const fs::path previous = fs::current_path();
    fs::current_path(unlisted);
    while (unlisted.size() < 4096) {
        fs::create_directory(name);
        fs::current_path(name);
        unlisted += "/" + name;
    }
    fs::current_path(previous);

    EXPECT_EQ(Import(writer), ResultSomeDayFilesFailed);
    EXPECT_EQ(Messages(), std::vector<wxString>({wxString::FromUTF8("Nie można odczytać zawartości folderu " + unlisted)}));
    EXPECT_EQ(CountAllCacheRows(kNumber), std::vector<int>({2 * 2, 2 * 2, 2}));
    std::vector<ZDVStorageVolDesc> volumes;
    ASSERT_EQ(ZDVStorage::EnumVolumes(kNumber, volumes, 1), ResultOk);
    EXPECT_EQ(volumes.at(0).iscached, CachePartial);
}

TEST_F(CacheImportTest, ACancelKeepsNothingOfTheImport) {
    auto earlier = Writer("earlier");
    earlier.WriteIdentity(kKind);
    earlier.WriteDayFile("0001.day", PlainDay(1, 2));
    ASSERT_EQ(Import(earlier, 1), ResultOk);
    const CacheTextRows before = ReadCacheRows(kNumber, ".sq2", "*");

    auto writer = Writer();
    WriteTenDays(writer);
    std::vector<size_t> seen;
    worker_.SetDayFileHook([&](size_t index, size_t count) {
        EXPECT_EQ(count, 10u);
        seen.push_back(index);
        if (index == 4) worker_.RequestStop();  // before the fifth file
    });
    EXPECT_EQ(Import(writer, 2), ResultCancelled);
    EXPECT_EQ(seen, std::vector<size_t>({0, 1, 2, 3, 4}));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(CountAllCacheRows(kNumber), std::vector<int>({3, 4, 1}));
    EXPECT_EQ(ReadCacheRows(kNumber, ".sq2", "*"), before);
}

TEST_F(CacheImportTest, AFailedStatementRollsBackAllThreeCaches) {
    auto earlier = Writer("earlier");
    earlier.WriteIdentity(kKind);
    earlier.WriteDayFile("0001.day", PlainDay(1, 2));
    ASSERT_EQ(Import(earlier, 1), ResultOk);
    auto writer = Writer();
    WriteTenDays(writer);
    {
        // A sale-lines table that lacks a column: the INSERT of medium 2, beside the rows of
        // medium 1, cannot be prepared.
        wxSQLite3Database db;
        db.Open(CacheFilePath(kNumber, ".sq2"));
        db.ExecuteUpdate("DROP TABLE cache;");
        db.ExecuteUpdate("CREATE TABLE cache (id INTEGER PRIMARY KEY, volumeid INTEGER);");
    }
    writer.WriteRawFile(kNumber + "/0003.day", PlainDay(3, 1));  // still reported after the failure
    EXPECT_EQ(Import(writer, 2), ResultQueryError);
    const std::vector<wxString> messages = Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[0].StartsWith("GLOBAL: Blad kwerendy INSERT:  ")) << messages[0];
    EXPECT_GT(messages[0].length(), wxString("GLOBAL: Blad kwerendy INSERT:  ").length());
    EXPECT_TRUE(messages[1].StartsWith(wxString::FromUTF8("Błąd podpisu pliku "))) << messages[1];
    EXPECT_EQ(CountCacheRows(kNumber, ".sq1"), 3);
    EXPECT_EQ(CountCacheRows(kNumber, ".sq3"), 1);
}

// Each failed statement is reported with the prefix that names it; all of the import rolls back.
TEST_F(CacheImportTest, EachFailedStatementIsNamedInItsMessage) {
    const struct {
        const char* name;
        const char* extension;
        const char* damage;  // done to the cache beside the rows of medium 1
        const char* prefix;
    } cases[] = {
        {"a document row", ".sq1",
         "DROP TABLE cache; CREATE TABLE cache (id INTEGER PRIMARY KEY, volumeid INTEGER, data TEXT);"
         "INSERT INTO cache (volumeid) VALUES (1);",
         "GLOBAL: Blad kwerendy INSERT:  "},
        {"an index of the reports", ".sq3", "DROP INDEX cache_by_date; CREATE TABLE cache_by_date (x);",
         "GLOBAL: Blad kwerendy CREATE:  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all("cache");
        fs::create_directory("cache");
        fs::remove_all(std::string((Folder() + "/earlier").utf8_str()));
        fs::remove_all(std::string((Folder() + "/medium").utf8_str()));
        auto earlier = Writer("earlier");
        earlier.WriteIdentity(kKind);
        earlier.WriteDayFile("0001.day", PlainDay(1, 2));
        ASSERT_EQ(Import(earlier, 1), ResultOk);
        {
            wxSQLite3Database db;
            db.Open(CacheFilePath(kNumber, c.extension));
            db.ExecuteUpdate(c.damage);
        }
        auto writer = Writer();
        writer.WriteIdentity(kKind);
        writer.WriteDayFile("0002.day", PlainDay(2, 1));
        ZDVStorageAddThread importer("medium");  // its messages are this import's alone
        Register(2);
        EXPECT_EQ(importer.CacheVolume(writer.NumberFolder(), kNumber, 2, kKind), ResultQueryError);
        ASSERT_EQ(importer.Messages().size(), 1u) << wxJoin(importer.Messages(), '|');
        EXPECT_TRUE(importer.Messages()[0].StartsWith(c.prefix)) << importer.Messages()[0];
        EXPECT_EQ(CountMediumRows(kNumber, ".sq2", 2), 0);
    }
}

// A first add creates each table cache with the statement every cache file is created with, so
// that the file reads as one that CreateCacheFiles made, with the rows in it.
TEST_F(CacheImportTest, AFirstAddCreatesTheTablesWithTheirOwnStatements) {
    auto writer = Writer();
    WriteTenDays(writer);
    ASSERT_EQ(Import(writer), ResultOk);
    ASSERT_EQ(ZDVStorage::CreateCacheFiles("CREATED"), ResultOk);
    for (const char* extension : {".sq1", ".sq2", ".sq3"}) {
        const char* sql = "SELECT sql FROM sqlite_master WHERE name='cache';";
        wxSQLite3Database imported, created;
        imported.Open(CacheFilePath(kNumber, extension));
        created.Open(CacheFilePath("CREATED", extension));
        EXPECT_EQ(imported.ExecuteQuery(sql).GetString(0), created.ExecuteQuery(sql).GetString(0)) << extension;
    }
}

// With no other medium loaded, the rows go into new files that take the place of the old ones: the
// caches then hold the new rows alone, in tables named cache with their indexes, also where the
// old table was damaged, and nothing else is left in them or beside them.
TEST_F(CacheImportTest, TheOnlyLoadedMediumGetsNewFilesInPlaceOfTheOld) {
    auto writer = Writer();
    WriteTenDays(writer);
    ASSERT_EQ(Import(writer), ResultOk);
    {
        wxSQLite3Database db;
        db.Open(CacheFilePath(kNumber, ".sq2"));
        db.ExecuteUpdate("DROP TABLE cache;");
        db.ExecuteUpdate("CREATE TABLE cache (id INTEGER PRIMARY KEY, volumeid INTEGER);");
        db.ExecuteUpdate("INSERT INTO cache VALUES (1, 1);");
    }
    ASSERT_EQ(Import(writer), ResultOk);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(CountAllCacheRows(kNumber), std::vector<int>({10 * 3, 10 * 4, 10}));
    const struct {
        const char* extension;
        const char* names;
    } caches[] = {{".sq1", "cache,cache_by_date,cache_by_medium,cache_by_type,sqlite_sequence"},
                  {".sq2", "cache,cache_by_goods_lines,cache_by_rate_goods,sqlite_sequence"},
                  {".sq3", "cache,cache_by_date,sqlite_sequence"}};
    for (const auto& cache : caches) {
        wxSQLite3Database db;
        db.Open(CacheFilePath(kNumber, cache.extension));
        EXPECT_EQ(cache.names, db.ExecuteQuery("SELECT group_concat(name) FROM (SELECT name FROM sqlite_master "
                                               "ORDER BY name);")
                                   .GetString(0))
            << cache.extension;
        EXPECT_EQ("ok", db.ExecuteQuery("PRAGMA integrity_check;").GetString(0)) << cache.extension;
    }
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator("cache")) files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, std::vector<std::string>({kNumber + ".sq1", kNumber + ".sq2", kNumber + ".sq3", "registry.sq3"}));
}

TEST_F(CacheImportTest, NoDayFilesOrNoCacheFiles) {
    auto writer = Writer();
    writer.WriteIdentity(kKind);
    writer.WriteRawFile(kNumber + "/readme.txt", "no day files here");
    EXPECT_EQ(Import(writer), ResultNoCacheOrNoDayFiles);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(CountAllCacheRows(kNumber), std::vector<int>({0, 0, 0}));

    // The installation lost its cache folder: the register cannot be opened.
    fs::remove_all("cache");
    writer.WriteDayFile("0001.day", PlainDay(1, 1));
    EXPECT_EQ(Import(writer), ResultDatabaseOpenError);
    EXPECT_EQ(Messages(),
              std::vector<wxString>({wxString::FromUTF8("Błąd kwerendy sprawdzającej istnienie voluminu. Kod 1002")}));
}

// The import runs in a child process that stops before its fourth day file, with the rows of the
// first three written into its open transaction, and is killed there; the caches must then hold
// exactly what they held before.
TEST_F(CacheImportTest, AKilledImportLeavesTheCachesAsTheyWere) {
    ShopMediumOptions small;
    small.days = 1;
    small.receiptsPerDay = 5;
    small.uniqueNumber = kNumber;
    WriteShopMedium(Folder() + "/earlier", small, *keys_);
    ASSERT_EQ(Import(Folder() + "/earlier/" + kNumber, 1), ResultOk);
    const std::vector<int> before = CountAllCacheRows(kNumber);
    const CacheTextRows beforeReports = ReadCacheRows(kNumber, ".sq3", "*");

    ShopMediumOptions big = small;
    big.days = 5;
    big.receiptsPerDay = 40;
    big.mediumNumber = 2;
    big.firstReport = 2;
    WriteShopMedium(Folder() + "/big", big, *keys_);
    Register(2);

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(ready[0]);
        ZDVStorageAddThread importer("big");
        importer.SetDayFileHook([&](size_t index, size_t) {
            if (index < 3) return;
            if (write(ready[1], "x", 1) != 1) _exit(1);
            for (;;) pause();  // killed here
        });
        importer.CacheVolume(Folder() + "/big/" + kNumber, kNumber, 2, kKind);
        _exit(0);
    }
    close(ready[1]);
    char byte = 0;
    const bool stopped = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    // Uncommitted rows exist: the journals of the caches written so far are there.
    const bool inTransaction = fs::exists(std::string(CacheFilePath(kNumber, ".sq1").utf8_str()) + "-journal") &&
                               fs::exists(std::string(CacheFilePath(kNumber, ".sq2").utf8_str()) + "-journal");
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(stopped) << "the import ended before its fourth day file";
    EXPECT_TRUE(inTransaction);
    EXPECT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(CountAllCacheRows(kNumber), before);
    EXPECT_EQ(ReadCacheRows(kNumber, ".sq3", "*"), beforeReports);
}

}  // namespace

namespace {

// The decoding helpers follow the cores the process may run on, as under taskset, not the machine's.
TEST(DayFileLoaderHelpers, FollowTheCoresThisThreadMayRunOn) {
    cpu_set_t original;
    ASSERT_EQ(sched_getaffinity(0, sizeof(original), &original), 0);
    if (CPU_COUNT(&original) < 3) GTEST_SKIP() << "fewer than three cores to choose from";
    struct Case {
        int cores;
        std::size_t files;
        std::size_t helpers;
    } const cases[] = {{1, 100, 1}, {2, 100, 1}, {3, 100, 2}, {3, 1, 1}};
    for (const Case& c : cases) {
        cpu_set_t limited;
        CPU_ZERO(&limited);
        for (int cpu = 0, chosen = 0; cpu < CPU_SETSIZE && chosen < c.cores; ++cpu) {
            if (CPU_ISSET(cpu, &original)) {
                CPU_SET(cpu, &limited);
                ++chosen;
            }
        }
        ASSERT_EQ(sched_setaffinity(0, sizeof(limited), &limited), 0);
        EXPECT_EQ(DayFileLoader::HelperCount(c.files), c.helpers) << c.cores << " cores, " << c.files << " files";
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof(original), &original), 0);
}

}  // namespace
