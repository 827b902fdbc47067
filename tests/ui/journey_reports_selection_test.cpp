// The daily-reports list of "Raporty" in the built program, out of process, driven as a user drives
// it (xdotool clicks and keys on the test display): one clicked report shows its printout beside the
// list; a second row added with Shift+Down empties the printout. What the window shows is read from
// screenshots: the selected rows by their highlight, the printout by its dark text. (Shift+click is
// driven in process, reports_selection_input_test.cpp.)
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <wx/image.h>

#include "support/temporary_folder.h"
#include "ui/program_run.h"

namespace {

namespace fs = std::filesystem;

const char kMainWindow[] = "VARNEX Archiwum";
// The window at the top left, the tree side and the daily-reports list at known widths.
constexpr int kTreeSide = 330;
constexpr int kReportsList = 300;
// Left edge of the notebook: the window's border, the tree side and the sash.
constexpr int kNotebookLeft = 5 + kTreeSide + 7;
constexpr int kListX = kNotebookLeft + 60;       // inside the list's "Data" column
constexpr int kPrintoutLeft = kNotebookLeft + kReportsList + 30;

class ReportsSelectionJourney : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(VARNEX_BINARY_DIR "/caps-key/private.pem")) GTEST_SKIP() << "the build was given a public key only";
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxInitAllImageHandlers();
        demo = folder.Path() / "demo";
        const std::string prepare = "'" VARNEX_SOURCE_DIR "/scripts/prepare-demo' '" VARNEX_BINARY_DIR "' '" +
                                    demo.string() + "' > /dev/null";
        ASSERT_EQ(std::system(prepare.c_str()), 0);
        const std::string add = "'" VARNEX_BINARY_DIR "/tools/add-medium' --install '" + demo.string() + "' '" +
                                (demo / "medium").string() + "' > /dev/null";
        ASSERT_EQ(std::system(add.c_str()), 0);
        std::ofstream(demo / "varnexzdv.cfg") << "[LAYOUT]\nWINPOSX=0\nWINPOSY=0\nWINSIZEX=848\nWINSIZEY=646\nSPLIT1="
                                              << kTreeSide << "\nSPLIT3=" << kReportsList << "\n";
        program.emplace(demo);
        window = program->WaitForWindow(kMainWindow);
        ASSERT_TRUE(window) << "main window not found";
        // The cash register is the first row of the tree: open it, go down to its medium and activate
        // it; both lists are filled. Then the "Raporty" tab, the third.
        ASSERT_TRUE(Click(*window, 120, 80));
        ASSERT_TRUE(PressKey(*window, "Right"));
        ASSERT_TRUE(PressKey(*window, "Down"));
        ASSERT_TRUE(PressKey(*window, "Return"));
        ASSERT_TRUE(WaitForShot([](const wxImage& image) { return Ink(image, wxRect(345, 200, 250, 300)) > 1000; },
                                "journey-reports-selection-documents"))
            << "the documents list is not filled";
        // The tab may miss a click while the window still lays out its pages: click until it shows.
        bool shown = false;
        for (int attempt = 0; attempt < 5 && !shown; ++attempt) {
            ASSERT_TRUE(Click(*window, kNotebookLeft + 225, 45));
            shown = WaitForShot(
                [](const wxImage& image) { return PrintoutInk(image) == 0 && Ink(image, wxRect(345, 330, 250, 230)) > 1000; },
                "journey-reports-selection-reports", 5);
        }
        ASSERT_TRUE(shown) << "the daily reports are not shown";
    }

    // A picture of the window now.
    wxImage Shot() {
        const fs::path file = folder.Path() / "shot.png";
        fs::remove(file);
        if (!SaveScreenshot(*window, file)) return wxImage();
        return wxImage(file.string(), wxBITMAP_TYPE_PNG);
    }

    // Waits until the window's picture passes `check`; false after the time-out.
    bool WaitForShot(const std::function<bool(const wxImage&)>& check, const std::string& name, int seconds = 30) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        wxImage image;
        while (std::chrono::steady_clock::now() < deadline) {
            image = Shot();
            if (image.IsOk() && check(image)) {
                image.SaveFile((ScreenshotFile(name)).string(), wxBITMAP_TYPE_PNG);
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        if (image.IsOk()) image.SaveFile((ScreenshotFile(name + "-failed")).string(), wxBITMAP_TYPE_PNG);
        return false;
    }

    // The number of pixel rows of the list's "Data" column in the selection's highlight colour; `top`
    // (when given) receives the first of them.
    static int HighlightedRows(const wxImage& image, int* top = nullptr) {
        int rows = 0;
        for (int y = 100; y < image.GetHeight(); ++y) {
            const int r = image.GetRed(kListX, y), g = image.GetGreen(kListX, y), b = image.GetBlue(kListX, y);
            if (b > 180 && r < 120 && g < 180) {
                if (rows++ == 0 && top != nullptr) *top = y;
            }
        }
        return rows;
    }

    // Dark pixels (text) in the rectangle of the picture.
    static int Ink(const wxImage& image, const wxRect& rect) {
        int ink = 0;
        for (int y = rect.y; y < rect.GetBottom() && y < image.GetHeight(); ++y) {
            for (int x = rect.x; x < rect.GetRight() && x < image.GetWidth(); ++x) {
                if (image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100) ++ink;
            }
        }
        return ink;
    }

    // Text in the printout view, right of the list.
    static int PrintoutInk(const wxImage& image) { return Ink(image, wxRect(kPrintoutLeft, 330, 830 - kPrintoutLeft, 270)); }

    // Clicks a row in the middle of the list and waits until it is the one selected row with its
    // printout; the row's height, and its top in `top`.
    int ClickOneRow(int* top) {
        int rowHeight = 0;
        EXPECT_EQ(std::system(("xdotool mousemove --sync " + std::to_string(kListX) + " 420 click 1").c_str()), 0);
        EXPECT_TRUE(WaitForShot(
            [&](const wxImage& image) {
                rowHeight = HighlightedRows(image, top);
                return rowHeight > 10 && PrintoutInk(image) > 200;
            },
            "journey-reports-selection-one-row"))
            << "one clicked row shows its printout";
        return rowHeight;
    }

    TemporaryCurrentFolder folder{true};
    fs::path demo;
    std::optional<ProgramRun> program;
    std::optional<XWindowId> window;
};

TEST_F(ReportsSelectionJourney, ShiftDownEmptiesThePrintout) {
    int top = 0;
    const int rowHeight = ClickOneRow(&top);
    ASSERT_GT(rowHeight, 10);
    ASSERT_TRUE(PressKey(*window, "shift+Down"));
    EXPECT_TRUE(WaitForShot(
        [&](const wxImage& image) { return HighlightedRows(image) >= 2 * rowHeight - 2 && PrintoutInk(image) == 0; },
        "journey-reports-selection-shift-down"))
        << "two selected rows show no printout";
    EXPECT_EQ(CloseAnsweringYes(*program, *window), 0);
}

}  // namespace
