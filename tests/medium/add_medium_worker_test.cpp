// Adding a medium through ZDVStorage::AddMedium, as the main window does it, and its work object
// directly. Covers registration of the medium and its history, the failures of the
// volume files, re-adding, cancelling and the recorded cache state.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <wx/app.h>

#include "cache_probe.h"
#include "medium/cache_schema.h"
#include "medium/medium_keys.h"
#include "medium/storage.h"
#include "medium/storage_warning.h"
#include "medium/storage_add_thread.h"
#include "support/day_file_writer.h"
#include "support/medium_signing_keys.h"
#include "support/medium_writer.h"
#include "support/shop_medium.h"
#include "support/signed_medium_test.h"

namespace fs = std::filesystem;

namespace {

const std::string kNumber = "ABC123456";

class AddMediumWorkerTest : public SignedMediumTest<13> {
protected:
    wxString Root(const char* name = "medium") const { return Folder() + "/" + name; }
    TestMediumWriter Writer(const char* name = "medium") { return TestMediumWriter(Root(name), kNumber, *keys_); }

    // A medium with one day file of one receipt per report number from first to last.
    void WriteMedium(TestMediumWriter& writer, TestVolumeRecord volume, std::optional<int32_t> kind = 12) {
        writer.WriteIdentity(kind);
        writer.WriteCurrent(volume);
        for (int32_t n = volume.firstReport; n <= volume.lastReport; ++n) {
            DayFileWriter day(kind.value_or(0));
            day.Header(DocReceipt, DeviceSeconds(2021, 1, n, 9), 1).Line("WODA").Item("woda", 0).Time(DeviceSeconds(2021, 1, n, 9));
            writer.WriteDayFile(std::string(wxString::Format("%04d.day", n).utf8_str()), day.Bytes());
        }
    }

    // The shop medium of the replacement tests: two days of ten receipts of the test's register.
    static ShopMediumOptions SmallShopMedium() {
        ShopMediumOptions options;
        options.uniqueNumber = kNumber;
        options.days = 2;
        options.receiptsPerDay = 10;
        return options;
    }

    // Adds the medium as the main window does, to its end; the add's result.
    int Add(const wxString& root, bool replace = false) { return ZDVStorage::AddMedium(root, replace, {}, messages_); }
    std::vector<wxString> Messages() const { return {messages_.begin(), messages_.end()}; }

    // The names of the files in the cache folder, in order.
    static std::vector<std::string> CacheFolderFiles() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator("cache")) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::vector<ZDVStorageVolDesc> Registered() {
        std::vector<ZDVStorageVolDesc> volumes;
        EXPECT_EQ(ZDVStorage::EnumVolumes(kNumber, volumes, -1), ResultOk);
        return volumes;
    }

    wxArrayString messages_;
};

TEST_F(AddMediumWorkerTest, AddsAShopMediumWithItsHistoryAndFillsTheCaches) {
    ShopMediumOptions options;
    options.days = 3;
    options.receiptsPerDay = 20;
    options.mediumNumber = 3;
    options.firstReport = 601;
    options.monthFolders = true;
    options.uniqueNumber = kNumber;
    const ShopMediumSummary summary = WriteShopMedium(Root(), options, *keys_);

    EXPECT_EQ(Add(Root() + "/"), ResultOk);
    EXPECT_TRUE(Messages().empty());
    const std::vector<ZDVStorageVolDesc> volumes = Registered();
    ASSERT_EQ(volumes.size(), 3u);
    for (int i = 0; i < 2; ++i) {  // the earlier media of history.dat
        EXPECT_EQ(volumes[i].volumeid, i + 1);
        EXPECT_EQ(volumes[i].isclosed, VolumeClosed);
        EXPECT_EQ(volumes[i].iscached, CacheNotLoaded);
        EXPECT_EQ(volumes[i].path, "");
        EXPECT_EQ(volumes[i].flags, 12);
    }
    const ZDVStorageVolDesc& current = volumes[2];
    EXPECT_EQ(current.volumeid, 3);
    EXPECT_EQ(current.isclosed, VolumeOpen);
    EXPECT_EQ(current.iscached, CacheLoaded);
    EXPECT_EQ(current.numfrom, 601);
    EXPECT_EQ(current.numto, 603);
    EXPECT_EQ(current.datefrom, wxDateTime(1, wxDateTime::Jan, 2024));
    EXPECT_EQ(current.dateto, wxDateTime(3, wxDateTime::Jan, 2024));
    EXPECT_EQ(current.flags, 12);
    EXPECT_EQ(current.path, Root());
    EXPECT_EQ(CountCacheRows(kNumber, ".sq1"), summary.documents);
}

TEST_F(AddMediumWorkerTest, KeptDeviceKinds) {
    const std::pair<int32_t, int32_t> cases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 0}, {3, 3}, {4, 4}, {5, 0},
                                                 {8, 0},  {9, 9}, {11, 0}, {12, 12}, {36, 36}};
    for (const auto& [identity, kept] : cases) EXPECT_EQ(ZDVStorageAddThread::KeptDeviceKind(identity), kept) << identity;

    auto writer = Writer();
    WriteMedium(writer, {1, 0, 1, 100, 1, 200}, 2);
    EXPECT_EQ(Add(Root()), ResultOk);
    EXPECT_EQ(Registered().at(0).flags, 0);
}

TEST_F(AddMediumWorkerTest, FailuresBeforeRegistering) {
    // Not a medium at all.
    fs::create_directories(std::string(Root("empty").utf8_str()));
    EXPECT_EQ(Add(Root("empty")), ResultMediumFileError);
    EXPECT_EQ(Messages(), std::vector<wxString>({wxString::FromUTF8("Nieprawidłowy nośnik, kod 1001, ścieżka: ") + Root("empty")}));

    // A history of one record and 6 bytes: the third field of the second record is cut short.
    auto history = Writer("history");
    WriteMedium(history, {3, 0, 1, 100, 2, 200});
    history.WriteHistory({{1, 1, 1, 10, 0, 20}}, 3);
    history.WriteRawFile(kNumber + "/history.dat", EncodeVolumeRecord({1, 1, 1, 10, 0, 20}) + EncodeVolumeRecord({2}).substr(0, 6));
    EXPECT_EQ(Add(Root("history")), ResultMediumFileError);
    EXPECT_EQ(Messages(), std::vector<wxString>({wxString::FromUTF8("Błąd w pliku pliku history.dat (2b) ")}));

    // A closed medium whose closing signature does not verify.
    auto closed = Writer("closed");
    WriteMedium(closed, {3, 1, 1, 100, 2, 200});
    closed.WriteRawFile(kNumber + "/end.sig", std::string(64, '\0'));
    EXPECT_EQ(Add(Root("closed")), ResultBadSignature);
    EXPECT_EQ(Messages(), std::vector<wxString>({wxString::FromUTF8("Błąd podpisu zakonczonego nosnika. Kod: 1012 ")}));

    // A day file of the range is missing.
    auto missing = Writer("missing");
    WriteMedium(missing, {3, 0, 1, 100, 2, 200});
    fs::remove(std::string((missing.NumberFolder() + "/0002.day").utf8_str()));
    EXPECT_EQ(Add(Root("missing")), ResultFileReadError);
    EXPECT_EQ(Messages(), std::vector<wxString>({wxString::FromUTF8("Błąd ilości plików raportów dobowych. Kod: 1005 ")}));

    wxArrayString cashRegisters;
    EXPECT_EQ(ZDVStorage::EnumCashregs(cashRegisters), ResultOk);
    EXPECT_TRUE(cashRegisters.empty());
}

TEST_F(AddMediumWorkerTest, ARegisteredMediumChangesOnlyWhenNowClosedInEmergency) {
    struct Case {
        uint8_t newState;
        int32_t newFirstReport;
        int expectedState;
    };
    const Case cases[] = {{1, 1, VolumeOpen}, {2, 1, VolumeClosedEmergency}, {2, 2, VolumeOpen}};
    for (const Case& c : cases) {
        CollectedStorageWarnings warnings;
        ZDVStorage::DelCashreg(kNumber, warnings);
        fs::remove_all(std::string(Root("first").utf8_str()));
        fs::remove_all(std::string(Root("again").utf8_str()));
        auto first = Writer("first");
        WriteMedium(first, {5, 0, 1, 100, 2, 200});
        ASSERT_EQ(Add(Root("first")), ResultOk);
        auto again = Writer("again");
        WriteMedium(again, {5, c.newState, c.newFirstReport, 100, 2, 300});
        ASSERT_EQ(Add(Root("again")), ResultOk);
        const std::vector<ZDVStorageVolDesc> volumes = Registered();
        ASSERT_EQ(volumes.size(), 1u);
        EXPECT_EQ(volumes[0].isclosed, c.expectedState) << int(c.newState) << " " << c.newFirstReport;
        EXPECT_EQ(volumes[0].path, Root("first"));
        EXPECT_EQ(volumes[0].numfrom, 1);
    }
}

// A cancel that comes before the import leaves the register and the cache folder as they were: the
// medium and the earlier one of its history are not registered, and no cache file is left.
TEST_F(AddMediumWorkerTest, AStopWhileTheMediumIsVerifiedCancelsBeforeTheFirstDayFile) {
    auto writer = Writer();
    WriteMedium(writer, {2, 0, 1, 100, 4, 200});
    writer.WriteHistory({{1, 1, 1, 50, 0, 100}}, 2);
    EXPECT_EQ(ZDVStorage::AddMedium(Root(), false, [] { return false; }, messages_), ResultCancelled);
    EXPECT_TRUE(messages_.empty());
    EXPECT_TRUE(Registered().empty());
    EXPECT_EQ(CacheFolderFiles(), std::vector<std::string>({"registry.sq3"}));
}

TEST_F(AddMediumWorkerTest, CacheFilesThatCannotBeCreatedFailTheAddAndLoadNothing) {
    auto writer = Writer();
    WriteMedium(writer, {1, 0, 1, 100, 1, 200});
    fs::create_directories("cache/" + kNumber + ".sq1");  // a folder where the documents cache belongs
    EXPECT_EQ(Add(Root()), ResultDatabaseOpenError);
    EXPECT_EQ(Messages(), std::vector<wxString>({wxString::FromUTF8("Nie można utworzyć plików bazy danych. Kod: 1002")}));
    EXPECT_TRUE(Registered().empty());
    EXPECT_EQ(CacheFolderFiles(), std::vector<std::string>({kNumber + ".sq1", "registry.sq3"}));
}

TEST_F(AddMediumWorkerTest, AMediumWithoutDayFilesIsLoaded) {
    auto writer = Writer();
    WriteMedium(writer, {1, 0, 1, 100, 0, 200});  // no daily report yet
    EXPECT_EQ(Add(Root()), ResultOk);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Registered().at(0).iscached, CacheLoaded);
}

TEST_F(AddMediumWorkerTest, AddingAMediumAgainStoresItsDocumentsOnce) {
    auto writer = Writer();
    WriteMedium(writer, {1, 0, 1, 100, 3, 200});
    ASSERT_EQ(Add(Root()), ResultOk);
    const std::vector<int> once = CountAllCacheRows(kNumber);
    ASSERT_EQ(once, std::vector<int>({3, 3, 0}));
    ASSERT_EQ(ZDVStorage::UpdateVolumeCacheStatus(kNumber, 1, CacheNotLoaded), ResultOk);  // as a crash once left it
    EXPECT_EQ(Add(Root()), ResultOk);
    EXPECT_EQ(CountAllCacheRows(kNumber), once);
    EXPECT_EQ(Registered().at(0).iscached, CacheLoaded);
    // The only medium's tables were emptied whole and their indexes built again.
    EXPECT_EQ(CountCacheIndexes(kNumber, ".sq1"), 3);
    EXPECT_EQ(CountCacheIndexes(kNumber, ".sq2"), 2);
    EXPECT_EQ(CountCacheIndexes(kNumber, ".sq3"), 1);
}

// Two adds of one medium at once (two windows or tools): the medium is registered once and its
// documents are stored once, whichever add registers it.
TEST_F(AddMediumWorkerTest, TwoAddsOfOneMediumAtOnceRegisterItOnce) {
    auto writer = Writer();
    WriteMedium(writer, {1, 0, 1, 100, 2, 200});
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        fs::remove_all("cache");
        fs::create_directory("cache");
        wxArrayString firstMessages, secondMessages;
        int results[2] = {-1, -1};
        {
            std::thread first([&] { results[0] = ZDVStorage::AddMedium(Root(), false, {}, firstMessages); });
            std::thread second([&] { results[1] = ZDVStorage::AddMedium(Root(), false, {}, secondMessages); });
            first.join();
            second.join();
        }
        EXPECT_TRUE(results[0] == ResultOk || results[1] == ResultOk)
            << results[0] << ": " << wxJoin(firstMessages, '|') << "\n" << results[1] << ": " << wxJoin(secondMessages, '|');
        EXPECT_EQ(Registered().size(), 1u);
        EXPECT_EQ(CountAllCacheRows(kNumber), std::vector<int>({2, 2, 0}));
    }
}

TEST_F(AddMediumWorkerTest, AReplacementRewritesTheRowWithItsRowsAndACancelledOneKeepsTheOld) {
    auto first = Writer("first");
    WriteMedium(first, {1, 0, 1, 100, 3, 300});
    ASSERT_EQ(Add(Root("first")), ResultOk);
    const std::vector<int> old = CountAllCacheRows(kNumber);
    ASSERT_EQ(old, std::vector<int>({3, 3, 0}));
    // The same medium read later from another folder: two more reports, closed since.
    auto grown = Writer("grown");
    WriteMedium(grown, {1, 1, 1, 100, 5, 5 * 86400});

    ZDVStorageAddThread cancelled(Root("grown"), true);
    cancelled.SetDayFileHook([&](std::size_t index, std::size_t) {
        if (index == 2) cancelled.RequestStop();
    });
    cancelled.Run();
    EXPECT_EQ(cancelled.Result(), ResultCancelled);
    std::vector<ZDVStorageVolDesc> volumes = Registered();
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_EQ(volumes[0].numto, 3);
    EXPECT_EQ(volumes[0].isclosed, VolumeOpen);
    EXPECT_EQ(volumes[0].path, Root("first"));
    EXPECT_EQ(volumes[0].iscached, CacheLoaded);
    EXPECT_EQ(CountAllCacheRows(kNumber), old);

    EXPECT_EQ(Add(Root("grown"), true), ResultOk);
    volumes = Registered();
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_EQ(volumes[0].numfrom, 1);
    EXPECT_EQ(volumes[0].numto, 5);
    EXPECT_EQ(RegisterDateText(volumes[0].dateto), "2000-01-06");
    EXPECT_EQ(volumes[0].isclosed, VolumeClosed);
    EXPECT_EQ(volumes[0].path, Root("grown"));
    EXPECT_EQ(volumes[0].flags, 12);
    EXPECT_EQ(volumes[0].iscached, CacheLoaded);
    EXPECT_EQ(CountAllCacheRows(kNumber), std::vector<int>({5, 5, 0}));
}

// An add cancelled at each stage of its import: inside the statements that delete the old rows of
// a replacement or build the indexes (the engine interrupts them), or between two day files, it
// keeps the caches and the register row as they were, and leaves no new file; once the commit has
// begun, the medium is loaded and the worker says that the cancel came too late. Medium 1 is added
// into empty caches, or replaces its earlier rows beside a loaded medium 2, whose rows stay, so that
// its old rows are deleted one by one, or replaces them as the only loaded medium, so that its rows
// go into new files.
TEST_F(AddMediumWorkerTest, ACancelAtEveryStageKeepsTheCachesAsTheyWereOrLoadsTheWholeMedium) {
    using Stage = ZDVStorageAddThread::ImportStage;
    enum Before { Empty, OnlyMedium, BesideAnother };
    struct Case {
        const char* name;
        Before before;
        Stage stage;
        int call;  // the hook's call of that stage at which to cancel; 1 is the stage's start
        bool loaded;
    } const cases[] = {
        {"in the deletes", BesideAnother, Stage::Deleting, 2, false},
        {"before the deletes", BesideAnother, Stage::Deleting, 1, false},
        {"between day files", BesideAnother, Stage::Writing, 2, false},
        {"between day files into new files", OnlyMedium, Stage::Writing, 2, false},
        {"after the last day file", BesideAnother, Stage::Indexing, 1, false},
        {"in the index builds", Empty, Stage::Indexing, 2, false},
        {"in the index builds of new files", OnlyMedium, Stage::Indexing, 2, false},
        {"after the commit", BesideAnother, Stage::Committed, 1, true},
        {"after the commit of new files", OnlyMedium, Stage::Committed, 1, true},
        {"after the commit of a fresh add", Empty, Stage::Committed, 1, true},
    };
    ShopMediumOptions options;
    options.uniqueNumber = kNumber;
    options.days = 4;
    options.receiptsPerDay = 40;
    options.closed = true;
    WriteShopMedium(Root("first"), options, *keys_);
    options.days = 6;  // the same medium read later from another folder
    WriteShopMedium(Root("grown"), options, *keys_);
    options.mediumNumber = 2;
    options.firstReport = 101;
    options.closed = false;
    WriteShopMedium(Root("second"), options, *keys_);

    auto start = [&](Before before) {
        fs::remove_all("cache");
        fs::create_directory("cache");
        if (before == Empty) return;
        ASSERT_EQ(Add(Root("first")), ResultOk);
        if (before == BesideAnother) {
            ASSERT_EQ(Add(Root("second")), ResultOk);
        }
    };
    std::vector<int> rowsBefore[3], rowsAfter[3];  // rows of all media, by Before
    for (Before before : {Empty, OnlyMedium, BesideAnother}) {
        start(before);
        rowsBefore[before] = before == Empty ? std::vector<int>({0, 0, 0}) : CountAllCacheRows(kNumber);
        ASSERT_EQ(Add(Root("grown"), before != Empty), ResultOk);
        rowsAfter[before] = CountAllCacheRows(kNumber);
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.before);
        int calls = 0;
        ZDVStorageAddThread::SetStageHook([&](Stage stage, ZDVStorageAddThread& worker) {
            if (stage == c.stage && ++calls == c.call) worker.RequestStop();
        });
        const bool replacement = c.before != Empty;
        ZDVStorageAddThread worker(Root("grown"), replacement);
        ZDVStorageAddThread::SetStageHook(nullptr);
        worker.Run();
        EXPECT_GE(calls, c.call) << "the stage ran long enough to be interrupted";
        const std::vector<ZDVStorageVolDesc> registered = Registered();
        const ZDVStorageVolDesc volume = registered.empty() ? ZDVStorageVolDesc() : registered.front();
        EXPECT_EQ(worker.CancelCameTooLate(), c.loaded);
        if (c.loaded) {
            EXPECT_EQ(worker.Result(), ResultOk);
            EXPECT_EQ(volume.iscached, CacheLoaded);
            EXPECT_EQ(CountAllCacheRows(kNumber), rowsAfter[c.before]);
            EXPECT_EQ(volume.path, Root("grown"));
        } else if (replacement) {
            EXPECT_EQ(worker.Result(), ResultCancelled);
            EXPECT_TRUE(worker.Messages().empty());
            EXPECT_EQ(volume.iscached, CacheLoaded);
            EXPECT_EQ(CountAllCacheRows(kNumber), rowsBefore[c.before]);
            EXPECT_EQ(volume.path, Root("first"));
            for (const std::string& name : CacheFolderFiles()) EXPECT_EQ(name.find(".new"), std::string::npos) << name;
        } else {
            // A fresh add registered nothing and left no cache file.
            EXPECT_EQ(worker.Result(), ResultCancelled);
            EXPECT_TRUE(worker.Messages().empty());
            EXPECT_TRUE(Registered().empty());
            EXPECT_EQ(CacheFolderFiles(), std::vector<std::string>({"registry.sq3"}));
        }
    }
}

// A replacement of the only loaded medium leaves caches that a fresh add of the same medium would
// leave: every page used, the indexes under their names, however often it is repeated. Caches that
// earlier versions wrote with the indexes under the second set of names stay as they are: an add
// beside the medium and a query add no index of their own.
TEST_F(AddMediumWorkerTest, AReplacementLeavesTheCachesAsAFreshAddAndKeepsTheIndexNamesOfOlderCaches) {
    ShopMediumOptions options = SmallShopMedium();
    WriteShopMedium(Root("first"), options, *keys_);
    options.mediumNumber = 2;
    options.firstReport = 101;
    WriteShopMedium(Root("second"), options, *keys_);
    const char* const extensions[] = {".sq1", ".sq2", ".sq3"};
    const CacheKind kinds[] = {CacheKind::Documents, CacheKind::SaleLines, CacheKind::Reports};
    // Per cache file: its pages, its free pages and its index names.
    auto shape = [](const char* extension) {
        wxSQLite3Database db;
        db.Open(CacheFilePath(kNumber, extension));
        EXPECT_EQ("ok", db.ExecuteQuery("PRAGMA integrity_check;").GetString(0)) << extension;
        return std::to_string(db.ExecuteScalar("PRAGMA page_count;")) + " pages, " +
               std::to_string(db.ExecuteScalar("PRAGMA freelist_count;")) + " free, " +
               std::string(db.ExecuteQuery("SELECT group_concat(name) FROM (SELECT name FROM sqlite_master WHERE "
                                           "type='index' AND tbl_name='cache' AND sql IS NOT NULL ORDER BY name);")
                               .GetString(0)
                               .utf8_str());
    };
    ASSERT_EQ(Add(Root("first")), ResultOk);
    const std::vector<int> rows = CountAllCacheRows(kNumber);
    std::vector<std::string> fresh;
    for (const char* extension : extensions) fresh.push_back(shape(extension));

    for (int replacement = 1; replacement <= 3; ++replacement) {
        SCOPED_TRACE(replacement);
        ASSERT_EQ(Add(Root("first"), true), ResultOk);
        EXPECT_EQ(CountAllCacheRows(kNumber), rows);
        for (size_t i = 0; i < std::size(extensions); ++i) EXPECT_EQ(shape(extensions[i]), fresh[i]) << extensions[i];
    }

    // The indexes of an earlier version's replacement.
    for (size_t i = 0; i < std::size(extensions); ++i) {
        wxSQLite3Database db;
        db.Open(CacheFilePath(kNumber, extensions[i]));
        for (const char* index : {"cache_by_date", "cache_by_medium", "cache_by_type", "cache_by_goods_lines",
                                         "cache_by_rate_goods"}) {
            db.ExecuteUpdate((std::string("DROP INDEX IF EXISTS ") + index + ";").c_str());
        }
        for (const std::string& sql : CacheIndexStatements("main", kinds[i], IndexNames::Second)) {
            db.ExecuteUpdate(sql.c_str());
        }
    }
    std::vector<std::string> second;
    for (const char* extension : extensions) {
        const std::string names = shape(extension);
        second.push_back(names.substr(names.find("free, ")));
    }
    ASSERT_EQ(second[2], "free, cache_by_date_2");
    ASSERT_EQ(Add(Root("second")), ResultOk);
    std::vector<ZDVStorageDocDesc> documents;
    int count = 0;
    ASSERT_EQ(ZDVStorage::GetDocumentList(kNumber, wxDateTime(), wxDateTime(), false, -1, -1, false, documents, count),
              ResultOk);
    EXPECT_GT(CountCacheRows(kNumber, ".sq1"), rows[0]);
    EXPECT_EQ(static_cast<int>(documents.size()), CountCacheRows(kNumber, ".sq1"));
    for (size_t i = 0; i < std::size(extensions); ++i) {
        const std::string names = shape(extensions[i]);
        EXPECT_EQ(names.substr(names.find("free, ")), second[i]) << extensions[i];
    }
}

// An exception inside the import (memory gone, say) ends the add as a failure that says so, with
// everything rolled back, instead of leaving the worker marked running for ever.
TEST_F(AddMediumWorkerTest, AnExceptionInsideTheImportEndsTheAddAsAFailureThatKeepsNothing) {
    ShopMediumOptions options;
    options.uniqueNumber = kNumber;
    options.days = 4;
    WriteShopMedium(Root("first"), options, *keys_);
    ZDVStorageAddThread worker(Root("first"));
    // Before the second day file, the first one's rows written in the add's transaction.
    worker.SetDayFileHook([](std::size_t index, std::size_t) {
        if (index == 1) throw std::bad_alloc();
    });
    worker.Run();
    EXPECT_EQ(worker.Result(), ResultQueryError);
    ASSERT_EQ(worker.Messages().size(), 1u);
    EXPECT_TRUE(worker.Messages()[0].StartsWith(wxString::FromUTF8("Operacja przerwana wyjątkiem: ")))
        << worker.Messages()[0];
    EXPECT_TRUE(Registered().empty());
    EXPECT_EQ(CacheFolderFiles(), std::vector<std::string>({"registry.sq3"}));
}

TEST_F(AddMediumWorkerTest, AnUnreadableRegisterEndsTheAddBeforeTheImport) {
    auto writer = Writer();
    WriteMedium(writer, {1, 0, 1, 100, 3, 200});
    {
        std::ofstream registry("cache/registry.sq3", std::ios::binary);
        registry << std::string(4096, 'x');  // not a database
    }
    EXPECT_EQ(Add(Root()), ResultDatabaseOpenError);
    EXPECT_EQ(Messages(),
              std::vector<wxString>({wxString::FromUTF8("Błąd kwerendy sprawdzającej istnienie voluminu. Kod 1002")}));
    EXPECT_FALSE(fs::exists("cache/" + kNumber + ".sq1"));
}

TEST_F(AddMediumWorkerTest, TheClosingSignatureIsCheckedOnlyWhenClosedAndPresent) {
    // A closed medium without "end.sig" is taken without a closing signature; an open medium's
    // "end.sig", even one that does not verify, is not looked at.
    struct Case {
        const char* name;
        uint8_t state;
        bool endSignature;
    } const cases[] = {{"closed", VolumeClosed, false}, {"emergency", VolumeClosedEmergency, false},
                       {"open", VolumeOpen, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all("cache");
        fs::create_directory("cache");
        auto writer = Writer(c.name);
        WriteMedium(writer, {1, c.state, 1, 100, 2, 200});
        if (c.endSignature) writer.WriteRawFile(kNumber + "/end.sig", std::string(64, '\0'));
        EXPECT_EQ(Add(Root(c.name)), ResultOk);
        EXPECT_TRUE(Messages().empty());
        const std::vector<ZDVStorageVolDesc> volumes = Registered();
        ASSERT_EQ(volumes.size(), 1u);
        EXPECT_EQ(volumes[0].isclosed, c.state);
        EXPECT_EQ(volumes[0].iscached, CacheLoaded);
    }
}

}  // namespace
