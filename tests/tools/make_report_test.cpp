// tools/make-report run as a user runs it, out of process, on an installation whose medium the real
// add-medium worker imported: names given as the file system's bytes, which need not be UTF-8.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "medium/result_code.h"
#include "medium/storage.h"
#include "medium/storage_warning.h"
#include "support/imported_medium.h"
#include "support/shop_medium.h"
#include "support/signed_medium_test.h"

namespace {

namespace fs = std::filesystem;

class MakeReportTest : public SignedMediumTest<41> {
protected:
    void SetUp() override {
        SignedMediumTest::SetUp();
        ShopMediumOptions options;
        options.days = 2;
        options.receiptsPerDay = 3;
        WriteShopMedium(Folder() + "/medium", options, *keys_);
        ASSERT_EQ(ImportMedium(Folder() + "/medium"), ResultOk);
        // The PDF writer's font description, as an installation has it.
        fs::copy_file(VARNEX_SOURCE_DIR "/data/luximr.xml", folder_.Path() / "luximr.xml");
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

}  // namespace
