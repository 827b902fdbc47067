// Where the windows open, read from the X server: with a window manager (ctest runs these once more
// under openbox on 1920 x 1080 and 1280 x 1024) as with none. The main window's first start stands
// centred on the work area, its decorations counted; the program started again and again comes back
// at the rectangle it saved each time; every dialog opens centred on the main window,
// the modeless progress dialog too, not at the screen's corner, also when it is the first window of
// its kind that the program shows; the print preview opens maximised,
// and restored it stands centred on the main window at the size its control bar needs.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <wx/display.h>
#include <wx/fileconf.h>

#include "reports/print_model.h"
#include "support/installation_signer.h"
#include "support/modal_dialog.h"
#include "support/screenshot.h"
#include "ui/main_window_fixture.h"
#include "ui/program_run.h"
#include "ui/report_output_ui.h"
#include "ui/x11_frames.h"
#include "ui/zdv_about_main.h"
#include "ui/zdv_dialog_konfiguracji.h"
#include "ui/zdv_nosnik_dialog.h"
#include "ui/zdv_preview_pozycja.h"
#include "ui/zdv_preview_report.h"
#include "ui/zdv_progress_bar.h"
#include "ui/zdv_show_document.h"
#include "ui/zdv_sposob_raportu.h"

namespace {

using WindowPlacementTest = MainWindowTest;

// Makes the toolkit treat `window` as the first window of its decorations that the program shows,
// as each dialog kind is once in a run of the program: it knows no frame size for it, so it maps the
// window at a placeholder size once the window manager has told one, and gives it its own size only
// after the manager has placed it.
void AsFirstOfItsKind(wxTopLevelWindow& window) {
    window.m_decorSize = {};
}

TEST_F(WindowPlacementTest, TheFirstStartStandsCentredOnTheWorkAreaWithItsDecorations) {
    OpenFrame();
    const wxRect area = wxDisplay().GetClientArea();
    std::string seen;
    EXPECT_TRUE(WaitOnScreen([&] { return ShownCentredOn(frame->GetTitle(), area, seen); })) << seen;
    const wxRect shown = ShownMainWindow();
    SaveScreenshot("window-placement-first-start");
    // The pages get the size they were measured for: a window manager's frame comes on top of it.
    if (WindowManagerRunning()) {
        EXPECT_GT(frame->GetSize().y - frame->GetClientSize().y, 0);
    }
    EXPECT_TRUE(area.Contains(shown)) << Describe(shown);
}

// Whether each side of `shown` is within `tolerance` pixels of the same side of `wanted`.
bool Near(const wxRect& shown, const wxRect& wanted, int tolerance) {
    return std::abs(shown.x - wanted.x) <= tolerance && std::abs(shown.y - wanted.y) <= tolerance &&
           std::abs(shown.GetRight() - wanted.GetRight()) <= tolerance &&
           std::abs(shown.GetBottom() - wanted.GetBottom()) <= tolerance;
}

// The window rectangle that the configuration file `path` holds.
wxRect SavedRect(const std::filesystem::path& path) {
    wxFileConfig config("VARNEXZDV", "VARNEX", path.string(), wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    return wxRect(config.ReadLong("/LAYOUT/WINPOSX", -1), config.ReadLong("/LAYOUT/WINPOSY", -1),
                  config.ReadLong("/LAYOUT/WINSIZEX", -1), config.ReadLong("/LAYOUT/WINSIZEY", -1));
}

// The built program, started in this folder again and again, each time with the configuration it
// saved when it was last closed: a window moved and sized by the user comes back there every time
// (not at the screen's corner, nor at its least size, as the window manager would put it), and is
// saved there again; so does a window made as low as it goes.
TEST_F(WindowPlacementTest, ASavedRectangleComesBackAtEveryStart) {
    const std::string key = VARNEX_BINARY_DIR "/caps-key/private.pem";
    if (!std::filesystem::exists(key)) GTEST_SKIP() << "the build was given a public key only";
    namespace is = installation_signer;
    is::WriteSignedCaps(Folder().ToStdString(), is::Gzip(is::CapsJson("1.0", "VARNEX")), key);
    const std::filesystem::path configFile = std::filesystem::path(Folder().ToStdString()) / "varnexzdv.cfg";
    const wxRect area = wxDisplay().GetClientArea();
    constexpr int kLeastHeight = 550;
    const struct {
        const char* name;
        wxRect saved;
        int starts;
    } cases[] = {
        {"moved and sized", wxRect(area.x + 30, area.y + 120, 1102, 825), 10},
        {"at the least height", wxRect(area.x + 30, area.y + 120, 1102, kLeastHeight), 3},
    };
    constexpr int kTolerance = 10;
    for (const auto& entry : cases) {
        const wxRect& saved = entry.saved;
        std::ofstream(configFile) << "[LAYOUT]\nWINPOSX=" << saved.x << "\nWINPOSY=" << saved.y
                                  << "\nWINSIZEX=" << saved.width << "\nWINSIZEY=" << saved.height << "\n";
        for (int start = 1; start <= entry.starts; ++start) {
            SCOPED_TRACE(std::string(entry.name) + ", start " + std::to_string(start));
            ProgramRun program(Folder().ToStdString());
            const std::optional<XWindowId> window = program.WaitForWindow("VARNEX Archiwum");
            ASSERT_TRUE(window) << "main window not found";
            std::optional<wxRect> shown;
            EXPECT_TRUE(WaitOnScreen([&] {
                shown = ShownFrameRect("VARNEX Archiwum");
                return shown && Near(*shown, saved, kTolerance);
            })) << (shown ? Describe(*shown) : "not shown") << ", saved " << Describe(saved);
            SaveScreenshot(*window, ScreenshotFile("window-placement-start-" + std::to_string(start)));
            ASSERT_EQ(CloseAnsweringYes(program, *window), 0);
            const wxRect again = SavedRect(configFile);
            ASSERT_TRUE(Near(again, saved, kTolerance)) << "saved " << Describe(again);
        }
    }
}

TEST_F(WindowPlacementTest, EveryDialogOpensCentredOnTheMainWindow) {
    OpenFrame();
    const wxRect owner = ShownMainWindow();
    wxArrayString lines;
    for (int i = 0; i < 100; ++i) lines.Add(wxString::Format("LINIA %d", i));
    const struct {
        const char* name;
        std::function<wxDialog*()> make;
    } dialogs[] = {
        {"about", [&] { return new ZDVAboutMain(frame, "1.0", "VARNEX"); }},
        {"configuration", [&] { return new ZDVDialogKonfiguracji(frame); }},
        {"medium", [&] { return new ZDVNosnikDialog(frame); }},
        {"sale-line", [&] { return new ZDVPreviewPozycja(frame); }},
        {"report-preview", [&] {
             auto* dialog = new ZDVPreviewReport(frame);
             dialog->SetReportLines(&lines);
             return dialog;
         }},
        {"output", [&] { return new ZDVSposobRaportu(frame, true); }},
        {"document", [&] { return new ZDVShowDocument(frame); }},
    };
    for (const bool firstOfItsKind : {false, true}) {
        for (const auto& entry : dialogs) {
            SCOPED_TRACE(std::string(entry.name) + (firstOfItsKind ? ", the first of its kind" : ""));
            std::unique_ptr<wxDialog> dialog(entry.make());
            if (firstOfItsKind) AsFirstOfItsKind(*dialog);
            std::string seen;
            RunModal(*dialog, [&] {
                EXPECT_TRUE(WaitOnScreen([&] { return ShownCentredOn(dialog->GetTitle(), owner, seen); })) << seen;
                SaveScreenshot(std::string("window-placement-") + entry.name + (firstOfItsKind ? "-first" : ""));
                dialog->EndModal(wxID_CANCEL);
            });
        }
    }
}

TEST_F(WindowPlacementTest, TheProgressDialogOpensCentredOnTheMainWindow) {
    OpenFrame();
    const wxRect owner = ShownMainWindow();
    auto* progress = new ZDVProgressBar(frame);
    // The program's first non-resizable window.
    AsFirstOfItsKind(*progress);
    // As the program shows it: the toolkit maps the dialog while the program yields.
    progress->Show();
    progress->Pulse();
    wxTheApp->Yield(true);
    std::string seen;
    EXPECT_TRUE(WaitOnScreen([&] { return ShownCentredOn(progress->GetTitle(), owner, seen); })) << seen;
    SaveScreenshot("window-placement-progress");
    progress->Destroy();
    DispatchPending();
}

TEST_F(WindowPlacementTest, ThePrintPreviewOpensCentredOnTheMainWindow) {
    OpenFrame();
    const wxRect owner = ShownMainWindow();
    ROPrintModel model;
    model.AddText("RAPORT");
    wxPrintData printData;
    printData.SetPaperId(wxPAPER_A4);
    const wxPageSetupDialogData pageSetup(printData);
    myPreviewFrame* preview = ShowPrintPreview(frame, std::make_shared<const ROPrintModel>(model), "Raport", 0, printData,
                                               &pageSetup, std::make_unique<wxArrayString>());
    ASSERT_NE(preview, nullptr);
    std::string seen;
    EXPECT_TRUE(WaitOnScreen([&] { return ShownCentredOn(preview->GetTitle(), owner, seen); })) << seen;
    SaveScreenshot("window-placement-print-preview");
    // Opened maximised: restored, it stands on the main window too.
    preview->Maximize(false);
    EXPECT_TRUE(WaitOnScreen([&] {
        const std::optional<wxRect> shown = ShownFrameRect(preview->GetTitle());
        return !preview->IsMaximized() && shown && shown->width < owner.width;
    }));
    EXPECT_TRUE(WaitOnScreen([&] { return ShownCentredOn(preview->GetTitle(), owner, seen); })) << seen;
    SaveScreenshot("window-placement-print-preview-restored");
    preview->Destroy();
    DispatchPending();
}

}  // namespace
