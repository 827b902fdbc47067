// A process killed at any moment of adding a medium: the add runs once in a child process whose
// SQLite file-system layer counts every write, truncation, sync and deletion and keeps, before the
// n-th, what a kill there would leave, for every n until the add completes. Whatever stage the commit had reached, the caches must
// hold either all of the medium, registered as loaded, or none of it; and adding it again (tried
// after every fourth step) must store its documents exactly once.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/wxsqlite3.h>

#include "cache_probe.h"
#include "killing_vfs.h"
#include "medium/storage.h"
#include "medium/storage_add_thread.h"
#include "support/imported_medium.h"
#include "support/shop_medium.h"
#include "support/signed_medium_test.h"

namespace fs = std::filesystem;

namespace {

const std::string kNumber = "ABC123456";

class ImportKillTest : public SignedMediumTest<22> {
protected:
    // Adds the medium (replacing it with replace) in a child process whose disk fails at step with
    // install; the child's exit status: 0 when the add succeeded, 1 when it failed with an error and
    // its message, 2 otherwise.
    static int AddOnAFailingDisk(const wxString& root, bool replace, void (*install)(long), long step) {
        return RunInChild(install, step, [&] {
            wxArrayString messages;
            const int result = ZDVStorage::AddMedium(root, replace, {}, messages);
            return result == ResultOk ? 0 : IsError(result) && !messages.empty() ? 1 : 2;
        });
    }

    // Every database file of the cache folder passes the engine's integrity check (new files that
    // an add did not swap in are not used, and go at the next start).
    static void ExpectCacheFilesWhole() {
        for (const std::string& name : CacheFolderNames()) {
            if (name.find("-journal") != std::string::npos || name.find("-mj") != std::string::npos ||
                IsNewFile(name)) {
                continue;
            }
            wxSQLite3Database db;
            db.Open(wxString::FromUTF8("cache/" + name));
            EXPECT_EQ(db.ExecuteQuery("PRAGMA integrity_check;").GetString(0), "ok") << name;
        }
    }

    // What the program's start leaves: no journal or super-journal beside the caches, and no new
    // file that an add wrote to take the place of one.
    static void StartAndExpectNoJournal() {
        ZDVStorage::RemoveLeftOverFiles();
        for (const std::string& name : CacheFolderNames()) {
            EXPECT_EQ(name.find("-journal"), std::string::npos) << name;
            EXPECT_EQ(name.find("-mj"), std::string::npos) << name;
            EXPECT_FALSE(IsNewFile(name)) << name;
        }
    }

    static bool IsNewFile(const std::string& name) {
        return name.size() > 4 && name.compare(name.size() - 4, 4, ".new") == 0;
    }

    // The names of the files in the cache folder, sorted.
    static std::vector<std::string> CacheFolderNames() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator("cache")) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // A small medium as read on its first day (old) and as read a day later (grown).
    void WriteReadOnTwoDays(const wxString& old, const wxString& grown) const {
        ShopMediumOptions options;
        options.days = 1;
        options.receiptsPerDay = 2;
        options.logo = false;
        options.uniqueNumber = kNumber;
        WriteShopMedium(old, options, *keys_);
        options.days = 2;
        WriteShopMedium(grown, options, *keys_);
    }

    static wxString PathOf(int volumeid) { return ZDVStorage::GetVolumePath(kNumber, volumeid); }

    static int CacheStateOf(int volumeid) {
        std::vector<ZDVStorageVolDesc> volumes;
        EXPECT_EQ(ZDVStorage::EnumVolumes(kNumber, volumes, volumeid), ResultOk);
        return volumes.empty() ? -1 : volumes.front().iscached;
    }

    // The rows of medium volumeid in the documents, sale-lines and reports caches.
    static std::vector<int> RowsOf(int volumeid) {
        return {CountMediumRows(kNumber, ".sq1", volumeid), CountMediumRows(kNumber, ".sq2", volumeid),
                CountMediumRows(kNumber, ".sq3", volumeid)};
    }

    // An empty cache folder, or for a replacement one holding the medium in `old` as medium 1; in
    // oldRows the rows of medium 1 then.
    static void StartFrom(bool replace, const wxString& old, std::vector<int>& oldRows) {
        fs::remove_all("cache");
        fs::create_directory("cache");
        if (replace) {
            ASSERT_EQ(ImportMedium(old), ResultOk);
        }
        oldRows = replace ? RowsOf(1) : std::vector<int>{0, 0, 0};
    }
};

TEST_F(ImportKillTest, AKillAtAnyStepLeavesTheMediumWholeOrAbsentAndAddingAgainStoresItOnce) {
    ShopMediumOptions options;
    options.days = 1;
    options.receiptsPerDay = 2;
    options.invoicesPerDay = 1;
    options.logo = false;
    options.uniqueNumber = kNumber;
    const wxString earlier = Folder() + "/earlier", medium = Folder() + "/medium";
    WriteShopMedium(earlier, options, *keys_);
    options.mediumNumber = 2;
    options.firstReport = 3;
    WriteShopMedium(medium, options, *keys_);

    // The installation before: the earlier medium loaded.
    ASSERT_EQ(ImportMedium(earlier), ResultOk);
    const std::vector<int> earlierRows = RowsOf(1);
    // What a kill at each step leaves, and the medium's rows when it is added undisturbed.
    const long steps = RecordKillStates("cache", "kill-states", [&medium] { return ImportMedium(medium); });
    const std::vector<int> wholeRows = RowsOf(2);
    ASSERT_GT(wholeRows[0], 0);

    for (long step = 1; step <= steps; ++step) {
        RestoreKillState("cache", "kill-states", step);
        SCOPED_TRACE("killed at step " + std::to_string(step));
        StartAndExpectNoJournal();
        const int state = CacheStateOf(2);
        if (state == CacheLoaded) {
            EXPECT_EQ(RowsOf(2), wholeRows);
        } else {
            EXPECT_TRUE(state == -1 || state == CacheNotLoaded) << state;
            EXPECT_EQ(RowsOf(2), std::vector<int>({0, 0, 0}));
        }
        EXPECT_EQ(RowsOf(1), earlierRows);
        if (step % 4 != 0) continue;  // adding again at a sample of the steps keeps the test short
        ASSERT_EQ(ImportMedium(medium), ResultOk);
        EXPECT_EQ(CacheStateOf(2), CacheLoaded);
        EXPECT_EQ(RowsOf(2), wholeRows);
        EXPECT_EQ(RowsOf(1), earlierRows);
    }
    EXPECT_GT(steps, 10) << "too few steps to reach the commit";
}

// A process killed at any step of replacing the only medium, or of adding the first one, whose rows
// go into new files that take the place of the caches once committed: after the next start the
// caches hold the old medium (or none) or the new one, whole, as the register says, and no journal
// and no new file is left beside them.
TEST_F(ImportKillTest, AfterAKillAtAnyStepOfAReplacementTheNextStartLeavesNoJournal) {
    const wxString old = Folder() + "/old", grown = Folder() + "/grown";
    WriteReadOnTwoDays(old, grown);
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "a replacement" : "a first add");
        std::vector<int> oldRows;
        ASSERT_NO_FATAL_FAILURE(StartFrom(replace, old, oldRows));
        const long steps = RecordKillStates("cache", "kill-states", [&grown, replace] {
            wxArrayString messages;
            return ZDVStorage::AddMedium(grown, replace, {}, messages);
        });
        const std::vector<int> newRows = RowsOf(1);
        ASSERT_NE(newRows, oldRows);

        int before = 0, after = 0;
        for (long step = 1; step <= steps; ++step) {
            RestoreKillState("cache", "kill-states", step);
            SCOPED_TRACE("killed at step " + std::to_string(step));
            StartAndExpectNoJournal();
            if (CacheStateOf(1) == -1) {
                EXPECT_FALSE(replace);
                for (const std::string& name : CacheFolderNames()) EXPECT_NE(name.rfind(kNumber, 0), 0u) << name;
                ++before;
                continue;
            }
            EXPECT_EQ(CacheStateOf(1), CacheLoaded);
            const bool added = PathOf(1) == grown;
            EXPECT_EQ(RowsOf(1), added ? newRows : oldRows);
            ++(added ? after : before);
            ExpectCacheFilesWhole();
        }
        EXPECT_GT(before, 10) << "too few steps to reach the commit";
        EXPECT_GT(after, 3) << "too few steps after the commit";
    }
}

// A disk that fills up from any step on, or one step that fails with an I/O error, while a first
// medium is added or a loaded one replaced: the add either completes, or fails with an error and its
// message and leaves the state before it - the old medium with its rows, register row and state, or
// no medium and no file of the cash register at all - with every file whole.
TEST_F(ImportKillTest, AFullOrFailingDiskAtAnyStepOfAnAddOrAReplacementLeavesTheStateBefore) {
    const wxString old = Folder() + "/old", grown = Folder() + "/grown";
    WriteReadOnTwoDays(old, grown);
    const struct {
        const char* name;
        void (*install)(long);
        int completionsToEnd;  // a single failing step may be one the engine gets over
    } faults[] = {{"disk full from step", InstallFullDiskVfs, 1}, {"I/O error at step", InstallFailingStepVfs, 3}};

    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "a replacement" : "a first add");
        std::vector<int> oldRows;
        ASSERT_NO_FATAL_FAILURE(StartFrom(replace, old, oldRows));
        fs::remove_all("cache-before");
        fs::copy("cache", "cache-before", fs::copy_options::recursive);
        for (const auto& fault : faults) {
            SCOPED_TRACE(fault.name);
            int completions = 0;
            long step = 1;
            for (; step < 2000 && completions < fault.completionsToEnd; ++step) {
                fs::remove_all("cache");
                fs::copy("cache-before", "cache", fs::copy_options::recursive);
                const int status = AddOnAFailingDisk(grown, replace, fault.install, step);
                SCOPED_TRACE(std::to_string(step));
                ExpectCacheFilesWhole();
                completions = status == 0 ? completions + 1 : 0;
                if (status == 0) {
                    EXPECT_EQ(CacheStateOf(1), CacheLoaded);
                    EXPECT_EQ(PathOf(1), grown);
                    EXPECT_GT(RowsOf(1)[0], oldRows[0]);
                    continue;
                }
                EXPECT_EQ(status, 1);
                if (replace) {
                    EXPECT_EQ(CacheStateOf(1), CacheLoaded);
                    EXPECT_EQ(PathOf(1), old);
                    EXPECT_EQ(RowsOf(1), oldRows);
                } else {
                    EXPECT_EQ(CacheStateOf(1), -1);
                    // Files the failed add could not remove itself (the layer here fails even the
                    // writes of its rollback) go at the next start.
                    ZDVStorage::RemoveLeftOverFiles();
                    for (const std::string& name : CacheFolderNames()) {
                        EXPECT_NE(name.rfind(kNumber, 0), 0u) << name;
                    }
                }
            }
            EXPECT_LT(step, 2000) << "the add never completed";
            EXPECT_GT(step, 5) << "too few steps to reach the commit";
        }
    }
}

// The sync of the cache folder that follows the engine's commit point (the removal of the
// super-journal) fails: the add is committed, and is told as done, with a warning about the disk -
// an add and a replacement beside another medium alike (where the caches are written in place).
TEST_F(ImportKillTest, AFailedFolderSyncAfterTheCommitPointReportsTheMediumAsAdded) {
    ShopMediumOptions options;
    options.days = 1;
    options.receiptsPerDay = 2;
    options.logo = false;
    options.uniqueNumber = kNumber;
    const wxString earlier = Folder() + "/earlier", old = Folder() + "/old", grown = Folder() + "/grown";
    WriteShopMedium(earlier, options, *keys_);
    options.mediumNumber = 2;
    options.firstReport = 2;
    WriteShopMedium(old, options, *keys_);
    options.days = 2;
    WriteShopMedium(grown, options, *keys_);

    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "a replacement" : "an add");
        fs::remove_all("cache");
        fs::create_directory("cache");
        ASSERT_EQ(ImportMedium(earlier), ResultOk);
        if (replace) {
            ASSERT_EQ(ImportMedium(old), ResultOk);
        }
        const int status = RunInChild([](long) { InstallFailingFolderSyncVfs("-mj"); }, 0, [&] {
            wxArrayString messages;
            const int result = ZDVStorage::AddMedium(grown, replace, {}, messages);
            for (const wxString& message : messages) std::fprintf(stderr, "%s\n", message.utf8_str().data());
            const bool warned = messages.size() == 1 && messages[0].Contains(wxString::FromUTF8("dysk"));
            return result == ResultOk && warned ? 0 : 1;
        });
        EXPECT_EQ(status, 0);
        EXPECT_EQ(CacheStateOf(2), CacheLoaded);
        EXPECT_EQ(PathOf(2), grown);
        EXPECT_GT(RowsOf(2)[0], 0);
        ExpectCacheFilesWhole();
    }
}

// A cancel rolls the add back, and the rollback syncs each cache file it restored: that sync writes
// out whatever the add wrote and the system still holds, a year's rows and indexes if nothing was
// synced before. So an add that writes the caches in place (beside another medium's rows) syncs
// them as it writes them: at every point where a cancel is seen (the stage hook's calls), of an add
// and of a replacement, little of it is unsynced. A sync that fails ends the add with its message
// and leaves the state before it: the system may report a lost write once only, so that the
// commit's own sync could succeed after it.
TEST_F(ImportKillTest, TheAddSyncsTheCachesAsItWritesThemAndAFailedSyncEndsIt) {
    using Stage = ZDVStorageAddThread::ImportStage;
    constexpr int kPages = 16;
    ShopMediumOptions options;
    options.days = 1;
    options.receiptsPerDay = 2;
    options.uniqueNumber = kNumber;
    WriteShopMedium(Folder() + "/earlier", options, *keys_);
    options.days = 15;  // rows well beyond what the engine keeps in memory
    options.receiptsPerDay = 300;
    options.mediumNumber = 2;
    options.firstReport = 2;
    const wxString root = Folder() + "/medium";
    WriteShopMedium(root, options, *keys_);

    // Adds the medium in a child process with the layer that install sets up; 0 when expected
    // holds of the result, the messages and the most unsynced bytes at a call of the stage hook.
    using Expected = std::function<bool(int result, const wxArrayString& messages, long long unsynced)>;
    const auto addInChild = [&root](bool replace, void (*install)(), const Expected& expected) {
        return RunInChild([install](long) { install(); }, 0, [&] {
            ZDVStorageAddThread::SetPagesBetweenSyncs(kPages);
            long long largest = 0;
            ZDVStorageAddThread::SetStageHook([&largest](Stage, ZDVStorageAddThread&) {
                largest = std::max(largest, LargestUnsyncedDatabaseWrites());
            });
            wxArrayString messages;
            const int result = ZDVStorage::AddMedium(root, replace, {}, messages);
            for (const wxString& message : messages) std::fprintf(stderr, "%s\n", message.utf8_str().data());
            std::fprintf(stderr, "result %d, largest unsynced: %lld bytes\n", result, largest);
            return expected(result, messages, largest) ? 0 : 1;
        });
    };
    const Expected whole = [](int result, const wxArrayString&, long long unsynced) {
        // The pages due for a sync, and those that a few thousand steps of the engine write
        // (without the syncs: 2.6 MB).
        return result == ResultOk && unsynced <= 4 * kPages * 4096;
    };
    const Expected failedSync = [](int result, const wxArrayString& messages, long long) {
        return result == ResultQueryError && messages.size() == 1 &&
               messages[0].StartsWith(wxString::FromUTF8("Błąd zapisu pliku ")) && messages[0].Contains(".sq");
    };
    const auto firstSyncFails = [] { InstallFailingFirstDatabaseSyncVfs(); };
    const auto nothingFails = [] { InstallKillingVfs(0); };

    ASSERT_EQ(ImportMedium(Folder() + "/earlier"), ResultOk);
    const std::vector<int> earlierRows = RowsOf(1);
    EXPECT_EQ(addInChild(false, firstSyncFails, failedSync), 0);
    EXPECT_EQ(CacheStateOf(2), -1);
    EXPECT_EQ(RowsOf(2), std::vector<int>({0, 0, 0}));
    EXPECT_EQ(addInChild(false, nothingFails, whole), 0);
    ASSERT_EQ(CacheStateOf(2), CacheLoaded);
    const std::vector<int> rows = RowsOf(2);

    EXPECT_EQ(addInChild(true, firstSyncFails, failedSync), 0);
    EXPECT_EQ(CacheStateOf(2), CacheLoaded);
    EXPECT_EQ(RowsOf(2), rows);
    ExpectCacheFilesWhole();
    EXPECT_EQ(addInChild(true, nothingFails, whole), 0);
    EXPECT_EQ(RowsOf(2), rows);
    EXPECT_EQ(RowsOf(1), earlierRows);
}

}  // namespace
