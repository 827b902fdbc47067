// Adds and deletes of two processes at once (two windows, or a window and a tool): an add runs in a
// child process that its stage hook holds at a chosen moment until the test lets it go, while this
// process deletes or adds. The second one waits for the first - longer than the engine's busy
// time-out where the test holds the first that long - and afterwards every medium registered as
// loaded has all its rows in cache files that exist.

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <wx/wxsqlite3.h>

#include "cache_probe.h"
#include "medium/storage.h"
#include "medium/storage_add_thread.h"
#include "medium/storage_database.h"
#include "medium/storage_warning.h"
#include "utils/joining_thread.h"
#include "support/shop_medium.h"
#include "support/signed_medium_test.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
using Stage = ZDVStorageAddThread::ImportStage;

const std::string kNumber = "ABC123456";
constexpr auto kGenerous = std::chrono::minutes(2);

class NoWarnings : public StorageWarningSink {
public:
    void ShowWarning(const wxString& text) override { ADD_FAILURE() << text; }
};

// Runs `add` (an add through the worker) in a child process whose import stops at the first moment
// of `stage` and waits there until Release. Finish gives the child's exit status: 0 when the add
// succeeded.
class HeldAdd {
public:
    HeldAdd(Stage stage, const std::function<int()>& add) {
        if (pipe(m_toParent) != 0 || pipe(m_toChild) != 0) ADD_FAILURE() << "no pipes";
        m_child = fork();
        if (m_child == 0) {
            ZDVStorageAddThread::SetStageHook([this, stage, held = false](Stage now, ZDVStorageAddThread&) mutable {
                if (now != stage || held) return;
                held = true;
                char byte = 'h';
                if (write(m_toParent[1], &byte, 1) != 1 || read(m_toChild[0], &byte, 1) != 1) _exit(3);
            });
            _exit(add() == ResultOk ? 0 : 1);
        }
    }
    ~HeldAdd() {
        if (m_child > 0 && !m_finished) {
            Release();
            Finish();
        }
    }

    // True once the child's import stopped at its stage (false after two minutes).
    bool WaitHeld() {
        pollfd ready{m_toParent[0], POLLIN, 0};
        char byte = 0;
        return poll(&ready, 1, std::chrono::milliseconds(kGenerous).count()) == 1 && read(m_toParent[0], &byte, 1) == 1;
    }
    void Release() {
        const char byte = 'r';
        EXPECT_EQ(write(m_toChild[1], &byte, 1), 1);
    }
    int Finish() {
        int status = 0;
        waitpid(m_child, &status, 0);
        m_finished = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    int m_toParent[2] = {-1, -1};
    int m_toChild[2] = {-1, -1};
    pid_t m_child = -1;
    bool m_finished = false;
};

// Runs the add-medium worker on root (replacing the registered medium with replace) to its end.
int Add(const wxString& root, bool replace = false) {
    wxArrayString messages;
    return ZDVStorage::AddMedium(root, replace, {}, messages);
}

// Waits, up to two minutes, until done() holds.
bool WaitUntil(const std::function<bool()>& done) {
    const auto deadline = Clock::now() + kGenerous;
    while (!done()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// How long something has waited for the register so far, from the looks it takes while it waits.
class WaitWatch {
public:
    // To be called at each look of the waiting side.
    void Look() {
        const long long now = Clock::now().time_since_epoch().count();
        long long expected = 0;
        m_first.compare_exchange_strong(expected, now);
        m_last.store(now);
    }
    bool Waiting() const { return m_first.load() != 0; }
    // True once the looks span more than the engine's busy time-out.
    bool WaitedLongerThanTheBusyTimeOut() const {
        return Waiting() && Clock::duration(m_last.load() - m_first.load()) >
                                std::chrono::milliseconds(StorageBusyTimeoutMs() + 500);
    }

private:
    std::atomic<long long> m_first{0};
    std::atomic<long long> m_last{0};
};

// The waits prove the same against a short busy time-out as against the program's own, and so
// does each child process forked after SetUp.
class ConcurrentMediaTest : public SignedMediumTest<25> {
protected:
    void SetUp() override {
        SignedMediumTest::SetUp();
        SetStorageBusyTimeoutMs(kShortBusyTimeoutMs);
    }
    void TearDown() override { SetStorageBusyTimeoutMs(kStorageBusyTimeoutMs); }
    static constexpr int kShortBusyTimeoutMs = 1500;

    wxString WriteMedium(const char* name, int mediumNumber, int days) {
        ShopMediumOptions options;
        options.days = days;
        options.receiptsPerDay = 5;
        options.logo = false;
        options.uniqueNumber = kNumber;
        options.mediumNumber = mediumNumber;
        options.firstReport = 1 + 100 * (mediumNumber - 1);
        const wxString root = Folder() + "/" + name;
        documents_[root] = WriteShopMedium(root, options, *keys_).documents;
        return root;
    }

    // Every medium registered as loaded has all the documents of its medium in the documents cache,
    // and the three cache files exist.
    void ExpectLoadedMediaWhole(const std::map<int, wxString>& roots) {
        std::vector<ZDVStorageVolDesc> volumes;
        ASSERT_EQ(ZDVStorage::EnumVolumes(kNumber, volumes, -1), ResultOk);
        for (const ZDVStorageVolDesc& volume : volumes) {
            if (volume.iscached != CacheLoaded) continue;
            SCOPED_TRACE(volume.volumeid);
            for (const char* extension : {".sq1", ".sq2", ".sq3"}) {
                ASSERT_TRUE(fs::exists(std::string(CacheFilePath(kNumber, extension).utf8_str()))) << extension;
            }
            EXPECT_EQ(CountMediumRows(kNumber, ".sq1", volume.volumeid), documents_[roots.at(volume.volumeid)]);
        }
    }

    // Starts adding first in another process, held while it writes its rows, then second in this
    // one on a thread of its own (adding_, stopped by stop_), whose looks at the register while it
    // waits watch_ sees.
    void AddBesideAHeldAdd(const wxString& first, const wxString& second) {
        held_.emplace(Stage::Writing, [first] { return Add(first); });
        ASSERT_TRUE(held_->WaitHeld());
        ZDVStorageAddThread::SetStageHook([this](Stage stage, ZDVStorageAddThread&) {
            if (stage == Stage::Waiting) watch_.Look();
        });
        adding_.emplace(
            [this, second] {
                addResult_ = ZDVStorage::AddMedium(second, false, [this] { return !stop_.load(); }, addMessages_);
                addDone_ = true;
            },
            [this] { stop_ = true; });
    }
    // The add of AddBesideAHeldAdd has ended: its result.
    int FinishAdd() {
        adding_->Join();
        adding_.reset();
        ZDVStorageAddThread::SetStageHook(nullptr);
        return addResult_;
    }

    static std::vector<int> Registered() {
        std::vector<ZDVStorageVolDesc> volumes;
        EXPECT_EQ(ZDVStorage::EnumVolumes(kNumber, volumes, -1), ResultOk);
        std::vector<int> numbers;
        for (const ZDVStorageVolDesc& volume : volumes) numbers.push_back(volume.volumeid);
        return numbers;
    }

    std::map<wxString, int64_t> documents_;  // documents written, by medium folder
    std::optional<HeldAdd> held_;
    WaitWatch watch_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> addDone_{false};
    int addResult_ = -1;          // written by adding_, read after its join
    wxArrayString addMessages_;   // the same
    std::optional<JoiningThread> adding_;  // last: joined before the members it writes go
};

// The only loaded medium is deleted while another process adds medium 2 of the same cash register:
// the delete waits for the add, then finds medium 2 loaded and deletes the rows of medium 1 only.
TEST_F(ConcurrentMediaTest, ADeleteWaitsForAnAddOfAnotherMediumAndKeepsItsRows) {
    const wxString first = WriteMedium("first", 1, 2), second = WriteMedium("second", 2, 3);
    ASSERT_EQ(Add(first), ResultOk);

    HeldAdd add(Stage::Writing, [&] { return Add(second); });
    ASSERT_TRUE(add.WaitHeld());
    WaitWatch watch;
    int deleted = -1;
    std::thread remove([&] {
        NoWarnings warnings;
        deleted = ZDVStorage::DelVolume(kNumber, 1, warnings, [&watch] {
            watch.Look();
            return true;
        });
    });
    EXPECT_TRUE(WaitUntil([&] { return watch.Waiting(); })) << "the delete waits for the add";
    add.Release();
    EXPECT_EQ(add.Finish(), 0);
    remove.join();

    EXPECT_EQ(deleted, ResultOk);
    EXPECT_EQ(Registered(), std::vector<int>{2});
    ExpectLoadedMediaWhole({{2, second}});
    EXPECT_EQ(CountMediumRows(kNumber, ".sq1", 1), 0);
}

// A whole cash register is deleted while another process replaces its only medium, held longer
// than the busy time-out: the delete waits that long, the replacement commits, and then the delete
// removes the medium and its files; no medium is left registered without its files.
TEST_F(ConcurrentMediaTest, ADeleteWaitsLongerThanTheBusyTimeOutForAReplacementAndThenDeletes) {
    const wxString first = WriteMedium("first", 1, 2), grown = WriteMedium("grown", 1, 4);
    ASSERT_EQ(Add(first), ResultOk);

    HeldAdd replacement(Stage::Indexing, [&] { return Add(grown, true); });
    ASSERT_TRUE(replacement.WaitHeld());
    WaitWatch watch;
    int deleted = -1;
    std::thread remove([&] {
        NoWarnings warnings;
        deleted = ZDVStorage::DelCashreg(kNumber, warnings, [&watch] {
            watch.Look();
            return true;
        });
    });
    EXPECT_TRUE(WaitUntil([&] { return watch.WaitedLongerThanTheBusyTimeOut(); }));
    EXPECT_TRUE(fs::exists(std::string(CacheFilePath(kNumber, ".sq1").utf8_str()))) << "nothing removed meanwhile";
    replacement.Release();
    EXPECT_EQ(replacement.Finish(), 0);
    remove.join();

    EXPECT_EQ(deleted, ResultOk);
    EXPECT_TRUE(Registered().empty());
    for (const char* extension : {".sq1", ".sq2", ".sq3"}) {
        EXPECT_FALSE(fs::exists(std::string(CacheFilePath(kNumber, extension).utf8_str()))) << extension;
    }
}

// Two adds of two media of one cash register at once, the first held longer than the busy
// time-out: the second waits for it (in its "Waiting" stage) and both media end up loaded whole.
TEST_F(ConcurrentMediaTest, ASecondAddWaitsLongerThanTheBusyTimeOutAndBothAreLoaded) {
    const wxString first = WriteMedium("first", 1, 2), second = WriteMedium("second", 2, 3);
    AddBesideAHeldAdd(first, second);
    EXPECT_TRUE(WaitUntil([&] { return watch_.WaitedLongerThanTheBusyTimeOut(); }));
    EXPECT_FALSE(addDone_);
    held_->Release();
    EXPECT_EQ(held_->Finish(), 0);
    EXPECT_EQ(FinishAdd(), ResultOk) << wxJoin(addMessages_, '|');

    EXPECT_EQ(Registered(), (std::vector<int>{1, 2}));
    ExpectLoadedMediaWhole({{1, first}, {2, second}});
}

// "Przerwij" while an add waits for another one: the add gives up, says why, and changes nothing.
TEST_F(ConcurrentMediaTest, AnAddCancelledWhileItWaitsSaysAnotherOneRunsAndChangesNothing) {
    const wxString first = WriteMedium("first", 1, 2), second = WriteMedium("second", 2, 3);
    AddBesideAHeldAdd(first, second);
    EXPECT_TRUE(WaitUntil([&] { return watch_.Waiting(); }));
    stop_ = true;
    EXPECT_EQ(FinishAdd(), ResultRegisterBusy);
    const wxArrayString& messages = addMessages_;
    EXPECT_EQ(std::vector<wxString>(messages.begin(), messages.end()),
              std::vector<wxString>({ZDVStorage::RegisterBusyText()}));
    NoWarnings warnings;
    EXPECT_EQ(ZDVStorage::DelVolume(kNumber, 1, warnings, [] { return false; }), ResultRegisterBusy);
    EXPECT_EQ(ZDVStorage::DelCashreg(kNumber, warnings, [] { return false; }), ResultRegisterBusy);
    held_->Release();
    EXPECT_EQ(held_->Finish(), 0);
    EXPECT_EQ(Registered(), std::vector<int>{1});
    ExpectLoadedMediaWhole({{1, first}});
}

// A commit of another process holds the register longer than the busy time-out (a slow disk): a
// tree read, a list and storing a medium's folder wait for it and then succeed; storing the folder
// can be given up instead ("Przerwij"), with nothing changed.
TEST_F(ConcurrentMediaTest, ReadsAndAFolderChangeWaitLongerThanTheBusyTimeOutForACommit) {
    ASSERT_EQ(Add(WriteMedium("first", 1, 2)), ResultOk);
    const wxString stored = ZDVStorage::GetVolumePath(kNumber, 1);
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "given up" : "waited for");
        auto commit = std::make_unique<wxSQLite3Database>();
        commit->Open(RegisterFilePath());
        commit->Begin(WXSQLITE_TRANSACTION_EXCLUSIVE);  // what a commit holds while its sync lasts
        WaitWatch watch;
        std::atomic<bool> stop{false};
        int tree = -1, list = -1, documents = 0;
        std::atomic<int> folder{-1};
        std::vector<std::thread> threads;
        threads.emplace_back([&] {
            std::vector<ZDVStorageVolDesc> volumes;
            tree = ZDVStorage::EnumVolumes(kNumber, volumes, -1);
        });
        threads.emplace_back([&] {
            std::vector<ZDVStorageDocDesc> rows;
            list = ZDVStorage::GetDocumentList(kNumber, {}, {}, false, -1, -1, true, rows, documents);
        });
        threads.emplace_back([&] {
            folder = ZDVStorage::UpdateVolumePath(kNumber, 1, "/media/usb", [&] {
                watch.Look();
                return !stop.load();
            });
        });
        // Each fails, were it to give up after the busy time-out.
        EXPECT_TRUE(WaitUntil([&] { return watch.WaitedLongerThanTheBusyTimeOut(); }));
        if (cancel) {
            stop.store(true);
            EXPECT_TRUE(WaitUntil([&] { return folder != -1; }));
            EXPECT_EQ(folder, ResultRegisterBusy);
        }
        commit.reset();
        for (std::thread& thread : threads) thread.join();
        EXPECT_EQ(tree, ResultOk);
        EXPECT_EQ(list, ResultOk);
        EXPECT_GT(documents, 0);
        EXPECT_EQ(folder, cancel ? ResultRegisterBusy : ResultOk);
        EXPECT_EQ(ZDVStorage::GetVolumePath(kNumber, 1), cancel ? stored : wxString("/media/usb"));
    }
}

// A reader of another window holds a cache file (a long list or report) while the cash register's
// last medium, or the whole cash register, is deleted: the delete waits for it longer than the busy
// time-out, before its commit, and then deletes everything; or "Przerwij" stops it with nothing
// changed. Never is the register changed with the cache files left behind.
TEST_F(ConcurrentMediaTest, ADeleteWaitsForAReaderOfACacheFileBeforeItCommits) {
    const wxString first = WriteMedium("first", 1, 2);
    for (const bool cashRegister : {false, true}) {
        for (const bool cancel : {true, false}) {
            SCOPED_TRACE(std::string(cashRegister ? "the cash register" : "the last medium") +
                         (cancel ? ", cancelled" : ""));
            if (Registered().empty()) {
                ASSERT_EQ(Add(first), ResultOk);
            }
            auto reader = std::make_unique<wxSQLite3Database>();
            reader->Open(CacheFilePath(kNumber, ".sq2"));
            reader->Begin(WXSQLITE_TRANSACTION_DEFERRED);
            reader->ExecuteScalar("SELECT count(*) FROM cache;");  // holds the file's shared lock
            WaitWatch watch;
            std::atomic<bool> stop{false};
            int deleted = -1;
            CollectedStorageWarnings warnings;
            std::thread remove([&] {
                const auto keepGoing = [&] {
                    watch.Look();
                    return !stop.load();
                };
                deleted = cashRegister ? ZDVStorage::DelCashreg(kNumber, warnings, keepGoing)
                                       : ZDVStorage::DelVolume(kNumber, 1, warnings, keepGoing);
            });
            EXPECT_TRUE(WaitUntil([&] { return watch.WaitedLongerThanTheBusyTimeOut(); }));
            EXPECT_EQ(Registered(), std::vector<int>{1}) << "nothing committed while it waits";
            if (cancel) {
                stop.store(true);
                remove.join();
                reader.reset();
                EXPECT_EQ(deleted, ResultRegisterBusy);
                EXPECT_EQ(Registered(), std::vector<int>{1});
                ExpectLoadedMediaWhole({{1, first}});
                continue;
            }
            reader.reset();
            remove.join();
            EXPECT_EQ(deleted, ResultOk) << (warnings.texts.empty() ? wxString() : warnings.texts[0]);
            EXPECT_TRUE(Registered().empty());
            for (const char* extension : {".sq1", ".sq2", ".sq3"}) {
                EXPECT_FALSE(fs::exists(std::string(CacheFilePath(kNumber, extension).utf8_str()))) << extension;
            }
        }
    }
}

// A reader of another window holds a cache file longer than the busy time-out (a long list on a
// slow disk) while a medium is added beside a loaded one, or replaces the only one (whose new files
// are to take the place of the one read): the add's commit waits for it as long as it reads and
// then adds the medium; or "Przerwij" gives the wait up (1013) with a plain message and nothing
// changed.
TEST_F(ConcurrentMediaTest, AnAddsCommitWaitsForAReaderOfACacheFileAsLongAsItReads) {
    const wxString first = WriteMedium("first", 1, 2), second = WriteMedium("second", 2, 3);
    const wxString grown = WriteMedium("grown", 1, 3);
    ASSERT_EQ(Add(first), ResultOk);
    for (const bool replace : {true, false}) {
        for (const bool cancel : {true, false}) {
            SCOPED_TRACE(std::string(replace ? "a replacement, " : "an add, ") + (cancel ? "given up" : "waited for"));
            auto reader = std::make_unique<wxSQLite3Database>();
            reader->Open(CacheFilePath(kNumber, ".sq2"));
            reader->Begin(WXSQLITE_TRANSACTION_DEFERRED);
            reader->ExecuteScalar("SELECT count(*) FROM cache;");  // holds the file's shared lock
            WaitWatch watch;
            ZDVStorageAddThread::SetStageHook([&watch](Stage stage, ZDVStorageAddThread&) {
                if (stage == Stage::Committing) watch.Look();
            });
            std::atomic<bool> stop{false}, done{false};
            int added = -1;
            wxArrayString messages;
            std::thread add([&] {
                added = ZDVStorage::AddMedium(replace ? grown : second, replace, [&stop] { return !stop.load(); },
                                              messages);
                done = true;
            });
            EXPECT_TRUE(WaitUntil([&] { return watch.WaitedLongerThanTheBusyTimeOut() || done; }));
            EXPECT_FALSE(done) << added << ": " << wxJoin(messages, '|');
            if (cancel) stop = true;
            if (!cancel) reader.reset();
            add.join();
            reader.reset();
            ZDVStorageAddThread::SetStageHook(nullptr);
            if (cancel) {
                EXPECT_EQ(added, ResultRegisterBusy);
                ASSERT_EQ(messages.size(), 1u);
                EXPECT_TRUE(messages[0].Contains(wxString::FromUTF8("Stan bazy danych pozostał niezmieniony"))) << messages[0];
                EXPECT_EQ(Registered(), std::vector<int>{1});
                ExpectLoadedMediaWhole({{1, first}});
            } else if (replace) {
                EXPECT_EQ(added, ResultOk) << wxJoin(messages, '|');
                EXPECT_EQ(Registered(), std::vector<int>{1});
                ExpectLoadedMediaWhole({{1, grown}});
                ASSERT_EQ(Add(first, true), ResultOk);
            } else {
                EXPECT_EQ(added, ResultOk) << wxJoin(messages, '|');
                EXPECT_EQ(Registered(), (std::vector<int>{1, 2}));
                ExpectLoadedMediaWhole({{1, first}, {2, second}});
            }
        }
    }
}

// Another process replaces the only medium again and again, with a smaller and a larger reading of
// it, each time writing new cache files that take the place of the old ones, while this one lists
// the documents: a list never fails nor mixes the two, and one during which the register did not
// change holds the medium that the register holds.
TEST_F(ConcurrentMediaTest, ListsReadWhileNewCacheFilesAreSwappedInHoldTheMediumTheRegisterHolds) {
    const wxString first = WriteMedium("first", 1, 2), grown = WriteMedium("grown", 1, 3);
    ASSERT_EQ(Add(first), ResultOk);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        for (int round = 0; round < 6; ++round) {
            if (Add(round % 2 == 0 ? grown : first, true) != ResultOk) _exit(1);
        }
        _exit(0);
    }
    int checked = 0;
    for (;;) {
        int status = 0;
        const bool ended = waitpid(child, &status, WNOHANG) == child;
        const long long counter = ZDVStorage::RegisterChangeCounter();
        const wxString registered = ZDVStorage::GetVolumePath(kNumber, 1);
        std::vector<ZDVStorageDocDesc> documents;
        int count = 0;
        ASSERT_EQ(ZDVStorage::GetDocumentList(kNumber, wxDateTime(), wxDateTime(), false, -1, -1, false, documents,
                                              count),
                  ResultOk);
        const int64_t listed = static_cast<int64_t>(documents.size());
        EXPECT_TRUE(listed == documents_[first] || listed == documents_[grown]) << listed;
        if (counter == ZDVStorage::RegisterChangeCounter() && registered == ZDVStorage::GetVolumePath(kNumber, 1)) {
            ++checked;
            EXPECT_EQ(listed, documents_[registered]) << registered;
        }
        if (ended) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            break;
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
