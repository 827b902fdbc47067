// Replacing a file through a temporary file: new and existing targets, and failures that must leave
// the old content and no temporary file behind.
#include "reports/replace_file.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iterator>

#include <gtest/gtest.h>

#include "support/file_contents.h"
#include "support/file_size_limit.h"
#include "support/temporary_folder.h"

namespace fs = std::filesystem;

namespace {

std::size_t EntriesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

}  // namespace

TEST(ReplaceFileContents, CreatesOrReplacesWholeFile) {
    TemporaryCurrentFolder folder(false);
    ASSERT_TRUE(ReplaceFileContents("raport.txt", std::string("a\0b\r\n", 5)));
    EXPECT_EQ(ReadFileContents("raport.txt"), std::string("a\0b\r\n", 5));

    WriteFileContents("old.txt", "a much longer old content that must not survive in part");
    ASSERT_TRUE(ReplaceFileContents("old.txt", "new"));
    EXPECT_EQ(ReadFileContents("old.txt"), "new");
    EXPECT_EQ(EntriesIn(folder.Path()), 2u);

    ASSERT_TRUE(ReplaceFileContents(wxString::FromUTF8("zażółć.txt"), ""));
    EXPECT_TRUE(fs::exists(fs::u8path("zażółć.txt")));
}

TEST(ReplaceFileContents, NamesAsLongAsTheFileSystemAllows) {
    // The temporary file has a short name of its own: a longer name than the target's would not fit.
    TemporaryCurrentFolder folder(false);
    fs::create_directory("sub");
    const std::string name = std::string(251, 'r') + ".txt";  // 255 bytes, NAME_MAX
    for (const std::string& path : {name, "sub/" + name}) {
        SCOPED_TRACE(path.substr(0, 8));
        ASSERT_TRUE(ReplaceFileContents(wxString::FromUTF8(path), "pierwszy"));
        ASSERT_TRUE(ReplaceFileContents(wxString::FromUTF8(path), "drugi"));
        EXPECT_EQ(ReadFileContents(path), "drugi");
    }
    EXPECT_EQ(EntriesIn("."), 2u);
    EXPECT_EQ(EntriesIn("sub"), 1u);
}

TEST(ReplaceFileContents, FailureKeepsOldFileAndLeavesNoTemporary) {
    TemporaryCurrentFolder folder(false);
    WriteFileContents("raport.txt", "old");
    fs::create_directory("folder");
    WriteFileContents("folder/inside", "x");

    {
        ScopedFileSizeLimit diskFull(4);
        EXPECT_FALSE(ReplaceFileContents("raport.txt", "new and longer"));
    }
    EXPECT_EQ(ReadFileContents("raport.txt"), "old");
    EXPECT_FALSE(ReplaceFileContents("folder", "new"));  // a folder is not replaced
    EXPECT_TRUE(fs::is_directory("folder"));
    EXPECT_FALSE(ReplaceFileContents("missing/raport.txt", "new"));
    EXPECT_FALSE(ReplaceFileContents("", "new"));
    EXPECT_EQ(EntriesIn(folder.Path()), 2u);
}

// A target that exists and is not a regular file - a symbolic link (to a file, to a device, or
// dangling), a FIFO - is refused and left as it is: replacing it would turn the link or the device
// node into a plain file.
TEST(ReplaceFileContents, TargetsThatAreNotRegularFilesAreRefusedAndKept) {
    TemporaryCurrentFolder folder(false);
    WriteFileContents("real.txt", "real");
    fs::create_symlink("real.txt", "link.txt");
    fs::create_symlink("/dev/null", "device.txt");
    fs::create_symlink("missing.txt", "dangling.txt");
    ASSERT_EQ(mkfifo("fifo.txt", 0600), 0);
    for (const char* target : {"link.txt", "device.txt", "dangling.txt", "fifo.txt"}) {
        SCOPED_TRACE(target);
        const fs::file_status before = fs::symlink_status(target);
        EXPECT_FALSE(ReplaceFileContents(target, "new"));
        EXPECT_EQ(fs::symlink_status(target).type(), before.type());
    }
    EXPECT_EQ(ReadFileContents("real.txt"), "real");
    EXPECT_EQ(fs::read_symlink("device.txt"), "/dev/null");
    EXPECT_FALSE(fs::exists("missing.txt"));
    EXPECT_EQ(EntriesIn(folder.Path()), 5u);
}

// A file the user made private stays private when a report replaces it.
TEST(ReplaceFileContents, AReplacedFileKeepsItsMode) {
    TemporaryCurrentFolder folder(false);
    for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                                 fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read}) {
        WriteFileContents("raport.txt", "old");
        fs::permissions("raport.txt", mode);
        ASSERT_TRUE(ReplaceFileContents("raport.txt", "new"));
        EXPECT_EQ(ReadFileContents("raport.txt"), "new");
        EXPECT_EQ(fs::status("raport.txt").permissions(), mode);
    }
}

// The temporary a killed writer left (".vx<pid>.<n>", its process gone) goes with the next write
// into its folder; one of a process still alive, and other hidden files, stay.
TEST(ReplaceFileContents, TemporariesOfProcessesThatAreGoneGoWithTheNextWrite) {
    TemporaryCurrentFolder folder(false);
    fs::create_directory("out");
    // A process that has ended and been waited for: its number names no process (the numbers are
    // not reused this soon).
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    char goneName[32], aliveName[32];
    std::snprintf(goneName, sizeof goneName, "out/.vx%x.0", static_cast<unsigned>(gone));
    std::snprintf(aliveName, sizeof aliveName, "out/.vx%x.1", static_cast<unsigned>(getppid()));
    for (const char* name : {static_cast<const char*>(goneName), static_cast<const char*>(aliveName), "out/.vxnotours",
                             "out/.vx12.zz"}) {
        WriteFileContents(name, "left");
    }
    ASSERT_TRUE(ReplaceFileContents("out/raport.txt", "new"));
    EXPECT_FALSE(fs::exists(goneName));
    EXPECT_TRUE(fs::exists(aliveName));
    EXPECT_TRUE(fs::exists("out/.vxnotours"));
    EXPECT_TRUE(fs::exists("out/.vx12.zz"));
    EXPECT_EQ(ReadFileContents("out/raport.txt"), "new");

    WriteFileContents(goneName, "left");
    RemoveLeftOverTemporaries("out");
    EXPECT_FALSE(fs::exists(goneName));
    EXPECT_TRUE(fs::exists(aliveName));
}
