// tools/make-report run as a user runs it, out of process, on an installation whose medium the real
// add-medium worker imported: names given as the file system's bytes, which need not be UTF-8.
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "medium/result_code.h"
#include "medium/storage.h"
#include "medium/storage_warning.h"
#include "support/child_process.h"
#include "support/file_contents.h"
#include "support/imported_medium.h"
#include "support/shop_medium.h"
#include "support/signed_medium_test.h"

namespace {

namespace fs = std::filesystem;

class MakeReportTest : public SignedMediumTest<41> {
protected:
    void SetUp() override {
        SignedMediumTest::SetUp();
        WriteShopMedium(Folder() + "/medium", Shop(), *keys_);
        ASSERT_EQ(ImportMedium(Folder() + "/medium"), ResultOk);
        // The PDF writer's font description, as an installation has it.
        fs::copy_file(VARNEX_SOURCE_DIR "/data/luximr.xml", folder_.Path() / "luximr.xml");
    }

    // The shop of the medium imported.
    virtual ShopMediumOptions Shop() const {
        ShopMediumOptions options;
        options.days = 2;
        options.receiptsPerDay = 3;
        return options;
    }

    // The exit status of make-report with `arguments` (shell words), run in the installation.
    static int MakeReport(const std::string& arguments) {
        const std::string command = "'" VARNEX_BINARY_DIR "/tools/make-report' " + arguments + " 2>/dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(MakeReportTest, WritesAFileNamedInBytesThatAreNotUtf8) {
    for (const char* name : {"raport-\xff\xfe.txt", "raport-\xb3\xf3.pdf"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(MakeReport(std::string("--documents --unique ABC12345678 --kind 3 --out '") + name + "'"), 0);
        EXPECT_TRUE(fs::is_regular_file(folder_.Path() / name));
    }
}

TEST_F(MakeReportTest, RefusesAUniqueNumberThatIsNotUtf8AsAnInvalidNumber) {
    // Not "--unique is required": the number was given, it is no unique number.
    const std::string command = "'" VARNEX_BINARY_DIR "/tools/make-report' --documents --unique 'AB\xff' --out x.txt 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(output.find("--unique wants 1 to 12 digits"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(folder_.Path() / "x.txt"));
}

// A delete killed between its commit and the removal of the cash register's files leaves them
// behind (here: put back after the delete): the reports list nothing of them, and write no file.
TEST_F(MakeReportTest, ListsNothingOfACashRegisterWhoseMediaAreNoLongerRegistered) {
    ASSERT_EQ(MakeReport("--positions --unique ABC12345678 --search-kind 0 --rate A --out before.txt"), 0);
    fs::create_directory(folder_.Path() / "kept");
    for (const char* extension : {".sq1", ".sq2", ".sq3"}) {
        fs::copy_file(folder_.Path() / "cache" / (std::string("ABC12345678") + extension),
                      folder_.Path() / "kept" / (std::string("ABC12345678") + extension));
    }
    CollectedStorageWarnings warnings;
    ASSERT_EQ(ZDVStorage::DelCashreg("ABC12345678", warnings), ResultOk);
    for (const char* extension : {".sq1", ".sq2", ".sq3"}) {
        fs::copy_file(folder_.Path() / "kept" / (std::string("ABC12345678") + extension),
                      folder_.Path() / "cache" / (std::string("ABC12345678") + extension));
    }
    for (const char* report : {"--positions", "--goods"}) {
        SCOPED_TRACE(report);
        fs::remove(folder_.Path() / "after.txt");
        EXPECT_EQ(MakeReport(std::string(report) + " --unique ABC12345678 --search-kind 0 --rate A --out after.txt"), 1);
        EXPECT_FALSE(fs::exists(folder_.Path() / "after.txt"));
    }
}

// A month of a busy shop: its document report takes seconds to write.
class MakeReportKilledTest : public MakeReportTest {
protected:
    ShopMediumOptions Shop() const override {
        ShopMediumOptions options;
        options.days = 30;
        options.receiptsPerDay = 200;
        return options;
    }

    // The names in the installation folder that start with ".vx", the writers' temporaries.
    std::vector<std::string> Temporaries() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_.Path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(".vx", 0) == 0) names.push_back(name);
        }
        return names;
    }
};

// make-report killed (kill -9) half-way through its file leaves the old report as it was; the next
// make-report into the folder removes the dead one's temporary and replaces the report.
TEST_F(MakeReportKilledTest, ASecondRunAfterAKilledOneLeavesNoTemporary) {
    const fs::path report = folder_.Path() / "raport.txt";
    std::ofstream(report) << "poprzedni raport\n";
    fs::permissions(report, fs::perms::owner_read | fs::perms::owner_write);
    const std::vector<std::string> arguments{"--documents", "--unique", "ABC12345678", "--out", "raport.txt"};
    const std::vector<std::string> environment{"ASAN_OPTIONS=detect_leaks=0"};
    {
        ChildProcess first(VARNEX_BINARY_DIR "/tools/make-report", arguments, folder_.Path(), environment);
        // Held still once its temporary is there: what the folder shows then is half-way.
        bool held = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (!held && !first.Ended() && std::chrono::steady_clock::now() < deadline) {
            if (!Temporaries().empty()) held = first.Hold();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(held) << "make-report ended before its temporary was seen";
        ASSERT_EQ(Temporaries().size(), 1u) << "make-report ended before it was held";
        EXPECT_EQ(ReadFileContents(report.string()), "poprzedni raport\n");
        first.Signal(SIGKILL);
        EXPECT_FALSE(first.WaitForExit());
        EXPECT_EQ(first.EndingSignal(), SIGKILL);
        EXPECT_EQ(Temporaries().size(), 1u) << "a killed writer cannot remove its temporary";
        EXPECT_EQ(ReadFileContents(report.string()), "poprzedni raport\n");
    }
    ChildProcess second(VARNEX_BINARY_DIR "/tools/make-report", arguments, folder_.Path(), environment);
    EXPECT_EQ(second.WaitForExit(600), 0);
    EXPECT_EQ(Temporaries(), std::vector<std::string>{});
    EXPECT_NE(ReadFileContents(report.string()).find("DOSTĘPNE NOŚNIKI DANYCH"), std::string::npos);
    EXPECT_EQ(fs::status(report).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
