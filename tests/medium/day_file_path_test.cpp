// DayFilePath: the day file of a cached row found in both medium layouts, without regard to case,
// and never outside the medium for a stored name that tries to leave it.
#include "medium/day_file_path.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "medium/regular_file.h"
#include "support/file_contents.h"
#include "support/temporary_folder.h"

namespace fs = std::filesystem;

namespace {

class DayFilePathTest : public ::testing::Test {
protected:
    // A file below the medium folder "medium" (relative path with "/").
    void Put(const std::string& relativePath) {
        const fs::path path = folder_.Path() / "medium" / relativePath;
        fs::create_directories(path.parent_path());
        WriteFileContents(path.string(), "day");
    }
    wxString Medium() const { return wxString((folder_.Path() / "medium").string()); }
    wxString Full(const std::string& relativePath) const { return Medium() + "/" + wxString::FromUTF8(relativePath); }

    TemporaryCurrentFolder folder_{false};
};

TEST_F(DayFilePathTest, FindsDayFilesOfBothLayoutsAndDeeper) {
    Put("ABC123/0001.day");
    Put("ABC123/2024-01/0005.day");
    Put("ABC123/2024/02/0007.day");
    EXPECT_EQ(DayFilePath(Medium(), "ABC123", "ABC123/0001.day"), Full("ABC123/0001.day"));
    EXPECT_EQ(DayFilePath(Medium(), "ABC123", "2024-01/0005.day"), Full("ABC123/2024-01/0005.day"));
    // A deeper layout keeps only the last folder's name.
    EXPECT_EQ(DayFilePath(Medium(), "ABC123", "02/0007.day"), Full("ABC123/2024/02/0007.day"));
    EXPECT_EQ(DayFilePath(Medium() + "/", "ABC123", "ABC123/0001.day"), Full("ABC123/0001.day"));
}

// Folders named in a legacy code page (bytes that are not UTF-8), as the import lists them: the
// medium folder and a day-file folder, in both layouts.
TEST_F(DayFilePathTest, FoldersWhoseNamesAreNotUtf8) {
    const std::string root = (folder_.Path() / "no\xb3nik").string();  // "nośnik" in Latin-2
    for (const char* relative : {"/ABC123/0001.day", "/ABC123/z\xff\xfe/0002.day"}) {
        const fs::path path = root + relative;
        fs::create_directories(path.parent_path());
        WriteFileContents(path.string(), "day");
    }
    const wxString medium = PathFromNative(root);
    EXPECT_EQ(DayFilePath(medium, "ABC123", "ABC123/0001.day"), PathFromNative(root + "/ABC123/0001.day"));
    EXPECT_EQ(DayFilePath(medium, "ABC123", PathFromNative("z\xff\xfe/0002.day")),
              PathFromNative(root + "/ABC123/z\xff\xfe/0002.day"));
}

TEST_F(DayFilePathTest, MatchesNamesWithoutRegardToCase) {
    Put("abc123/0001.DAY");
    Put("abc123/2024-Jan/0002.Day");
    EXPECT_EQ(DayFilePath(Medium(), "ABC123", "ABC123/0001.day"), Full("abc123/0001.DAY"));
    EXPECT_EQ(DayFilePath(Medium(), "ABC123", "2024-JAN/0002.day"), Full("abc123/2024-Jan/0002.Day"));
}

TEST_F(DayFilePathTest, NamesThatLeaveTheMediumOrDoNotExistGiveNothing) {
    Put("ABC123/0001.day");
    Put("x.day");
    Put("ABC123/sub/x.day");
    WriteFileContents((folder_.Path() / "outside.day").string(), "day");
    const struct {
        const char* uniqueNumber;
        const char* stored;
        const char* why;
    } cases[] = {
        {"ABC123", "../x.day", "the medium folder itself"},
        {"ABC123", "../../outside.day", "three parts"},
        {"ABC123", "sub/../x.day", "three parts"},
        {"ABC123", "./x.day", "a dot folder"},
        {"ABC123", "..", "no file part"},
        {"ABC123", "ABC123/..", "a dot-dot file"},
        {"ABC123", "/ABC123/0001.day", "absolute"},
        {"ABC123", "\\ABC123\\0001.day", "absolute with backslashes"},
        {"ABC123", "ABC123\\0001.day", "backslash separator"},
        {"ABC123", "0001.day", "no folder"},
        {"ABC123", "", "empty"},
        {"ABC123", "ABC123/", "empty file part"},
        {"ABC123", "ABC123/0002.day", "missing file"},
        {"ABC123", "ABC123/sub", "a folder, not a file"},
        {"../medium", "ABC123/0001.day", "unique number that is a path"},
        {"OTHER", "OTHER/0001.day", "no such unique-number folder"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DayFilePath(Medium(), c.uniqueNumber, c.stored), wxString()) << c.stored << ": " << c.why;
    }
    EXPECT_EQ(DayFilePath(wxString((folder_.Path() / "missing").string()), "ABC123", "ABC123/0001.day"), wxString());
}

}  // namespace
