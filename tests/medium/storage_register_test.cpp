// The register of media on real SQLite files in a fresh current folder per test: creation and
// column migration, every operation, deleting media with their cache rows, the failure codes and
// log messages, and unique numbers that would break SQL pasted together from text.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <wx/wxsqlite3.h>

#include "medium/storage.h"
#include "medium/storage_warning.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace fs = std::filesystem;

namespace {

const wxString kDelVolumeWarning = wxString::FromUTF8(
    "Nie udało się usunąć wpisów w pamięci podręcznej dotyczących tego nośnika, status nośnika będzie "
    "zmieniony na 'DANE CZĘŚCIOWE' (szczegóły w pliku applog.log). Jeśli plik pamięci podręcznej kasy jest "
    "uszkodzony, nie pomoże ani ponowne usunięcie, ani ponowne dodanie nośnika: usuń całą kasę i dodaj "
    "ponownie wszystkie jej nośniki.");

class RecordingWarnings : public StorageWarningSink {
public:
    void ShowWarning(const wxString& text) override { shown.push_back(text); }
    std::vector<wxString> shown;
};

ZDVStorageVolDesc Medium(const wxString& uniqnum, int volumeid) {
    ZDVStorageVolDesc volume;
    volume.uniqnum = uniqnum;
    volume.volumeid = volumeid;
    volume.numfrom = volumeid * 100 + 1;
    volume.numto = volumeid * 100 + 99;
    volume.isclosed = VolumeClosed;
    volume.iscached = CacheLoaded;
    volume.datefrom = wxDateTime(5, wxDateTime::Mar, 2017, 14, 30);
    volume.dateto = wxDateTime(31, wxDateTime::Dec, 2017);
    volume.flags = 12;
    volume.path = wxString::FromUTF8("/media/nośnik ") + uniqnum;
    return volume;
}

void Exec(const wxString& file, const char* sql) {
    wxSQLite3Database db;
    db.Open(file);
    db.ExecuteUpdate(sql);
}

int CountRows(const wxString& file, const char* sql) {
    wxSQLite3Database db;
    db.Open(file);
    return db.ExecuteScalar(sql);
}

std::vector<int> MediumNumbers(const std::vector<ZDVStorageVolDesc>& volumes) {
    std::vector<int> numbers;
    for (const auto& volume : volumes) {
        numbers.push_back(volume.volumeid);
    }
    return numbers;
}

const wxString kRegister = "cache/registry.sq3";

class StorageRegister : public ::testing::Test {
protected:
    TemporaryCurrentFolder folder;
    LogCapture log;
};

TEST_F(StorageRegister, FirstUseCreatesFileAndEmptyTable) {
    wxArrayString cashregs;
    EXPECT_EQ(ResultOk, ZDVStorage::EnumCashregs(cashregs));
    EXPECT_TRUE(cashregs.empty());
    ASSERT_TRUE(fs::exists("cache/registry.sq3"));
    EXPECT_EQ(0, CountRows(kRegister, "SELECT count(*) FROM volumes;"));

    wxSQLite3Database db;
    db.Open(kRegister);
    EXPECT_EQ(ResultOk, ZDVStorage::CreateMainTables(db));  // the table is there now
}

TEST_F(StorageRegister, DescriptorRoundTripsThroughTheRegister) {
    ZDVStorageVolDesc stored = Medium("ABC123", 4);
    ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(stored));
    ZDVStorageVolDesc undated = Medium("ABC123", 5);
    undated.datefrom = wxDateTime();
    undated.dateto = wxDateTime();
    ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(undated));

    std::vector<ZDVStorageVolDesc> volumes;
    ASSERT_EQ(ResultOk, ZDVStorage::EnumVolumes("ABC123", volumes, -1));
    ASSERT_EQ(2u, volumes.size());
    const ZDVStorageVolDesc& read = volumes[0];
    EXPECT_EQ(1, read.notcashreg);
    EXPECT_EQ("ABC123", read.uniqnum);
    EXPECT_EQ(4, read.volumeid);
    EXPECT_EQ(401, read.numfrom);
    EXPECT_EQ(499, read.numto);
    EXPECT_EQ(VolumeClosed, read.isclosed);
    EXPECT_EQ(CacheLoaded, read.iscached);
    EXPECT_EQ(12, read.flags);
    EXPECT_EQ(stored.path, read.path);
    EXPECT_EQ(wxDateTime(5, wxDateTime::Mar, 2017), read.datefrom);  // the day only, at midnight
    EXPECT_EQ(wxDateTime(31, wxDateTime::Dec, 2017), read.dateto);
    EXPECT_EQ(1, CountRows(kRegister, "SELECT count(*) FROM volumes WHERE datefrom='2017-03-05' AND "
                                      "dateto='2017-12-31';"));
    EXPECT_EQ(1, CountRows(kRegister, "SELECT count(*) FROM volumes WHERE datefrom='' AND dateto='';"));
    EXPECT_FALSE(volumes[1].datefrom.IsValid());
    EXPECT_FALSE(volumes[1].dateto.IsValid());
}

TEST_F(StorageRegister, EnumVolumesOrdersFiltersAndAppends) {
    for (int volumeid : {3, 1, 2}) {
        ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium("KASA1", volumeid)));
    }
    ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium("KASA2", 1)));

    std::vector<ZDVStorageVolDesc> volumes(1);  // the caller's rows stay in front
    ASSERT_EQ(ResultOk, ZDVStorage::EnumVolumes("KASA1", volumes, -1));
    EXPECT_EQ((std::vector<int>{-1, 1, 2, 3}), MediumNumbers(volumes));

    volumes.clear();
    ASSERT_EQ(ResultOk, ZDVStorage::EnumVolumes("KASA1", volumes, 2));
    EXPECT_EQ(std::vector<int>{2}, MediumNumbers(volumes));
    volumes.clear();
    ASSERT_EQ(ResultOk, ZDVStorage::EnumVolumes("KASA1", volumes, 0));  // 0 is a medium number
    EXPECT_TRUE(volumes.empty());
    ASSERT_EQ(ResultOk, ZDVStorage::EnumVolumes("KASA3", volumes, -1));
    EXPECT_TRUE(volumes.empty());
}

TEST_F(StorageRegister, EnumCashregsListsEachOnceInOrder) {
    int volumeid = 0;
    for (const char* uniqnum : {"ZZ1", "AB2", "ZZ1", "M.3"}) {
        ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium(uniqnum, ++volumeid)));
    }
    wxArrayString cashregs;
    cashregs.Add("kept");
    ASSERT_EQ(ResultOk, ZDVStorage::EnumCashregs(cashregs));
    ASSERT_EQ(4u, cashregs.size());
    EXPECT_EQ("kept", cashregs[0]);
    EXPECT_EQ("AB2", cashregs[1]);
    EXPECT_EQ("M.3", cashregs[2]);
    EXPECT_EQ("ZZ1", cashregs[3]);
}

TEST_F(StorageRegister, CheckExistsFillsOnlyWhenRegistered) {
    int iscached = 7, isclosed = 8;
    EXPECT_EQ(ResultOk, ZDVStorage::CheckExists("K", 1, &iscached, &isclosed));  // creates the table
    ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium("K", 1)));
    EXPECT_EQ(ResultOk, ZDVStorage::CheckExists("K", 2, &iscached, &isclosed));
    EXPECT_EQ(7, iscached);
    EXPECT_EQ(8, isclosed);
    EXPECT_EQ(ResultRegistered, ZDVStorage::CheckExists("K", 1, &iscached, &isclosed));
    EXPECT_EQ(CacheLoaded, iscached);
    EXPECT_EQ(VolumeClosed, isclosed);
    EXPECT_EQ(ResultRegistered, ZDVStorage::CheckExists("K", 1));

    Exec(kRegister, "UPDATE volumes SET iscached=NULL, isclosed=NULL;");
    EXPECT_EQ(ResultRegistered, ZDVStorage::CheckExists("K", 1, &iscached, &isclosed));
    EXPECT_EQ(0, iscached);
    EXPECT_EQ(0, isclosed);
}

TEST_F(StorageRegister, UpdatesChangeOnlyTheirMedium) {
    EXPECT_EQ(ResultOk, ZDVStorage::UpdateVolumeCacheStatus("K", 1, CachePartial));  // new table: nothing
    EXPECT_TRUE(ZDVStorage::GetVolumePath("K", 1).empty());
    ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium("K", 1)));
    ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium("K", 2)));

    EXPECT_EQ(ResultOk, ZDVStorage::UpdateVolumeCacheStatus("K", 2, CachePartial));
    EXPECT_EQ(ResultOk, ZDVStorage::UpdateVolumeStatus("K", 2, VolumeClosedEmergency));
    EXPECT_EQ(ResultOk, ZDVStorage::UpdateVolumePath("K", 2, "/mnt/new"));
    EXPECT_EQ(ResultOk, ZDVStorage::UpdateVolumePath("K", 9, "/mnt/none"));  // no such medium

    std::vector<ZDVStorageVolDesc> volumes;
    ASSERT_EQ(ResultOk, ZDVStorage::EnumVolumes("K", volumes, -1));
    ASSERT_EQ(2u, volumes.size());
    EXPECT_EQ(CacheLoaded, volumes[0].iscached);
    EXPECT_EQ(VolumeClosed, volumes[0].isclosed);
    EXPECT_EQ(CachePartial, volumes[1].iscached);
    EXPECT_EQ(VolumeClosedEmergency, volumes[1].isclosed);
    EXPECT_EQ("/mnt/new", ZDVStorage::GetVolumePath("K", 2));
    EXPECT_EQ(Medium("K", 1).path, ZDVStorage::GetVolumePath("K", 1));
    EXPECT_TRUE(ZDVStorage::GetVolumePath("K", 9).empty());
}

TEST_F(StorageRegister, OldTableGainsFlagsAndPathOnce) {
    Exec(kRegister,
         "CREATE TABLE volumes(id INTEGER PRIMARY KEY AUTOINCREMENT, uniqnum varchar[128], volumeid integer, "
         "numfrom integer, numto integer, datefrom text, dateto text, isclosed integer, iscached integer);"
         "INSERT INTO volumes (uniqnum,volumeid,numfrom,numto,datefrom,dateto,isclosed,iscached) "
         "VALUES ('OLD',1,1,30,'2012-01-02','2012-02-01',1,1);");

    std::vector<ZDVStorageVolDesc> volumes;
    ASSERT_EQ(ResultOk, ZDVStorage::EnumVolumes("OLD", volumes, -1));
    ASSERT_EQ(1u, volumes.size());
    EXPECT_EQ(0, volumes[0].flags);
    EXPECT_TRUE(volumes[0].path.empty());
    EXPECT_EQ(wxDateTime(2, wxDateTime::Jan, 2012), volumes[0].datefrom);
    // A second ALTER TABLE of the same column would fail the call.
    EXPECT_EQ(ResultOk, ZDVStorage::UpdateVolumePath("OLD", 1, "/x"));
    EXPECT_EQ("/x", ZDVStorage::GetVolumePath("OLD", 1));
    EXPECT_EQ(1, CountRows(kRegister, "SELECT count(*) FROM pragma_table_info('volumes') WHERE name='flags';"));
}

// One row per medium: a second insert of a registered medium fails, and a register that holds a
// medium twice (written before the key) keeps its first row of it.
TEST_F(StorageRegister, AMediumIsRegisteredOnce) {
    ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium("K", 1)));
    EXPECT_EQ(ResultQueryError, ZDVStorage::AddVolumeToIndex(Medium("K", 1)));
    EXPECT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium("K", 2)));
    EXPECT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium("L", 1)));
    EXPECT_EQ(1, CountRows(kRegister, "SELECT count(*) FROM volumes WHERE uniqnum='K' AND volumeid=1;"));

    fs::remove(kRegister.ToStdString());
    Exec(kRegister,
         "CREATE TABLE volumes(id INTEGER PRIMARY KEY AUTOINCREMENT, uniqnum varchar[128], volumeid integer, "
         "numfrom integer, numto integer, datefrom text, dateto text, isclosed integer, iscached integer, "
         "flags integer, path text);"
         "INSERT INTO volumes (uniqnum,volumeid,iscached,path) VALUES ('K',1,1,'/first'),('K',1,0,'/second'),"
         "('K',2,1,'/other');");
    std::vector<ZDVStorageVolDesc> volumes;
    ASSERT_EQ(ResultOk, ZDVStorage::EnumVolumes("K", volumes, -1));
    ASSERT_EQ(2u, volumes.size());
    EXPECT_EQ("/first", volumes[0].path);
    EXPECT_EQ(ResultQueryError, ZDVStorage::AddVolumeToIndex(Medium("K", 2)));
}

TEST_F(StorageRegister, DelVolumeOfNeverImportedCashRegister) {
    ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium("K", 1)));
    ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium("K", 2)));
    RecordingWarnings warnings;
    EXPECT_EQ(ResultOk, ZDVStorage::DelVolume("K", 1, warnings));
    EXPECT_TRUE(warnings.shown.empty());
    EXPECT_EQ(0, ZDVStorage::CheckExists("K", 1));
    EXPECT_EQ(ResultRegistered, ZDVStorage::CheckExists("K", 2));
    for (const char* file : {"cache/K.sq1", "cache/K.sq2", "cache/K.sq3"}) {
        EXPECT_TRUE(fs::exists(file)) << file;
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(StorageRegister, DelVolumeRemovesTheMediumsCacheRows) {
    ASSERT_EQ(ResultOk, ZDVStorage::CreateCacheFiles("K"));
    for (const char* file : {"cache/K.sq1", "cache/K.sq2", "cache/K.sq3"}) {
        Exec(file, "INSERT INTO cache (volumeid) VALUES (1),(2),(1);");
    }
    ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium("K", 1)));
    ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium("K", 2)));
    RecordingWarnings warnings;
    EXPECT_EQ(ResultOk, ZDVStorage::DelVolume("K", 1, warnings));
    for (const char* file : {"cache/K.sq1", "cache/K.sq2", "cache/K.sq3"}) {
        EXPECT_EQ(0, CountRows(file, "SELECT count(*) FROM cache WHERE volumeid=1;")) << file;
        EXPECT_EQ(1, CountRows(file, "SELECT count(*) FROM cache WHERE volumeid=2;")) << file;
    }
    EXPECT_EQ(0, ZDVStorage::CheckExists("K", 1));
}

// A stop asked for at any of a long delete's checks - between its steps or inside its statements
// - rolls the whole delete back: every row and the register row stay, and no new file. The medium
// holds most rows (those of the other medium are copied into new files) or few (its own are
// deleted row by row).
TEST_F(StorageRegister, DelVolumeStoppedAtAnyCheckChangesNothing) {
    for (const bool most : {true, false}) {
        SCOPED_TRACE(most ? "most rows" : "few rows");
        const int rowsOfMedium = most ? 29970 : 30;
        const auto prepare = [most] {
            fs::remove_all("cache");
            fs::create_directory("cache");
            ASSERT_EQ(ResultOk, ZDVStorage::CreateCacheFiles("K"));
            const std::string medium = most ? "1 + (i % 1000 = 0)" : "2 - (i % 1000 = 0)";
            for (const char* file : {"cache/K.sq1", "cache/K.sq2", "cache/K.sq3"}) {
                Exec(file, ("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000) "
                            "INSERT INTO cache (volumeid) SELECT " + medium + " FROM n;").c_str());
            }
            ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium("K", 1)));
            ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium("K", 2)));
        };
        prepare();
        RecordingWarnings warnings;
        int checks = 0;
        ASSERT_EQ(ResultOk, ZDVStorage::DelVolume("K", 1, warnings, [&checks] { return ++checks > 0; }));
        ASSERT_GT(checks, 10) << "the delete's statements are checked inside, not only between them";
        EXPECT_EQ(30000 - rowsOfMedium, CountRows("cache/K.sq2", "SELECT count(*) FROM cache WHERE volumeid=2;"));
        // Copied files keep no page of the rows that went.
        if (most) {
            EXPECT_EQ(0, CountRows("cache/K.sq2", "PRAGMA freelist_count;"));
        }

        for (const int stopAt : {1, 2, checks / 2, checks - 1, checks}) {
            prepare();
            int asked = 0;
            EXPECT_EQ(ResultCancelled,
                      ZDVStorage::DelVolume("K", 1, warnings, [&asked, stopAt] { return ++asked < stopAt; }))
                << stopAt;
            EXPECT_EQ(asked, stopAt) << "no check after the stop";
            for (const char* file : {"cache/K.sq1", "cache/K.sq2", "cache/K.sq3"}) {
                EXPECT_EQ(rowsOfMedium, CountRows(file, "SELECT count(*) FROM cache WHERE volumeid=1;"))
                    << file << stopAt;
            }
            int state = -1;
            EXPECT_EQ(ResultRegistered, ZDVStorage::CheckExists("K", 1, &state)) << stopAt;
            EXPECT_EQ(CacheLoaded, state) << stopAt;
            for (const auto& entry : fs::directory_iterator("cache")) {
                EXPECT_NE(entry.path().extension(), ".new") << entry.path() << stopAt;
            }
        }
        EXPECT_TRUE(warnings.shown.empty());
    }
}

// The last loaded medium of a cash register whose register still lists another (registered from the
// history file, never loaded): the caches are emptied and stay, so that the lists of the medium left
// answer empty; a journal left by a crash goes.
TEST_F(StorageRegister, DelVolumeOfTheLastLoadedMediumEmptiesTheCachesForTheMediaThatStay) {
    ASSERT_EQ(ResultOk, ZDVStorage::CreateCacheFiles("K"));
    for (const char* file : {"cache/K.sq1", "cache/K.sq2", "cache/K.sq3"}) {
        Exec(file, "INSERT INTO cache (volumeid) VALUES (2),(2);");
    }
    { std::ofstream("cache/K.sq1-journal") << "a journal left by a crash"; }
    ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium("K", 2)));
    ZDVStorageVolDesc earlier = Medium("K", 1);
    earlier.iscached = CacheNotLoaded;
    ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(earlier));
    RecordingWarnings warnings;
    EXPECT_EQ(ResultOk, ZDVStorage::DelVolume("K", 2, warnings));
    EXPECT_TRUE(warnings.shown.empty());
    for (const char* file : {"cache/K.sq1", "cache/K.sq2", "cache/K.sq3"}) {
        EXPECT_EQ(0, CountRows(file, "SELECT count(*) FROM cache;")) << file;
    }
    EXPECT_FALSE(fs::exists("cache/K.sq1-journal"));
    EXPECT_EQ(0, ZDVStorage::CheckExists("K", 2));
    EXPECT_EQ(ResultRegistered, ZDVStorage::CheckExists("K", 1));
    std::vector<ZDVStorageDocDesc> rows;
    int count = -1;
    EXPECT_EQ(ResultOk, ZDVStorage::GetDocumentList("K", wxDateTime(), wxDateTime(), false, -1, 1, true, rows, count));
    EXPECT_EQ(0, count);
    EXPECT_TRUE(log.Entries().empty());
}

// The cash register's last registered medium takes the cache files with it, their journals and a
// super-journal left by a commit that died, which names no journal that is left; a super-journal
// whose journal is still there stays (here beside a cache file that another process reads, so that
// its journal cannot be settled meanwhile).
TEST_F(StorageRegister, DelVolumeOfTheLastRegisteredMediumRemovesTheCacheFilesWithTheirJournals) {
    ASSERT_EQ(ResultOk, ZDVStorage::CreateCacheFiles("K"));
    ASSERT_EQ(ResultOk, ZDVStorage::CreateCacheFiles("L"));
    wxSQLite3Database reader;
    reader.Open("cache/L.sq1");
    reader.Begin(WXSQLITE_TRANSACTION_DEFERRED);
    reader.ExecuteScalar("SELECT count(*) FROM sqlite_master;");  // holds the file's shared lock
    const std::string cache = fs::absolute("cache").string();
    { std::ofstream("cache/K.sq2-journal") << "a journal left by a crash"; }
    {
        // A hot journal of another cash register that names its super-journal at its end, as the
        // engine writes it: the name, its length and a checksum (big-endian) and the magic number.
        const std::string super = cache + "/registry.sq3-mj4E5F6071";
        std::ofstream journal("cache/L.sq1-journal", std::ios::binary);
        const uint32_t length = static_cast<uint32_t>(super.size());
        journal << "a hot journal" << super << char(length >> 24) << char(length >> 16) << char(length >> 8)
                << char(length) << "cksm" << "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7";
    }
    const std::string names = cache + "/K.sq1-journal" + '\0' + cache + "/K.sq2-journal" + '\0';
    { std::ofstream("cache/registry.sq3-mj0A1B2C3D", std::ios::binary) << names; }
    const std::string otherNames = cache + "/L.sq1-journal" + '\0';
    { std::ofstream("cache/registry.sq3-mj4E5F6071", std::ios::binary) << otherNames; }
    ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium("K", 1)));
    ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium("L", 1)));
    RecordingWarnings warnings;
    EXPECT_EQ(ResultOk, ZDVStorage::DelVolume("K", 1, warnings));
    for (const char* file : {"cache/K.sq1", "cache/K.sq2", "cache/K.sq3", "cache/K.sq2-journal",
                             "cache/registry.sq3-mj0A1B2C3D"}) {
        EXPECT_FALSE(fs::exists(file)) << file;
    }
    for (const char* file : {"cache/L.sq1", "cache/L.sq1-journal", "cache/registry.sq3-mj4E5F6071"}) {
        EXPECT_TRUE(fs::exists(file)) << file;
    }
    EXPECT_EQ(0, ZDVStorage::CheckExists("K", 1));
}

TEST_F(StorageRegister, DelVolumeWithUnusableCacheFileMarksPartialAndKeepsRow) {
    ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium("K", 1)));
    ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium("K", 2)));
    ASSERT_EQ(ResultOk, ZDVStorage::CreateCacheFiles("K"));
    Exec("cache/K.sq1", "INSERT INTO cache (volumeid) VALUES (1);");
    { std::ofstream("cache/K.sq2", std::ios::trunc) << "this is no database, only some text long enough......"; }

    RecordingWarnings warnings;
    EXPECT_EQ(ResultCacheNotCleared, ZDVStorage::DelVolume("K", 1, warnings));
    ASSERT_EQ(1u, warnings.shown.size());
    EXPECT_EQ(kDelVolumeWarning, warnings.shown[0]);
    int iscached = -1;
    EXPECT_EQ(ResultRegistered, ZDVStorage::CheckExists("K", 1, &iscached));
    EXPECT_EQ(CachePartial, iscached);
    EXPECT_EQ(0, CountRows("cache/K.sq1", "SELECT count(*) FROM cache;"));  // the other files were cleared
    // The file is no database: attaching it fails.
    EXPECT_TRUE(log.Has(wxLOG_Warning, "GLOBAL: Nie mozna utworzyc/otworzyc pliku bazy danych: ", "ZDVStorage::DelVolume"));

    // Deleting the medium again fails the same way; the way the message names works.
    warnings.shown.clear();
    EXPECT_EQ(ResultCacheNotCleared, ZDVStorage::DelVolume("K", 1, warnings));
    EXPECT_EQ(ResultOk, ZDVStorage::DelCashreg("K", warnings));
    EXPECT_EQ(0, ZDVStorage::CheckExists("K", 1));
    for (const char* file : {"cache/K.sq1", "cache/K.sq2", "cache/K.sq3"}) EXPECT_FALSE(fs::exists(file)) << file;
}

// Files of a cash register of which the register holds no medium (a killed first add or delete left
// them) hold nothing anyone may list: they go at start-up and with the next add or delete.
TEST_F(StorageRegister, FilesOfACashRegisterWithoutAMediumGoAtStartUpAndWithTheNextDelete) {
    ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium("K", 1)));
    ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium("K", 2)));
    for (const char* uniqnum : {"K", "L", "M"}) ASSERT_EQ(ResultOk, ZDVStorage::CreateCacheFiles(uniqnum));
    { std::ofstream("cache/L.sq2-journal"); }  // an empty journal
    ZDVStorage::RemoveLeftOverFiles();
    for (const char* file : {"cache/L.sq1", "cache/L.sq2", "cache/L.sq3", "cache/L.sq2-journal", "cache/M.sq1"}) {
        EXPECT_FALSE(fs::exists(file)) << file;
    }
    ASSERT_EQ(ResultOk, ZDVStorage::CreateCacheFiles("N"));
    RecordingWarnings warnings;
    EXPECT_EQ(ResultOk, ZDVStorage::DelVolume("K", 1, warnings));
    EXPECT_FALSE(fs::exists("cache/N.sq1"));
    for (const char* file : {"cache/K.sq1", "cache/K.sq2", "cache/K.sq3", "cache/registry.sq3"}) {
        EXPECT_TRUE(fs::exists(file)) << file;
    }
}

// Adds and deletes hold the register in the engine's exclusive locking mode, which ends a
// transaction by zeroing its journal's header instead of removing it; a killed process may leave
// such a journal too. An empty register journal goes after every change under that lock and at
// start-up, never while another connection holds the register's write lock (mid-transaction).
TEST_F(StorageRegister, AnEmptyRegisterJournalGoesUnderTheLockOnly) {
    const std::string journal = "cache/registry.sq3-journal";
    ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium("K", 1)));
    ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium("K", 2)));
    ASSERT_EQ(ResultOk, ZDVStorage::CreateCacheFiles("K"));
    RecordingWarnings warnings;
    EXPECT_EQ(ResultOk, ZDVStorage::DelVolume("K", 2, warnings));
    EXPECT_FALSE(fs::exists(journal)) << "after a delete";
    EXPECT_EQ(ResultOk, ZDVStorage::UpdateVolumePath("K", 1, "/media/usb"));
    EXPECT_FALSE(fs::exists(journal)) << "after a change of a medium's folder";

    { std::ofstream(journal, std::ios::binary) << std::string(512, '\0'); }
    {
        wxSQLite3Database other;
        other.Open("cache/registry.sq3");
        other.Begin(WXSQLITE_TRANSACTION_IMMEDIATE);
        ZDVStorage::RemoveLeftOverFiles();
        EXPECT_TRUE(fs::exists(journal)) << "removed under another connection's transaction";
        other.Rollback();
    }
    ZDVStorage::RemoveLeftOverFiles();
    EXPECT_FALSE(fs::exists(journal)) << "at start-up";
    EXPECT_EQ(ZDVStorage::GetVolumePath("K", 1), "/media/usb");
    EXPECT_TRUE(warnings.shown.empty());
}

// Cache files of a cash register of which the register holds no medium (a delete killed between its
// commit and their removal) list nothing, however many rows they still hold; another cash
// register's lists are untouched.
TEST_F(StorageRegister, TheListsOfACashRegisterWithoutARegisteredMediumAreEmpty) {
    for (const char* uniqnum : {"K", "L"}) {
        ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium(uniqnum, 1)));
        ASSERT_EQ(ResultOk, ZDVStorage::CreateCacheFiles(uniqnum));
        Exec(std::string("cache/") + uniqnum + ".sq1", "INSERT INTO cache (volumeid, doctype, data) VALUES (1, 0, '2017-03-05 14:30:00');");
        Exec(std::string("cache/") + uniqnum + ".sq2", "INSERT INTO cache (volumeid, towar, stawka, data, cancelled) VALUES (1, 'CHLEB', 0, '2017-03-05 14:30:00', 0);");
        Exec(std::string("cache/") + uniqnum + ".sq3", "INSERT INTO cache (volumeid, doctype, subdoctype, data) VALUES (1, 1, 0, '2017-03-05 14:30:00');");
    }
    fs::create_directory("kept");
    for (const char* extension : {".sq1", ".sq2", ".sq3"}) fs::copy_file(std::string("cache/K") + extension, std::string("kept/K") + extension);
    RecordingWarnings warnings;
    ASSERT_EQ(ResultOk, ZDVStorage::DelCashreg("K", warnings));
    for (const char* extension : {".sq1", ".sq2", ".sq3"}) fs::copy_file(std::string("kept/K") + extension, std::string("cache/K") + extension);

    // Rows listed of K and of L by the documents, daily-reports, goods and sale-lines queries.
    for (const char* uniqnum : {"K", "L"}) {
        SCOPED_TRACE(uniqnum);
        const size_t expected = uniqnum[0] == 'L' ? 1 : 0;
        const wxDateTime none;
        std::vector<ZDVStorageDocDesc> documents, reports;
        int count = -1;
        EXPECT_EQ(ResultOk, ZDVStorage::GetDocumentList(uniqnum, none, none, false, -1, -1, true, documents, count));
        EXPECT_EQ(static_cast<size_t>(count), expected);
        EXPECT_EQ(ResultOk, ZDVStorage::GetDocumentList(uniqnum, none, none, false, -1, -1, false, documents, count));
        EXPECT_EQ(documents.size(), expected);
        EXPECT_EQ(ResultOk, ZDVStorage::GetDocumentReportsList(uniqnum, none, none, false, 0, 0, false, -1, -1, false,
                                                               reports, count));
        EXPECT_EQ(reports.size(), expected);
        std::vector<ZDVStoragePairDesc> goods;
        EXPECT_EQ(ResultOk, ZDVStorage::GetPairList(uniqnum, none, none, "%", 0, 1, true, goods, false));
        EXPECT_EQ(goods.size(), expected);
        std::vector<ZDVStorageItemDesc> lines;
        EXPECT_EQ(ResultOk, ZDVStorage::GetItemsList(uniqnum, none, none, "CHLEB", 0, true, lines, false));
        EXPECT_EQ(lines.size(), expected);
    }
    // Without a register nothing is listed, and none is created by looking.
    fs::remove("cache/registry.sq3");
    std::vector<ZDVStorageDocDesc> documents;
    int count = -1;
    EXPECT_EQ(ResultOk, ZDVStorage::GetDocumentList("L", wxDateTime(), wxDateTime(), false, -1, -1, false, documents, count));
    EXPECT_TRUE(documents.empty());
    EXPECT_FALSE(fs::exists("cache/registry.sq3"));
}

TEST_F(StorageRegister, DelCashregRemovesRowsAndFiles) {
    ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium("K", 1)));
    ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium("K", 2)));
    ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium("L", 1)));
    ASSERT_EQ(ResultOk, ZDVStorage::CreateCacheFiles("K"));
    ASSERT_EQ(ResultOk, ZDVStorage::CreateCacheFiles("L"));

    RecordingWarnings warnings;
    EXPECT_EQ(ResultOk, ZDVStorage::DelCashreg("K", warnings));
    wxArrayString cashregs;
    ASSERT_EQ(ResultOk, ZDVStorage::EnumCashregs(cashregs));
    EXPECT_EQ(1u, cashregs.size());
    for (const char* extension : {".sq1", ".sq2", ".sq3"}) {
        EXPECT_FALSE(fs::exists(std::string("cache/K") + extension)) << extension;
        EXPECT_TRUE(fs::exists(std::string("cache/L") + extension)) << extension;
    }
    EXPECT_EQ(ResultNotRegistered, ZDVStorage::DelCashreg("K", warnings));  // nothing left to remove
    ASSERT_EQ(1u, warnings.shown.size());
    EXPECT_EQ(wxString::FromUTF8("Kasa 'K' nie ma nośników zapisanych w bazie nośników (została już usunięta?)."),
              warnings.shown[0]);
}

// A cache file that cannot be removed: the cash register leaves the register all the same (its media
// are gone, the file holds nothing anyone is shown), the failure is told, and deleting it again once
// the file can go removes the rest.
TEST_F(StorageRegister, DelCashregWhoseFileCannotBeRemovedSaysSoAndRemovesItOnASecondTry) {
    ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium("K", 1)));
    ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium("K", 2)));
    ASSERT_EQ(ResultOk, ZDVStorage::CreateCacheFiles("K"));
    fs::create_directory("cache/K.sq2-journal");  // what no file removal takes away

    RecordingWarnings warnings;
    EXPECT_EQ(ResultCacheNotCleared, ZDVStorage::DelCashreg("K", warnings));
    ASSERT_EQ(1u, warnings.shown.size());
    EXPECT_TRUE(warnings.shown[0].StartsWith(wxString::FromUTF8("Dane kasy zostały usunięte z bazy nośników")));
    std::vector<ZDVStorageVolDesc> volumes;
    ASSERT_EQ(ResultOk, ZDVStorage::EnumVolumes("K", volumes, -1));
    EXPECT_TRUE(volumes.empty());
    EXPECT_TRUE(log.Has(wxLOG_Warning, wxString::FromUTF8("Nie można usunąć pliku "), "ZDVStorage::DelCashreg"));
    EXPECT_FALSE(fs::exists("cache/K.sq1"));

    fs::remove("cache/K.sq2-journal");
    EXPECT_EQ(ResultNotRegistered, ZDVStorage::DelCashreg("K", warnings));
    EXPECT_FALSE(fs::exists("cache/K.sq2"));
}

TEST_F(StorageRegister, DelCashregKeepsFilesWhenTheRegisterCannotBeChanged) {
    ASSERT_EQ(ResultOk, ZDVStorage::CreateCacheFiles("K"));
    Exec(kRegister, "CREATE VIRTUAL TABLE volumes USING fts5(uniqnum, volumeid);");  // cannot gain columns
    RecordingWarnings warnings;
    EXPECT_EQ(ResultDatabaseOpenError, ZDVStorage::DelCashreg("K", warnings));
    ASSERT_EQ(1u, warnings.shown.size());
    EXPECT_TRUE(warnings.shown[0].Contains(wxString::FromUTF8("Stan bazy danych pozostał niezmieniony")));
    EXPECT_TRUE(fs::exists("cache/K.sq1"));
    EXPECT_TRUE(log.Has(wxLOG_Warning, "GLOBAL: Blad tworzenia tabeli volumes (update):  ",
                        "ZDVStorage::CreateMainTables"));
}

TEST_F(StorageRegister, FailedQueryGives1004AndLogs) {
    Exec(kRegister, "CREATE TABLE volumes(uniqnum, flags, path);");  // no medium number column
    int iscached = 5;
    EXPECT_EQ(ResultQueryError, ZDVStorage::CheckExists("K", 1, &iscached));
    EXPECT_EQ(5, iscached);
    EXPECT_TRUE(log.Has(wxLOG_Warning, "GLOBAL: Blad kwerendy SELECT:  ", "ZDVStorage::CheckExists"));
    EXPECT_EQ(ResultQueryError, ZDVStorage::AddVolumeToIndex(Medium("K", 1)));
    EXPECT_TRUE(log.Has(wxLOG_Warning, "GLOBAL: Blad kwerendy INSERT:  ", "ZDVStorage::AddVolumeToIndex"));
    EXPECT_EQ(ResultQueryError, ZDVStorage::UpdateVolumeStatus("K", 1, VolumeClosed));
    EXPECT_TRUE(log.Has(wxLOG_Warning, "GLOBAL: Blad kwerendy UPDATE:  ", "ZDVStorage::UpdateVolumeStatus"));
    EXPECT_TRUE(ZDVStorage::GetVolumePath("K", 1).empty());
}

// A failure inside the table's creation rolls its transaction back: the connection it was given is
// free for the caller's own transaction.
TEST_F(StorageRegister, AFailedCreationLeavesNoTransactionOpen) {
    Exec(kRegister, "CREATE VIEW volumes AS SELECT 1 AS uniqnum;");  // no table, and none can be made
    wxSQLite3Database db;
    db.Open(kRegister);
    EXPECT_EQ(ResultDatabaseOpenError, ZDVStorage::CreateMainTables(db));
    EXPECT_TRUE(db.GetAutoCommit());
    EXPECT_TRUE(log.Has(wxLOG_Warning, "GLOBAL: Blad tworzenia tabeli volumes:  ", "ZDVStorage::CreateMainTables"));
}

TEST_F(StorageRegister, FailedMigrationGives1002) {
    Exec(kRegister, "CREATE VIRTUAL TABLE volumes USING fts5(uniqnum, volumeid);");  // cannot gain columns
    std::vector<ZDVStorageVolDesc> volumes;
    EXPECT_EQ(ResultDatabaseOpenError, ZDVStorage::EnumVolumes("K", volumes, -1));
    EXPECT_TRUE(log.Has(wxLOG_Warning, "GLOBAL: Blad tworzenia tabeli volumes (update):  ",
                        "ZDVStorage::CreateMainTables"));
    EXPECT_TRUE(volumes.empty());
}

// Apostrophes and "%" in a unique number are data: each statement selects the rows it names.
TEST_F(StorageRegister, UniqueNumbersAreNeverPartOfTheStatement) {
    const wxString tricky = "A'B%d";
    const wxString always = "X' OR '1'='1";
    ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium(tricky, 1)));
    ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium("PLAIN", 1)));

    EXPECT_EQ(ResultRegistered, ZDVStorage::CheckExists(tricky, 1));
    EXPECT_EQ(ResultOk, ZDVStorage::CheckExists(always, 1));
    std::vector<ZDVStorageVolDesc> volumes;
    ASSERT_EQ(ResultOk, ZDVStorage::EnumVolumes(always, volumes, -1));
    EXPECT_TRUE(volumes.empty());
    ASSERT_EQ(ResultOk, ZDVStorage::EnumVolumes(tricky, volumes, 1));
    ASSERT_EQ(1u, volumes.size());
    EXPECT_EQ(tricky, volumes[0].uniqnum);

    EXPECT_EQ(ResultOk, ZDVStorage::UpdateVolumeCacheStatus(always, 1, CachePartial));
    EXPECT_EQ(ResultOk, ZDVStorage::UpdateVolumeStatus(tricky, 1, VolumeClosedEmergency));
    int iscached = -1, isclosed = -1;
    ASSERT_EQ(ResultRegistered, ZDVStorage::CheckExists("PLAIN", 1, &iscached, &isclosed));
    EXPECT_EQ(CacheLoaded, iscached);
    EXPECT_EQ(VolumeClosed, isclosed);
    ASSERT_EQ(ResultRegistered, ZDVStorage::CheckExists(tricky, 1, &iscached, &isclosed));
    EXPECT_EQ(VolumeClosedEmergency, isclosed);

    RecordingWarnings warnings;
    EXPECT_EQ(ResultNotRegistered, ZDVStorage::DelVolume(always, 1, warnings));
    EXPECT_EQ(ResultNotRegistered, ZDVStorage::DelCashreg(always, warnings));
    EXPECT_EQ(2, CountRows(kRegister, "SELECT count(*) FROM volumes;"));
    EXPECT_EQ(ResultOk, ZDVStorage::DelVolume(tricky, 1, warnings));
    EXPECT_EQ(ResultRegistered, ZDVStorage::CheckExists("PLAIN", 1));
    EXPECT_EQ(1, CountRows(kRegister, "SELECT count(*) FROM volumes;"));
}

// Another connection holding the register's write lock delays an operation instead of failing it.
TEST_F(StorageRegister, WaitsForAnotherConnectionsLock) {
    ASSERT_EQ(ResultOk, ZDVStorage::AddVolumeToIndex(Medium("K", 1)));
    wxSQLite3Database other;
    other.Open(kRegister);
    other.Begin(WXSQLITE_TRANSACTION_EXCLUSIVE);
    // The lock goes once the update is known to wait for it (it asks whether to give up).
    bool released = false;
    EXPECT_EQ(ResultOk, ZDVStorage::UpdateVolumePath("K", 1, "/later", [&] {
                  if (!released) other.Commit();
                  released = true;
                  return true;
              }));
    EXPECT_TRUE(released) << "the update did not wait for the lock";
    EXPECT_EQ("/later", ZDVStorage::GetVolumePath("K", 1));
}

// Without the folder "cache" nothing can be opened, and nothing creates the folder.
TEST(StorageRegisterWithoutCacheFolder, EveryOperationFailsWithItsCode) {
    TemporaryCurrentFolder folder(false);
    LogCapture log;
    wxArrayString cashregs;
    std::vector<ZDVStorageVolDesc> volumes;
    RecordingWarnings warnings;
    EXPECT_EQ(ResultDatabaseOpenError, ZDVStorage::EnumCashregs(cashregs));
    EXPECT_EQ(ResultDatabaseOpenError, ZDVStorage::EnumVolumes("K", volumes, -1));
    EXPECT_EQ(ResultDatabaseOpenError, ZDVStorage::AddVolumeToIndex(Medium("K", 1)));
    EXPECT_EQ(ResultDatabaseOpenError, ZDVStorage::CheckExists("K", 1));
    EXPECT_EQ(ResultDatabaseOpenError, ZDVStorage::UpdateVolumeCacheStatus("K", 1, CacheLoaded));
    EXPECT_EQ(ResultDatabaseOpenError, ZDVStorage::UpdateVolumeStatus("K", 1, VolumeClosed));
    EXPECT_EQ(ResultDatabaseOpenError, ZDVStorage::UpdateVolumePath("K", 1, "/x"));
    EXPECT_TRUE(ZDVStorage::GetVolumePath("K", 1).empty());
    // Nothing changed, and the deletes of a medium and of a cash register say so alike.
    EXPECT_EQ(ResultDatabaseOpenError, ZDVStorage::DelVolume("K", 1, warnings));
    EXPECT_EQ(ResultDatabaseOpenError, ZDVStorage::DelCashreg("K", warnings));
    ASSERT_EQ(2u, warnings.shown.size());
    EXPECT_TRUE(warnings.shown[0].StartsWith(wxString::FromUTF8("Nie udało się usunąć nośnika. Stan bazy danych "
                                                                "pozostał niezmieniony.")));
    EXPECT_TRUE(warnings.shown[1].StartsWith(wxString::FromUTF8("Nie udało się usunąć danych kasy. Stan bazy "
                                                                "danych pozostał niezmieniony.")));
    EXPECT_FALSE(fs::exists("cache"));
    EXPECT_TRUE(log.Has(wxLOG_Warning,
                        wxString::FromUTF8("GLOBAL: Nie mozna utworzyc/otworzyc pliku głównej bazy danych: "),
                        "ZDVStorage::EnumVolumes"));
    EXPECT_TRUE(log.Has(wxLOG_Warning, "GLOBAL: Nie mozna utworzyc/otworzyc pliku bazy danych: ",
                        "ZDVStorage::DelVolume"));
}

}  // namespace
