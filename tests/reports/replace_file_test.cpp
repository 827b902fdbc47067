// Replacing a file through a temporary file: new and existing targets, and failures that must leave
// the old content and no temporary file behind.
#include "reports/replace_file.h"

#include <filesystem>
#include <iterator>

#include <gtest/gtest.h>

#include "support/file_contents.h"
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

TEST(ReplaceFileContents, FailureKeepsOldFileAndLeavesNoTemporary) {
    TemporaryCurrentFolder folder(false);
    // A name of the longest length a folder allows: the temporary name beside it cannot exist.
    const std::string longName(255, 'r');
    WriteFileContents(longName, "old");
    fs::create_directory("folder");
    WriteFileContents("folder/inside", "x");

    EXPECT_FALSE(ReplaceFileContents(longName, "new"));
    EXPECT_EQ(ReadFileContents(longName), "old");
    EXPECT_FALSE(ReplaceFileContents("folder", "new"));  // a folder is not replaced
    EXPECT_TRUE(fs::is_directory("folder"));
    EXPECT_FALSE(ReplaceFileContents("missing/raport.txt", "new"));
    EXPECT_FALSE(ReplaceFileContents("", "new"));
    EXPECT_EQ(EntriesIn(folder.Path()), 2u);
}
