// tools/delete-medium run as a user runs it, out of process: what it says and its exit status for a
// medium or cash register the register does not hold, for numbers that are no numbers, and for a
// register that is no database - the same for a medium and for a cash register.
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "medium/result_code.h"
#include "medium/storage.h"
#include "support/temporary_folder.h"

namespace {

// Outcome of one tool run: its own exit code when it exited normally, otherwise -1, plus
// everything it wrote to either stream.
struct ToolRun {
    int status;
    std::string output;  // standard output and standard error
};

// `arguments` is spliced into a shell command as is, so callers quote their own words (the cases
// below pass ' 1' to put a blank inside a number); 2>&1 merges standard error into the captured
// text.
ToolRun DeleteMedium(const std::string& arguments) {
    const std::string command = "'" VARNEX_BINARY_DIR "/tools/delete-medium' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {-1, ""};
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pclose(pipe);
    // A tool ended by a signal yields -1, which is distinct from the codes 1 and 2 that the tests
    // expect.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// A register entry for cash register ABC123 with the given medium number; the other fields keep
// their defaults.
ZDVStorageVolDesc Medium(int volumeid) {
    ZDVStorageVolDesc volume;
    volume.uniqnum = "ABC123";
    volume.volumeid = volumeid;
    return volume;
}

class DeleteMediumToolTest : public ::testing::Test {
protected:
    // popen starts the tool in the current folder, so it opens the same register that the test
    // filled through ZDVStorage in this process.
    TemporaryCurrentFolder folder_{true};
};

TEST_F(DeleteMediumToolTest, AMediumOrCashRegisterTheRegisterDoesNotHoldIsAnErrorWithItsMessage) {
    ASSERT_EQ(ZDVStorage::AddVolumeToIndex(Medium(1)), ResultOk);
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"ABC123 2", "message: Nośnik nr 2 kasy 'ABC123' nie jest zapisany w bazie nośników"},
        {"XYZ9", "message: Kasa 'XYZ9' nie ma nośników zapisanych w bazie nośników"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ToolRun run = DeleteMedium(c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find("result: 1014\n"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    // Neither failing run touched the medium that is registered.
    EXPECT_EQ(ZDVStorage::CheckExists("ABC123", 1), ResultRegistered);
}

TEST_F(DeleteMediumToolTest, RefusesNumbersWithBlanksOrSigns) {
    ASSERT_EQ(ZDVStorage::AddVolumeToIndex(Medium(1)), ResultOk);
    for (const char* arguments : {"ABC123 ' 1'", "ABC123 '1 '", "ABC123 +1", "' ABC123' 1", "ABC123 ''"}) {
        SCOPED_TRACE(arguments);
        const ToolRun run = DeleteMedium(arguments);
        EXPECT_EQ(run.status, 2) << run.output;
        // The malformed numbers are refused with status 2 and no result line at all.
        EXPECT_EQ(run.output.find("result:"), std::string::npos) << run.output;
    }
    EXPECT_EQ(ZDVStorage::CheckExists("ABC123", 1), ResultRegistered);
}

TEST_F(DeleteMediumToolTest, ARegisterThatIsNoDatabaseFailsAlikeForAMediumAndACashRegister) {
    { std::ofstream("cache/registry.sq3") << std::string(4096, 'x'); }
    for (const char* arguments : {"ABC123 1", "ABC123"}) {
        SCOPED_TRACE(arguments);
        const ToolRun run = DeleteMedium(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find("result: 1002\n"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("Stan bazy danych pozostał niezmieniony. Przyczyna: "), std::string::npos)
            << run.output;
    }
}

}  // namespace
