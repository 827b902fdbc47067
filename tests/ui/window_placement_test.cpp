// Where the windows open, read from the X server: with a window manager (ctest runs these once more
// under openbox on 1920 x 1080 and 1280 x 1024) as with none. The main window's first start stands
// centred on the work area, its decorations counted; every dialog opens centred on the main window,
// the modeless progress dialog too, not at the screen's corner; the print preview opens maximised,
// and restored it stands centred on the main window at the size its control bar needs.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <wx/display.h>

#include "reports/print_model.h"
#include "support/modal_dialog.h"
#include "support/screenshot.h"
#include "ui/main_window_fixture.h"
#include "ui/report_output_ui.h"
#include "ui/x11_frames.h"
#include "ui/zdv_about_main.h"
#include "ui/zdv_dialog_konfiguracji.h"
#include "ui/zdv_nosnik_dialog.h"
#include "ui/zdv_preview_pozycja.h"
#include "ui/zdv_preview_report.h"
#include "ui/zdv_progress_bar.h"
#include "ui/zdv_sposob_raportu.h"

namespace {

using WindowPlacementTest = MainWindowTest;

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
    };
    for (const auto& entry : dialogs) {
        SCOPED_TRACE(entry.name);
        std::unique_ptr<wxDialog> dialog(entry.make());
        std::string seen;
        RunModal(*dialog, [&] {
            EXPECT_TRUE(WaitOnScreen([&] { return ShownCentredOn(dialog->GetTitle(), owner, seen); })) << seen;
            SaveScreenshot(std::string("window-placement-") + entry.name);
            dialog->EndModal(wxID_CANCEL);
        });
    }
}

TEST_F(WindowPlacementTest, TheProgressDialogOpensCentredOnTheMainWindow) {
    OpenFrame();
    const wxRect owner = ShownMainWindow();
    auto* progress = new ZDVProgressBar(frame);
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
