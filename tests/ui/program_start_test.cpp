// Out-of-process tests of start-up and shut-down: the built program in a folder with bad installation
// data shows its fatal message, which is answered, and exits with 18 or 19; with valid data it opens
// its main window (title from the brand, rectangle from "<brand in lower case>zdv.cfg") and exits with 0
// after a close request. Screenshots go to <build folder>/screenshots.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <wx/display.h>

#include "support/file_contents.h"
#include "support/installation_signer.h"
#include "support/temporary_folder.h"
#include "ui/program_run.h"

namespace {

namespace is = installation_signer;

const std::string kPrivateKey = VARNEX_BINARY_DIR "/caps-key/private.pem";
const std::string kFatalCaption = "Błąd krytyczny";

class ProgramStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kPrivateKey)) GTEST_SKIP() << "the build was given a public key only";
        std::filesystem::create_directories(folder.Path() / "art");
        for (const auto& image : std::filesystem::directory_iterator(VARNEX_SOURCE_DIR "/art")) {
            if (image.path().extension() == ".png") {
                std::filesystem::copy_file(image.path(), folder.Path() / "art" / image.path().filename());
            }
        }
    }

    void WriteCaps(const std::string& capsJzContent, bool gzip = true) {
        const is::Bytes plain(capsJzContent.begin(), capsJzContent.end());
        is::WriteSignedCaps(folder.Path().string(), gzip ? is::Gzip(capsJzContent) : plain, kPrivateKey);
    }

    // A first start's window: larger than the designed 848 x 646, as the pages need it, and on the
    // display (the pages' sizes are the sizes test's).
    static void ExpectFirstStartSize(const std::string& size) {
        int width = 0, height = 0;
        ASSERT_EQ(std::sscanf(size.c_str(), "%dx%d", &width, &height), 2) << size;
        const wxRect display = wxDisplay().GetGeometry();
        EXPECT_GT(width, 848) << size;
        EXPECT_GT(height, 646) << size;
        EXPECT_LE(width, display.width) << size;
        EXPECT_LE(height, display.height) << size;
    }

    void WriteFile(const std::string& name, const std::string& text) {
        std::ofstream(folder.Path() / name) << text;
    }

    // Starts the program, answers the fatal message with Enter and returns the exit code.
    std::optional<int> ExitCodeAfterFatalMessage(const std::string& caseName) {
        ProgramRun program(folder.Path());
        const std::optional<XWindowId> box = program.WaitForWindow(kFatalCaption);
        if (!box) {
            ADD_FAILURE() << caseName << ": no fatal message";
            return std::nullopt;
        }
        SaveScreenshot(*box, ScreenshotFile("fatal-" + caseName));
        for (const std::string& title : program.VisibleWindowTitles()) {
            EXPECT_EQ(title, kFatalCaption) << caseName << ": no other window may open";
        }
        EXPECT_TRUE(PressKey(*box, "Return"));
        return program.WaitForExit();
    }

    TemporaryCurrentFolder folder{true};
};

TEST_F(ProgramStartTest, BadSignatureOrMissingFilesExitWith18) {
    EXPECT_EQ(ExitCodeAfterFatalMessage("no-installation-data"), 18);

    WriteCaps(is::CapsJson("1.0", "ABC"));
    std::filesystem::resize_file(folder.Path() / "caps.sign", 255);
    EXPECT_EQ(ExitCodeAfterFatalMessage("short-signature"), 18);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "applog.log"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "abczdv.cfg"));
}

TEST_F(ProgramStartTest, SignedInvalidDataExitsWith19) {
    WriteCaps(is::CapsJson("1.0", "ABC"), false);
    EXPECT_EQ(ExitCodeAfterFatalMessage("plain-json"), 19);

    WriteCaps(R"({"version":"1.0","brand":7})");
    EXPECT_EQ(ExitCodeAfterFatalMessage("brand-number"), 19);
}

TEST_F(ProgramStartTest, BrandNamesTheConfigurationAndTitleAndCloseExitsWith0) {
    WriteCaps(is::CapsJson("1.0", "AbC"));
    WriteFile("abczdv.cfg", "[LAYOUT]\nWINPOSX=20\nWINPOSY=30\nWINSIZEX=700\nWINSIZEY=580\n");
    WriteFile("varnexzdv.cfg", "[LAYOUT]\nWINSIZEX=900\nWINSIZEY=700\n");

    // Arguments change nothing.
    ProgramRun program(folder.Path(), {"--help", "--bogus=1", "x"});
    const std::optional<XWindowId> window = program.WaitForWindow("AbC Archiwum");
    ASSERT_TRUE(window) << "main window not found";
    EXPECT_TRUE(SaveScreenshot(*window, ScreenshotFile("main-window-abc")));
    EXPECT_EQ(WindowSize(*window), "700x580");

    EXPECT_EQ(CloseAnsweringYes(program, *window), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "applog.log"));
}

// The end of the session (SIGHUP), kill(1) (SIGTERM) and Ctrl+C (SIGINT) close the program as a
// close that cannot be refused does: no question, the layout saved, exit code 0.
TEST_F(ProgramStartTest, TheSignalsOfALogoutCloseTheProgramInOrder) {
    WriteCaps(is::CapsJson("1.0", "VARNEX"));
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        std::filesystem::remove(folder.Path() / "varnexzdv.cfg");
        ProgramRun program(folder.Path());
        const std::optional<XWindowId> window = program.WaitForWindow("VARNEX Archiwum");
        ASSERT_TRUE(window) << "main window not found";
        program.Signal(signal);
        EXPECT_EQ(program.WaitForExit(), 0);
        EXPECT_NE(ReadFileContents((folder.Path() / "varnexzdv.cfg").string()).find("WINSIZEX"), std::string::npos)
            << "the layout was not saved";
    }
}

// A signal that comes while a question waits for the user (here the closing question) answers it
// "Nie" and closes the program: nobody is there to answer at the end of a session.
TEST_F(ProgramStartTest, ASignalWhileAQuestionIsOpenClosesTheProgram) {
    WriteCaps(is::CapsJson("1.0", "VARNEX"));
    ProgramRun program(folder.Path());
    const std::optional<XWindowId> window = program.WaitForWindow("VARNEX Archiwum");
    ASSERT_TRUE(window) << "main window not found";
    ASSERT_TRUE(RequestWindowClose(*window));
    ASSERT_TRUE(program.WaitForWindow("Pytanie")) << "no closing question";
    program.Signal(SIGTERM);
    EXPECT_EQ(program.WaitForExit(), 0);
    EXPECT_NE(ReadFileContents((folder.Path() / "varnexzdv.cfg").string()).find("WINSIZEX"), std::string::npos)
        << "the layout was not saved";
}

// "--install DIR" names the installation folder, relative to the folder the program starts in.
TEST_F(ProgramStartTest, TheFolderNamedWithInstallIsTheInstallationFolder) {
    WriteCaps(is::CapsJson("1.0", "VARNEX"));
    const std::filesystem::path elsewhere = folder.Path() / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    ProgramRun program(elsewhere, {"--install", ".."});
    const std::optional<XWindowId> window = program.WaitForWindow("VARNEX Archiwum");
    ASSERT_TRUE(window) << "main window not found";
    EXPECT_EQ(CloseAnsweringYes(program, *window), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "applog.log"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "varnexzdv.cfg"));
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
}

// A FIFO named as the configuration file, the medium keys or a tree image neither stops the start
// nor is replaced at the close: the program starts with the first start's size and leaves it as it was.
TEST_F(ProgramStartTest, InstallationFilesThatAreFifosAreLeftAlone) {
    WriteCaps(is::CapsJson("1.0", "VARNEX"));
    std::filesystem::remove(folder.Path() / "art" / "book.png");
    for (const char* name : {"varnexzdv.cfg", "medium-keys.pem", "art/book.png"}) {
        ASSERT_EQ(mkfifo((folder.Path() / name).c_str(), 0600), 0);
    }
    ProgramRun program(folder.Path());
    const std::optional<XWindowId> window = program.WaitForWindow("VARNEX Archiwum");
    ASSERT_TRUE(window) << "main window not found";
    ExpectFirstStartSize(WindowSize(*window));
    EXPECT_EQ(CloseAnsweringYes(program, *window), 0);
    for (const char* name : {"varnexzdv.cfg", "medium-keys.pem", "art/book.png"}) {
        EXPECT_TRUE(std::filesystem::is_fifo(folder.Path() / name)) << name;
    }
}

TEST_F(ProgramStartTest, EmptyBrandBecomesVarnexWithTheFirstStartSize) {
    WriteCaps(is::CapsJson("1.0", ""));
    // A missing tree image is logged into "applog.log", not shown in a message box.
    std::filesystem::remove(folder.Path() / "art" / "book.png");
    WriteFile("applog.log", "wpis poprzedniego uruchomienia\n");  // the log starts afresh
    ProgramRun program(folder.Path());
    const std::optional<XWindowId> window = program.WaitForWindow("VARNEX Archiwum");
    ASSERT_TRUE(window) << "main window not found";
    ExpectFirstStartSize(WindowSize(*window));
    EXPECT_EQ(CloseAnsweringYes(program, *window), 0);
    std::ifstream log(folder.Path() / "applog.log");
    const std::string logText((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(logText.find("art/book.png"), std::string::npos) << logText;
    EXPECT_EQ(logText.find("wpis poprzedniego"), std::string::npos) << logText;
    // The layout went into the configuration file of the brand it became.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "varnexzdv.cfg"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "zdv.cfg"));
}

TEST_F(ProgramStartTest, TheLayoutIsKeptAndOnlyYesCloses) {
    WriteCaps(is::CapsJson("1.0", "VARNEX"));
    // Positions a user can give a window of this size (the sale lines keep their least rows).
    WriteFile("varnexzdv.cfg",
              "[LAYOUT]\nSPLIT1=300\nSPLIT2=220\nSPLIT3=150\nWINPOSX=30\nWINPOSY=40\nWINSIZEX=900\nWINSIZEY=700\n");
    ProgramRun program(folder.Path());
    const std::optional<XWindowId> window = program.WaitForWindow("VARNEX Archiwum");
    ASSERT_TRUE(window) << "main window not found";
    EXPECT_EQ(WindowSize(*window), "900x700");

    // Escape answers the question with neither "Tak" nor "Nie": the program goes on.
    ASSERT_TRUE(RequestWindowClose(*window));
    const std::optional<XWindowId> question = program.WaitForWindow("Pytanie");
    ASSERT_TRUE(question) << "no closing question";
    SaveScreenshot(*question, ScreenshotFile("closing-question"));
    EXPECT_TRUE(PressKey(*question, "Escape"));
    EXPECT_FALSE(program.WaitForExit(3)) << "the program ended without a Yes";
    ASSERT_TRUE(program.WaitForWindow("VARNEX Archiwum"));

    // The positions from the configuration won over the form's own and are saved as they were.
    EXPECT_EQ(CloseAnsweringYes(program, *window), 0);
    std::ifstream saved(folder.Path() / "varnexzdv.cfg");
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    for (const char* line : {"SPLIT1=300", "SPLIT2=220", "SPLIT3=150", "WINSIZEX=900", "WINSIZEY=700"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    }
}

TEST_F(ProgramStartTest, DemoInstallationShowsItsAddedMedium) {
    const std::filesystem::path demo = folder.Path() / "demo";
    const std::string prepare = "'" VARNEX_SOURCE_DIR "/scripts/prepare-demo' '" VARNEX_BINARY_DIR "' '" +
                                demo.string() + "' > /dev/null";
    ASSERT_EQ(std::system(prepare.c_str()), 0);
    for (const char* file : {"caps.jz", "caps.sign", "cache", "art/calculator.png", "luximr.xml", "medium-keys.pem",
                             "medium/varnex.dat"}) {
        EXPECT_TRUE(std::filesystem::exists(demo / file)) << file;
    }
    const std::string add = "'" VARNEX_BINARY_DIR "/tools/add-medium' --install '" + demo.string() + "' '" +
                            (demo / "medium").string() + "' > /dev/null";
    ASSERT_EQ(std::system(add.c_str()), 0);

    ProgramRun program(demo);
    const std::optional<XWindowId> window = program.WaitForWindow("VARNEX Archiwum");
    ASSERT_TRUE(window) << "main window not found";
    // The cash register is the first row of the tree: select it, open it and go down to its medium.
    EXPECT_TRUE(Click(*window, 120, 80));
    EXPECT_TRUE(PressKey(*window, "Right"));
    EXPECT_TRUE(PressKey(*window, "Down"));
    const std::filesystem::path screenshot = ScreenshotFile("demo-main-window");
    std::filesystem::remove(screenshot);
    EXPECT_TRUE(SaveScreenshot(*window, screenshot));
    EXPECT_GT(std::filesystem::file_size(screenshot), 1000u);
    EXPECT_EQ(program.VisibleWindowTitles(), std::vector<std::string>{"VARNEX Archiwum"}) << "no message may open";
    EXPECT_EQ(CloseAnsweringYes(program, *window), 0);
}

}  // namespace
