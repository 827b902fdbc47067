// A process killed at any moment of deleting media: the delete runs once in a child process whose
// SQLite file-system layer counts every write, truncation, sync and removal of a file - the delete's
// own removals of cache files included - and keeps, before the n-th, what a kill there would leave,
// for every n until the delete completes. Whatever the moment, the register and the caches must hold the state before
// the delete or the state after it: no medium registered as loaded without all its rows, every
// database file whole, and deleting again (and, at a sample of the moments, adding the medium
// again) works.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/wxsqlite3.h>

#include "killing_vfs.h"
#include "medium/storage.h"
#include "medium/storage_database.h"
#include "medium/storage_warning.h"
#include "support/imported_medium.h"
#include "support/shop_medium.h"
#include "support/signed_medium_test.h"

namespace fs = std::filesystem;

namespace {

const std::string kNumber = "ABC123456";

class NoWarnings : public StorageWarningSink {
public:
    void ShowWarning(const wxString& text) override { ADD_FAILURE() << text; }
};

// The rows of medium volumeid in the documents, sale-lines and reports caches; a missing file
// holds none (and is not created by looking).
std::vector<int> RowsOf(int volumeid) {
    std::vector<int> rows;
    for (const char* extension : {".sq1", ".sq2", ".sq3"}) {
        const wxString path = CacheFilePath(kNumber, extension);
        if (!fs::exists(std::string(path.utf8_str()))) {
            rows.push_back(0);
            continue;
        }
        wxSQLite3Database db;
        db.Open(path);
        wxSQLite3Statement count = db.PrepareStatement("SELECT count(*) FROM cache WHERE volumeid=?;");
        count.Bind(1, volumeid);
        rows.push_back(count.ExecuteScalar());
    }
    return rows;
}

// Cache state by medium number of every registered medium of kNumber.
std::map<int, int> Registered() {
    std::vector<ZDVStorageVolDesc> volumes;
    EXPECT_EQ(ZDVStorage::EnumVolumes(kNumber, volumes, -1), ResultOk);
    std::map<int, int> states;
    for (const ZDVStorageVolDesc& volume : volumes) states[volume.volumeid] = volume.iscached;
    return states;
}

// Every database file of the cache folder passes the engine's integrity check (opening it first
// plays back what a killed process left in its journal).
void ExpectFilesWhole() {
    for (const auto& entry : fs::directory_iterator("cache")) {
        const std::string name = entry.path().filename().string();
        if (name.find("-journal") != std::string::npos || name.find("-mj") != std::string::npos) continue;
        wxSQLite3Database db;
        db.Open(wxString::FromUTF8(entry.path().string()));
        EXPECT_EQ(db.ExecuteQuery("PRAGMA integrity_check;").GetString(0), "ok") << name;
    }
}

// The files of the cash register in the cache folder (its caches and their journals) and the
// super-journals there.
std::vector<std::string> FilesOfTheCashRegister() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("cache")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kNumber, 0) == 0 || name.find("-mj") != std::string::npos) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The rows the list queries give for the cash register: its documents, daily reports, goods, and
// the sale lines of `goods`.
size_t Listed(const std::vector<ZDVStoragePairDesc>& goods) {
    const wxDateTime none;
    std::vector<ZDVStorageDocDesc> documents;
    std::vector<ZDVStoragePairDesc> pairs;
    std::vector<ZDVStorageItemDesc> lines;
    int count = 0;
    EXPECT_EQ(ZDVStorage::GetDocumentList(kNumber, none, none, false, -1, -1, false, documents, count), ResultOk);
    EXPECT_EQ(ZDVStorage::GetDocumentReportsList(kNumber, none, none, false, 0, 0, false, -1, -1, false, documents,
                                                 count),
              ResultOk);
    EXPECT_EQ(ZDVStorage::GetPairList(kNumber, none, none, "%", 0, 1, true, pairs, false), ResultOk);
    for (const ZDVStoragePairDesc& pair : goods) {
        EXPECT_EQ(ZDVStorage::GetItemsList(kNumber, none, none, pair.towar, pair.stawka, true, lines, false), ResultOk);
    }
    return documents.size() + pairs.size() + lines.size();
}

// The media added before, the delete, and which of the media it deletes (-1: the cash register).
struct DeleteCase {
    const char* name;
    std::vector<int> added;  // media numbers added in this order (medium 2 registers 1 from its history)
    int deleted;
    bool filesGo;  // no medium stays registered: the cache files are removed
    // The rows that stay are copied into new cache files, which take the old ones' place after the
    // commit: a kill between the two leaves the swap to the next start.
    bool copies;
};

const DeleteCase kDeleteCases[] = {
    {"a medium beside another loaded one", {1, 2}, 1, false, false},
    {"a medium holding most rows beside another loaded one", {2, 3}, 3, false, true},
    {"the only loaded medium, its history medium registered", {2}, 2, false, false},
    {"the only medium", {1}, 1, true, false},
    {"a whole cash register", {1, 2}, -1, true, false},
};

class DeleteKillTest : public SignedMediumTest<24> {
protected:
    wxString WriteMedium(const char* name, int mediumNumber, int days = 2) {
        ShopMediumOptions options;
        options.days = days;
        options.receiptsPerDay = 2;
        options.invoicesPerDay = 1;
        options.logo = false;
        options.uniqueNumber = kNumber;
        options.mediumNumber = mediumNumber;
        options.firstReport = 1 + 10 * (mediumNumber - 1);
        const wxString root = Folder() + "/" + name;
        WriteShopMedium(root, options, *keys_);
        return root;
    }

    void DeleteOnAFailingDisk(void (*install)(long));

    // The installation of case c (its media added from media), kept in "cache-before", and the
    // states and rows before and after an undisturbed delete, in setUp_.
    void SetUpCase(const DeleteCase& c, const wxString (&media)[3]) {
        fs::remove_all("cache");
        fs::create_directory("cache");
        for (int medium : c.added) ASSERT_EQ(ImportMedium(media[medium - 1]), ResultOk);
        setUp_.statesBefore = Registered();
        setUp_.goods.clear();
        ASSERT_EQ(ZDVStorage::GetPairList(kNumber, {}, {}, "%", 0, 1, true, setUp_.goods, false), ResultOk);
        ASSERT_GT(Listed(setUp_.goods), 0u);
        setUp_.rowsBefore.clear();
        for (const auto& [medium, state] : setUp_.statesBefore) setUp_.rowsBefore[medium] = RowsOf(medium);
        setUp_.statesAfter = setUp_.statesBefore;
        if (c.deleted < 0) {
            setUp_.statesAfter.clear();
        } else {
            setUp_.statesAfter.erase(c.deleted);
        }
        fs::remove_all("cache-before");
        fs::copy("cache", "cache-before", fs::copy_options::recursive);
    }
    struct {
        std::map<int, int> statesBefore;                // cache state by medium number
        std::map<int, std::vector<int>> rowsBefore;     // RowsOf by medium number
        std::map<int, int> statesAfter;
        std::vector<ZDVStoragePairDesc> goods;          // every goods name and rate before the delete
    } setUp_;

    static int Delete(const DeleteCase& c, StorageWarningSink& warnings) {
        return c.deleted < 0 ? ZDVStorage::DelCashreg(kNumber, warnings)
                             : ZDVStorage::DelVolume(kNumber, c.deleted, warnings);
    }
};

TEST_F(DeleteKillTest, AKillAtAnyStepLeavesTheStateBeforeOrAfterTheDelete) {
    const wxString media[] = {WriteMedium("first", 1), WriteMedium("second", 2), WriteMedium("third", 3, 4)};
    for (const DeleteCase& c : kDeleteCases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(SetUpCase(c, media));
        const std::map<int, int>& statesBefore = setUp_.statesBefore;
        const std::map<int, std::vector<int>>& rowsBefore = setUp_.rowsBefore;
        const std::map<int, int>& statesAfter = setUp_.statesAfter;
        const auto remove = [&c] {
            CollectedStorageWarnings warnings;
            return Delete(c, warnings);
        };

        const long steps = RecordKillStates("cache", "kill-states", remove);
        EXPECT_EQ(Registered(), statesAfter);
        if (c.filesGo) {
            EXPECT_EQ(FilesOfTheCashRegister(), std::vector<std::string>());
        }
        for (long step = 1; step <= steps; ++step) {
            RestoreKillState("cache", "kill-states", step);
            SCOPED_TRACE("killed at step " + std::to_string(step));
            if (c.copies) ZDVStorage::RemoveLeftOverFiles();
            ExpectFilesWhole();
            const std::map<int, int> states = Registered();
            ASSERT_TRUE(states == statesBefore || states == statesAfter) << "neither before nor after the delete";
            for (const auto& [medium, state] : states) {
                EXPECT_EQ(RowsOf(medium), rowsBefore.at(medium)) << "medium " << medium << " of state " << state;
            }
            // Where files go, a kill between the commit and their removal leaves them behind, holding
            // rows of no registered medium, which nothing lists and deleting again removes.
            if (states == statesAfter && !c.filesGo) {
                EXPECT_EQ(RowsOf(c.deleted), std::vector<int>({0, 0, 0}));
            }
            if (states == statesAfter && c.filesGo) {
                EXPECT_EQ(Listed(setUp_.goods), 0u);
            }

            // Deleting again completes the delete; where it was complete, it says that nothing is left
            // to delete and removes files left behind.
            ASSERT_EQ(remove(), states == statesAfter ? ResultNotRegistered : ResultOk);
            EXPECT_EQ(Registered(), statesAfter);
            if (c.filesGo) {
                EXPECT_EQ(FilesOfTheCashRegister(), std::vector<std::string>());
            }
            if (step % 4 != 0) continue;  // adding again at a sample of the steps keeps the test short
            const int again = c.deleted < 0 ? c.added.back() : c.deleted;
            ASSERT_EQ(ImportMedium(media[again - 1]), ResultOk);
            EXPECT_EQ(Registered().at(again), CacheLoaded);
            EXPECT_EQ(RowsOf(again), rowsBefore.at(again));
        }
        EXPECT_GT(steps, 3) << "too few steps to reach the commit";
    }
}

}  // namespace

namespace {

// An add killed at any step, its commit over four files included, followed at once by deleting the
// cash register: no cache file, journal or super-journal of it is left behind.
TEST_F(DeleteKillTest, DeletingAfterAKilledAddLeavesNoFileOrJournalBehind) {
    const wxString first = WriteMedium("first", 1), second = WriteMedium("second", 2);
    ASSERT_EQ(ImportMedium(first), ResultOk);
    const long steps = RecordKillStates("cache", "kill-states", [&second] { return ImportMedium(second); });
    for (long step = 1; step <= steps; ++step) {
        RestoreKillState("cache", "kill-states", step);
        SCOPED_TRACE("killed at step " + std::to_string(step));
        NoWarnings warnings;
        EXPECT_EQ(ZDVStorage::DelCashreg(kNumber, warnings), ResultOk);
        EXPECT_EQ(FilesOfTheCashRegister(), std::vector<std::string>());
        EXPECT_TRUE(Registered().empty());
    }
    EXPECT_GT(steps, 3) << "too few steps to reach the commit";
}

}  // namespace

namespace {

// What a delete in a child process came to: its result and its messages.
struct ChildDelete {
    int status;                     // the child's exit status: 0, or the error result less 1000; -1 killed
    std::vector<wxString> messages;
};

// Runs the deletes in child processes whose disk fails (install(step)) at each step in turn,
// until the delete completes: the delete either completes, or changes nothing and says so, or -
// only where the rows of the medium really are partly gone - marks it partial and says that; every
// file stays whole, and deleting again completes the delete.
void DeleteKillTest::DeleteOnAFailingDisk(void (*install)(long)) {
    const wxString media[] = {WriteMedium("first", 1), WriteMedium("second", 2), WriteMedium("third", 3, 4)};
    const wxString unchanged = wxString::FromUTF8("Stan bazy danych pozostał niezmieniony.");
    for (const DeleteCase& c : kDeleteCases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(SetUpCase(c, media));
        const std::map<int, int>& statesBefore = setUp_.statesBefore;
        const std::map<int, std::vector<int>>& rowsBefore = setUp_.rowsBefore;
        const std::map<int, int>& statesAfter = setUp_.statesAfter;
        const auto remove = [&c](StorageWarningSink& warnings) { return Delete(c, warnings); };
        const auto removeInChild = [&](void (*install)(long), long step) {
            const int status = RunInChild(install, step, [&] {
                CollectedStorageWarnings warnings;
                const int result = remove(warnings);
                wxFFile file("messages.txt", "w");
                for (const wxString& text : warnings.texts) file.Write(text + "\n", wxConvUTF8);
                return result == ResultOk ? 0 : result - 1000;
            });
            ChildDelete outcome{status, {}};
            wxString text;
            wxFFile("messages.txt", "r").ReadAll(&text, wxConvUTF8);
            for (const wxString& line : wxSplit(text, '\n')) {
                if (!line.empty()) outcome.messages.push_back(line);
            }
            return outcome;
        };

        {
            SCOPED_TRACE(install == InstallFullDiskVfs ? "disk full from step" : "I/O error at step");
            int failures = 0;
            // A single failing step may be one the engine gets over: the delete completes then, and
            // only a run of completed deletes shows that the steps are past the delete's last one.
            const int completionsToEnd = install == InstallFullDiskVfs ? 1 : 3;
            int completions = 0;
            for (long step = 1; step < 2000; ++step) {
                fs::remove_all("cache");
                fs::copy("cache-before", "cache", fs::copy_options::recursive);
                const ChildDelete outcome = removeInChild(install, step);
                SCOPED_TRACE(std::to_string(step));
                ASSERT_NE(outcome.status, -1) << "the delete crashed";
                ExpectFilesWhole();
                const std::map<int, int> states = Registered();
                if (outcome.status == 0) {
                    EXPECT_EQ(states, statesAfter);
                    EXPECT_TRUE(outcome.messages.empty());
                    if (c.filesGo) {
                        EXPECT_EQ(FilesOfTheCashRegister(), std::vector<std::string>());
                    }
                } else if (outcome.status == ResultDatabaseOpenError - 1000) {
                    ++failures;
                    EXPECT_EQ(states, statesBefore) << "a failed delete changed the register";
                    for (const auto& [medium, state] : states) EXPECT_EQ(RowsOf(medium), rowsBefore.at(medium));
                    ASSERT_EQ(outcome.messages.size(), 1u);
                    EXPECT_TRUE(outcome.messages[0].Contains(unchanged)) << outcome.messages[0];
                } else {
                    ++failures;
                    ASSERT_EQ(outcome.status, ResultCacheNotCleared - 1000);
                    ASSERT_EQ(outcome.messages.size(), 1u);
                    if (states == statesAfter && c.copies) {
                        // The swap of the copies failed after the commit: the next start completes it.
                        EXPECT_TRUE(outcome.messages[0].StartsWith(wxString::FromUTF8("Nośnik został usunięty")));
                    } else if (states == statesAfter) {
                        EXPECT_TRUE(c.filesGo);
                        EXPECT_TRUE(outcome.messages[0].StartsWith(wxString::FromUTF8("Dane kasy zostały usunięte")));
                    } else {
                        // Partial: the medium stays, marked so, and some of its rows are really gone.
                        ASSERT_GE(c.deleted, 0);
                        EXPECT_EQ(states.at(c.deleted), CachePartial);
                        EXPECT_NE(RowsOf(c.deleted), rowsBefore.at(c.deleted));
                        EXPECT_TRUE(outcome.messages[0].Contains(wxString::FromUTF8("'DANE CZĘŚCIOWE'"))) << outcome.messages[0];
                    }
                }
                // Deleting again completes the delete.
                CollectedStorageWarnings warnings;
                ASSERT_EQ(remove(warnings), states == statesAfter ? ResultNotRegistered : ResultOk);
                if (c.filesGo) {
                    EXPECT_EQ(FilesOfTheCashRegister(), std::vector<std::string>());
                }
                EXPECT_EQ(Registered(), statesAfter);
                completions = outcome.status == 0 ? completions + 1 : 0;
                if (completions == completionsToEnd) break;
            }
            EXPECT_GT(failures, 0) << "no fault reached the delete";
        }
    }
}

TEST_F(DeleteKillTest, ADiskFullFromAnyStepLeavesTheStateBeforeAndTheMessageTellsTheTruth) {
    DeleteOnAFailingDisk(InstallFullDiskVfs);
}

TEST_F(DeleteKillTest, AnIOErrorAtAnyStepLeavesTheStateBeforeAndTheMessageTellsTheTruth) {
    DeleteOnAFailingDisk(InstallFailingStepVfs);
}

// The cache files go, but the sync of their folder fails afterwards: the delete says it is done, as
// the files are gone, rather than that some could not be removed.
TEST_F(DeleteKillTest, AFailedFolderSyncAfterTheFilesWentIsNoFileLeftBehind) {
    const wxString media[] = {WriteMedium("first", 1), WriteMedium("second", 2), WriteMedium("third", 3, 4)};
    for (const DeleteCase& c : kDeleteCases) {
        if (!c.filesGo) continue;
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(SetUpCase(c, media));
        const int status = RunInChild([](long) { InstallFailingFolderSyncVfs(kNumber + ".sq"); }, 0, [&c] {
            CollectedStorageWarnings warnings;
            const int result = Delete(c, warnings);
            for (const wxString& text : warnings.texts) std::fprintf(stderr, "%s\n", text.utf8_str().data());
            return result == ResultOk && warnings.texts.empty() ? 0 : 1;
        });
        EXPECT_EQ(status, 0);
        EXPECT_EQ(Registered(), setUp_.statesAfter);
        EXPECT_EQ(FilesOfTheCashRegister(), std::vector<std::string>());
    }
}

}  // namespace
