// The program as its package installs it, started as from the desktop's menu: with a fresh home
// folder it says that its folder holds no installation data and offers the demo installation; taken,
// the demo is set up in the user's folder and the window opens on it with its medium added; declined,
// the program ends with 18 and leaves the folder ready for the user's own files. The package's own
// folder is never written to. Runs only on a package unpacked by tests/package/package_test.sh,
// which names its root in VARNEX_INSTALLED_ROOT.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "support/temporary_folder.h"
#include "ui/program_run.h"

namespace {

namespace fs = std::filesystem;

// Every path below `folder` with its size and time of change.
std::set<std::string> Listing(const fs::path& folder) {
    std::set<std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const auto changed = fs::last_write_time(entry.path()).time_since_epoch().count();
        entries.insert(entry.path().string() + " " +
                       (entry.is_regular_file() ? std::to_string(entry.file_size()) : std::string("dir")) + " " +
                       std::to_string(changed));
    }
    return entries;
}

std::string FileText(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class InstalledProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* root = std::getenv("VARNEX_INSTALLED_ROOT");
        if (root == nullptr) GTEST_SKIP() << "no installed package (tests/package/package_test.sh runs this)";
        m_root = root;
        m_package = m_root / "usr/share/varnex-archiwum";
        m_packageBefore = Listing(m_package);
    }

    void TearDown() override {
        if (!m_root.empty()) {
            EXPECT_EQ(Listing(m_package), m_packageBefore) << "the package's folder changed";
        }
    }

    // The installed program started in the home folder, as the desktop's menu starts it.
    ProgramLaunch AsFromTheMenu() const {
        return {(m_root / "usr/bin/varnex-archiwum").string(), {"HOME=" + home.Path().string(), "XDG_DATA_HOME"}};
    }

    fs::path UserFolder() const { return home.Path() / ".local/share/varnex-archiwum"; }

    TemporaryCurrentFolder home{false};
    fs::path m_root;
    fs::path m_package;
    std::set<std::string> m_packageBefore;
};

TEST_F(InstalledProgramTest, FirstStartOffersTheDemoInstallationAndOpensTheWindowOnIt) {
    ProgramRun program(home.Path(), {}, AsFromTheMenu());
    const std::optional<XWindowId> question = program.WaitForWindow("Pytanie");
    ASSERT_TRUE(question) << "no message about the missing installation data";
    EXPECT_TRUE(SaveScreenshot(*question, ScreenshotFile("installed-missing-data")));
    // Before the answer the folder is ready for the user's own files and holds no installation data.
    for (const char* made : {"cache", "art/calculator.png", "luximr.xml"}) {
        EXPECT_TRUE(fs::exists(UserFolder() / made)) << made;
    }
    EXPECT_FALSE(fs::exists(UserFolder() / "caps.jz"));
    EXPECT_TRUE(PressKey(*question, "Return"));  // "Tak", the default button

    const std::optional<XWindowId> window = program.WaitForWindow("VARNEX Archiwum");
    ASSERT_TRUE(window) << "no main window on the demo installation";
    for (const char* file :
         {"caps.jz", "caps.sign", "medium-keys.pem", "medium/varnex.dat", "cache/registry.sq3", "applog.log"}) {
        EXPECT_TRUE(fs::exists(UserFolder() / file)) << file;
    }
    // The demo medium was added: its cash register has its three cache files.
    for (const char* cache : {"cache/ABC12345678.sq1", "cache/ABC12345678.sq2", "cache/ABC12345678.sq3"}) {
        EXPECT_TRUE(fs::exists(UserFolder() / cache)) << cache;
    }
    EXPECT_EQ(FileText(UserFolder() / "applog.log").find("Nie dodano"), std::string::npos)
        << FileText(UserFolder() / "applog.log");
    EXPECT_TRUE(Click(*window, 120, 80));
    EXPECT_TRUE(PressKey(*window, "Right"));
    EXPECT_TRUE(SaveScreenshot(*window, ScreenshotFile("installed-demo-window")));
    EXPECT_EQ(CloseAnsweringYes(program, *window), 0);
    EXPECT_TRUE(fs::exists(UserFolder() / "varnexzdv.cfg"));
    EXPECT_FALSE(fs::exists(home.Path() / "applog.log")) << "nothing is written into the starting folder";
}

TEST_F(InstalledProgramTest, TheFolderOfTheCommandLineIsUsedAndADeclinedDemoEndsWith18) {
    ProgramRun program(home.Path(), {"--install", "sklep"}, AsFromTheMenu());
    const std::optional<XWindowId> question = program.WaitForWindow("Pytanie");
    ASSERT_TRUE(question) << "no message about the missing installation data";
    EXPECT_TRUE(PressKey(*question, "Escape"));  // "Nie"
    EXPECT_EQ(program.WaitForExit(), 18);
    for (const char* made : {"cache", "art/calculator.png", "luximr.xml"}) {
        EXPECT_TRUE(fs::exists(home.Path() / "sklep" / made)) << made;
    }
    for (const char* absent : {"caps.jz", "caps.sign", "medium-keys.pem", "medium"}) {
        EXPECT_FALSE(fs::exists(home.Path() / "sklep" / absent)) << absent;
    }
    EXPECT_FALSE(fs::exists(UserFolder())) << "the user's folder is not used when a folder is named";
}

TEST_F(InstalledProgramTest, ThePackagesOwnDemoFolderIsNeverTheInstallationFolder) {
    // Started inside the package's demo installation, which holds installation data, the program
    // takes the user's folder instead and writes nothing into the package.
    ProgramRun program(m_package / "demo", {}, AsFromTheMenu());
    const std::optional<XWindowId> question = program.WaitForWindow("Pytanie");
    ASSERT_TRUE(question) << "no message about the user's folder";
    EXPECT_TRUE(PressKey(*question, "Escape"));
    EXPECT_EQ(program.WaitForExit(), 18);
    EXPECT_TRUE(fs::exists(UserFolder() / "cache"));
}

}  // namespace
