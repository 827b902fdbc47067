// scripts/newer-source-file, which tells run.sh whether the program must be built again: what run.sh
// itself writes into the source tree (the build and demo folders, and with them the tree's own
// folder entry) is no change; a touched or a new source file is.
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

class NewerSourceFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(Tree() / "src");
        Write(Tree() / "src" / "main.cpp");
        fs::create_directories(Tree() / "build");
        Write(Stamp());
        // The tree as the last build found it: all older than the stamp.
        for (const fs::path& entry : {Tree() / "src" / "main.cpp", Tree() / "src", Tree()}) SetTime(entry, -60);
    }

    fs::path Tree() const { return folder_.Path() / "tree"; }
    fs::path Stamp() const { return Tree() / "build" / ".stamp"; }
    static void Write(const fs::path& file) { std::ofstream(file) << "x\n"; }
    // Gives entry the stamp's time moved by `seconds`.
    void SetTime(const fs::path& entry, int seconds) const {
        fs::last_write_time(entry, fs::last_write_time(Stamp()) + std::chrono::seconds(seconds));
    }

    // The script's exit status: 0 when some source file is newer than the stamp, 1 when none is.
    int Run() const {
        const std::string command = "'" VARNEX_SOURCE_DIR "/scripts/newer-source-file' '" + Tree().string() +
                                    "' '" + Stamp().string() + "' >/dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TemporaryCurrentFolder folder_{false};
};

TEST_F(NewerSourceFileTest, WhatRunShWritesIsNoChange) {
    // The demo installation and a second build folder, made after the build, touch the tree's own
    // folder entry too.
    fs::create_directories(Tree() / "demo" / "cache");
    fs::create_directories(Tree() / "build-test");
    Write(Tree() / "build" / "varnex_archiwum");
    SetTime(Tree(), 60);
    EXPECT_EQ(Run(), 1);
}

TEST_F(NewerSourceFileTest, ATouchedOrNewSourceFileIsAChange) {
    SetTime(Tree() / "src" / "main.cpp", 120);
    EXPECT_EQ(Run(), 0);
    SetTime(Tree() / "src" / "main.cpp", -120);
    ASSERT_EQ(Run(), 1);
    Write(Tree() / "src" / "new.cpp");
    SetTime(Tree() / "src" / "new.cpp", 60);
    EXPECT_EQ(Run(), 0);
}

}  // namespace
