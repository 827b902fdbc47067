// The built program run as a user runs it, out of process: started in a demo installation made by
// scripts/prepare-demo, the demo medium added with "Dodaj" through the toolkit's own file chooser
// driven by the keyboard, the import waited for, the program closed with its question answered,
// and the register on disk checked.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <wx/wxsqlite3.h>

#include "support/temporary_folder.h"
#include "ui/program_run.h"

namespace {

namespace fs = std::filesystem;

const char kMainWindow[] = "VARNEX Archiwum";

// The register's media as "unique number|medium|cached state|folder", one string each.
std::vector<std::string> RegisteredMedia(const fs::path& installation) {
    std::vector<std::string> media;
    const fs::path registry = installation / "cache" / "registry.sq3";
    if (!fs::exists(registry)) return media;
    try {
        wxSQLite3Database db;
        db.Open(registry.string(), wxEmptyString, WXSQLITE_OPEN_READONLY);
        wxSQLite3ResultSet rows = db.ExecuteQuery("SELECT uniqnum, volumeid, iscached, path FROM volumes ORDER BY id");
        while (rows.NextRow()) {
            media.push_back(std::string((rows.GetString(0) + "|" + rows.GetString(1) + "|" + rows.GetString(2) + "|" +
                                         rows.GetString(3))
                                            .utf8_str()));
        }
    } catch (const wxSQLite3Exception&) {
        // Being written by the program: read again later.
    }
    return media;
}

TEST(ProgramJourney, AddsTheDemoMediumThroughTheFileChooserAndKeepsItInTheRegister) {
    if (!fs::exists(VARNEX_BINARY_DIR "/caps-key/private.pem")) GTEST_SKIP() << "the build was given a public key only";
    TemporaryCurrentFolder folder{true};
    const fs::path demo = folder.Path() / "demo";
    const std::string prepare = "'" VARNEX_SOURCE_DIR "/scripts/prepare-demo' '" VARNEX_BINARY_DIR "' '" +
                                demo.string() + "' > /dev/null";
    ASSERT_EQ(std::system(prepare.c_str()), 0);

    ProgramRun program(demo);
    const std::optional<XWindowId> window = program.WaitForWindow(kMainWindow);
    ASSERT_TRUE(window) << "main window not found";

    // "Dodaj" is the first button above the tree. A window just mapped may still be laying itself
    // out and miss the first click: click again until the chooser opens.
    std::optional<XWindowId> chooser;
    for (int attempt = 0; attempt < 6 && !chooser; ++attempt) {
        ASSERT_TRUE(Click(*window, 24, 47));
        chooser = program.WaitForWindow("Wybierz katalog nośnika kopii", 15);
    }
    ASSERT_TRUE(chooser) << "no file chooser";
    // Typing a path opens the chooser's location field; Enter chooses the file.
    ASSERT_TRUE(TypeText(*chooser, (demo / "medium" / "varnex.dat").string()));
    SaveScreenshot(*chooser, ScreenshotFile("journey-program-file-chooser"));
    ASSERT_TRUE(PressKey(*chooser, "Return"));

    const std::optional<XWindowId> question = program.WaitForWindow("Pytanie");
    ASSERT_TRUE(question) << "no question before adding";
    SaveScreenshot(*question, ScreenshotFile("journey-program-add-question"));
    ASSERT_TRUE(PressKey(*question, "Return"));  // "Tak" is the default button

    // The import ends with the medium loaded and no message: the main window is alone again.
    const std::string loaded = "ABC12345678|1|1|" + (demo / "medium").string();
    std::vector<std::string> media;
    for (int wait = 0; wait < 600; ++wait) {
        media = RegisteredMedia(demo);
        if (media == std::vector<std::string>{loaded} &&
            program.VisibleWindowTitles() == std::vector<std::string>{kMainWindow})
            break;
        ASSERT_FALSE(program.WaitForExit(0)) << "the program ended";
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_EQ(media, std::vector<std::string>{loaded});
    EXPECT_EQ(program.VisibleWindowTitles(), std::vector<std::string>{kMainWindow}) << "no message may stay open";
    // The cash register is the first row of the tree: open it to show its medium.
    EXPECT_TRUE(Click(*window, 120, 80));
    EXPECT_TRUE(PressKey(*window, "Right"));
    EXPECT_TRUE(PressKey(*window, "Down"));
    EXPECT_TRUE(SaveScreenshot(*window, ScreenshotFile("journey-program-medium-added")));

    // Closing asks first; "Tak" ends the program with 0.
    EXPECT_EQ(CloseAnsweringYes(program, *window), 0);
    EXPECT_EQ(RegisteredMedia(demo), std::vector<std::string>{loaded}) << "the register keeps the medium";
    for (const char* cache : {"ABC12345678.sq1", "ABC12345678.sq2", "ABC12345678.sq3"})
        EXPECT_GT(fs::file_size(demo / "cache" / cache), 0u) << cache;
    EXPECT_TRUE(fs::exists(demo / "varnexzdv.cfg"));
}

}  // namespace
