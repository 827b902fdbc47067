// The built program ended by the session (kill -TERM) while it works, out of process: held still
// (SIGSTOP) at a moment its work has files open on disk, signalled, let go on; it must end by
// itself, its work stopped and rolled back, leaving no file beside the caches or the report.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "support/file_contents.h"
#include "support/temporary_folder.h"
#include "ui/program_run.h"

namespace {

namespace fs = std::filesystem;

const char kMainWindow[] = "VARNEX Archiwum";

// The names in `folder`.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

class LogoutDuringWorkTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(VARNEX_BINARY_DIR "/caps-key/private.pem")) GTEST_SKIP() << "the build was given a public key only";
        demo = folder.Path() / "demo";
        const std::string prepare = "'" VARNEX_SOURCE_DIR "/scripts/prepare-demo' '" VARNEX_BINARY_DIR "' '" +
                                    demo.string() + "' > /dev/null";
        ASSERT_EQ(std::system(prepare.c_str()), 0);
        // Two months of a busy shop, signed with the demo's keys: its add takes seconds.
        const std::string busy = "'" VARNEX_BINARY_DIR "/tools/make-medium' --out '" + (demo / "busy").string() +
                                 "' --unique XYZ98765432 --days 60 --receipts 200 > /dev/null";
        ASSERT_EQ(std::system(busy.c_str()), 0);
    }

    // Starts the program, its window at the top left at the size the clicks below know.
    void Start() {
        std::ofstream(demo / "varnexzdv.cfg") << "[LAYOUT]\nWINPOSX=0\nWINPOSY=0\nWINSIZEX=848\nWINSIZEY=646\nSPLIT1=330\n";
        program.emplace(demo);
        window = program->WaitForWindow(kMainWindow);
        ASSERT_TRUE(window) << "main window not found";
    }

    // Holds the program still once `working` is true of what it left on disk (looked at again
    // while it is held: a program that was not caught working is let go); false when that did not
    // come within minutes.
    bool HoldWhile(const std::function<bool()>& working) {
        ChildProcess& process = program->Process();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        while (!process.Ended() && std::chrono::steady_clock::now() < deadline) {
            if (working()) {
                if (!process.Hold()) return false;
                if (working()) return true;
                process.Release();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // "Dodaj" with the medium in `medium` chosen in the toolkit's file chooser and its question
    // answered "Tak" (the default button).
    void Add(const fs::path& medium) {
        // A window just mapped may still be laying itself out and miss the first click.
        std::optional<XWindowId> chooser;
        for (int attempt = 0; attempt < 6 && !chooser; ++attempt) {
            ASSERT_TRUE(Click(*window, 24, 47));
            chooser = program->WaitForWindow("Wybierz katalog nośnika kopii", 15);
        }
        ASSERT_TRUE(chooser) << "no file chooser";
        ASSERT_TRUE(TypeText(*chooser, (medium / "varnex.dat").string()));
        ASSERT_TRUE(PressKey(*chooser, "Return"));
        const std::optional<XWindowId> question = program->WaitForWindow("Pytanie");
        ASSERT_TRUE(question) << "no question before adding";
        ASSERT_TRUE(PressKey(*question, "Return"));
    }

    TemporaryCurrentFolder folder{true};
    fs::path demo;
    std::optional<ProgramRun> program;
    std::optional<XWindowId> window;
};

// Held while a journal of the add's transaction is on disk, the program is sent SIGTERM: it ends
// with 0, and the caches' folder holds what it held before the add.
TEST_F(LogoutDuringWorkTest, SigtermDuringAnAddEndsItAndLeavesTheCachesAsTheyWere) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const fs::path cache = demo / "cache";
    const std::set<std::string> before = Names(cache);
    Add(demo / "busy");
    const auto journalShows = [&] {
        for (const std::string& name : Names(cache)) {
            if (name.size() > 8 && name.compare(name.size() - 8, 8, "-journal") == 0) return true;
        }
        return false;
    };
    ASSERT_TRUE(HoldWhile(journalShows)) << "no add was seen writing";
    program->Signal(SIGTERM);
    program->Process().Release();
    EXPECT_EQ(program->WaitForExit(120), 0);
    EXPECT_EQ(Names(cache), before);
}

// Held while the document report of the busy medium is being written into its temporary beside an
// older report, the program is sent SIGTERM: it ends with 0, the old report as it was, no file beside it.
TEST_F(LogoutDuringWorkTest, SigtermDuringAReportEndsItAndLeavesTheOldReport) {
    const std::string add = "'" VARNEX_BINARY_DIR "/tools/add-medium' --install '" + demo.string() + "' '" +
                            (demo / "busy").string() + "' > /dev/null";
    ASSERT_EQ(std::system(add.c_str()), 0);
    const fs::path reports = demo / "raporty";
    fs::create_directory(reports);
    std::ofstream(reports / "raport.pdf") << "poprzedni raport\n";
    // A second name after "raport" keeps the chooser from completing the name typed below.
    std::ofstream(reports / "raport-stary.txt") << "stary\n";
    ASSERT_NO_FATAL_FAILURE(Start());

    // The cash register is the first row of the tree: open it, go down to its medium and activate
    // it; the documents list is filled. Every row chosen, "Raportuj", "Zapis do pliku".
    ASSERT_TRUE(Click(*window, 120, 80));
    ASSERT_TRUE(PressKey(*window, "Right"));
    ASSERT_TRUE(PressKey(*window, "Down"));
    ASSERT_TRUE(PressKey(*window, "Return"));
    // A list not filled yet has no rows to choose: "Raportuj" then warns, and is pressed again.
    std::optional<XWindowId> output;
    for (int attempt = 0; attempt < 10 && !output; ++attempt) {
        ASSERT_TRUE(Click(*window, 400, 300));
        ASSERT_TRUE(PressKey(*window, "ctrl+a"));
        ASSERT_TRUE(Click(*window, 792, 595));
        std::optional<XWindowId> warning;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!output && !warning && std::chrono::steady_clock::now() < deadline) {
            output = FindVisibleWindow(program->Process().Pid(), "Parametry raportu");
            warning = FindVisibleWindow(program->Process().Pid(), "Ostrzeżenie");
        }
        if (warning) {
            ASSERT_TRUE(PressKey(*warning, "Return"));
        }
    }
    ASSERT_TRUE(output) << "no report output question";
    ASSERT_TRUE(Click(*output, 70, 42));
    const std::optional<XWindowId> chooser = program->WaitForWindow("Podaj nazwę pliku do zapisania");
    ASSERT_TRUE(chooser) << "no file chooser";
    // Typed without its extension: the program asks itself whether to replace "raport.pdf".
    ASSERT_TRUE(TypeText(*chooser, (reports / "raport").string()));
    SaveScreenshot(*chooser, ScreenshotFile("logout-report-file-chooser"));
    // The name's completion list, when it has opened, takes the first Return: press it again then.
    std::optional<XWindowId> question;
    for (int attempt = 0; attempt < 5 && !question; ++attempt) {
        if (FindVisibleWindow(program->Process().Pid(), "Podaj nazwę pliku do zapisania")) {
            ASSERT_TRUE(PressKey(*chooser, "Return"));
        }
        question = program->WaitForWindow("Pytanie", 10);
    }
    if (!question) question = program->WaitForWindow("Pytanie");
    ASSERT_TRUE(question) << "no question before replacing the report";
    SaveScreenshot(*question, ScreenshotFile("logout-report-replace-question"));
    ASSERT_TRUE(PressKey(*question, "alt+t"));

    const auto temporaryShows = [&] {
        for (const std::string& name : Names(reports)) {
            if (name.rfind(".vx", 0) == 0) return true;
        }
        return false;
    };
    ASSERT_TRUE(HoldWhile(temporaryShows)) << "no report was seen writing";
    EXPECT_EQ(ReadFileContents((reports / "raport.pdf").string()), "poprzedni raport\n");
    program->Signal(SIGTERM);
    program->Process().Release();
    EXPECT_EQ(program->WaitForExit(120), 0);
    EXPECT_EQ(Names(reports), (std::set<std::string>{"raport-stary.txt", "raport.pdf"}));
    EXPECT_EQ(ReadFileContents((reports / "raport.pdf").string()), "poprzedni raport\n");
}

}  // namespace
