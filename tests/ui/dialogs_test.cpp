// Tests of the program's dialogs as the user sees them: each opens with its title, identifier, size
// and every control visible (a screenshot of each is saved), and the medium, sale-line, output-mode
// and progress dialogs answer with their codes and flags.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <wx/image.h>

#include "support/modal_dialog.h"
#include "support/screenshot.h"
#include "ui/dialog_checks.h"
#include "ui/dialog_results.h"
#include "ui/zdv_about_main.h"
#include "ui/zdv_dialog_konfiguracji.h"
#include "ui/zdv_nosnik_dialog.h"
#include "ui/zdv_preview_pozycja.h"
#include "ui/zdv_preview_report.h"
#include "ui/zdv_progress_bar.h"
#include "ui/zdv_sposob_raportu.h"

namespace {

// Registers the PNG image handler unless one is already present. Each test can then run alone, and
// repeated SetUp calls do not register it twice.
class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
    }
};

// Must be called while the dialog is shown, because HiddenOrClippedControls treats a child that is
// not shown on screen as hidden. GetSize is the outer size, including the frame. The title is
// compared after UTF-8 decoding.
void ExpectOpenAsDesigned(wxDialog& dialog, const char* title, int id, wxSize size, const std::string& screenshot) {
    EXPECT_EQ(dialog.GetTitle(), Utf8(title));
    EXPECT_EQ(dialog.GetId(), id);
    EXPECT_EQ(dialog.GetSize(), size);
    EXPECT_EQ(HiddenOrClippedControls(&dialog), std::vector<std::string>());
    EXPECT_TRUE(SaveScreenshot(screenshot));
}

// The checks run inside the modal run, and the callback never ends the dialog. A result of
// kModalLeftOpen therefore shows that no dialog closes itself on opening.
TEST_F(DialogsTest, EveryModalDialogOpensAsDesigned) {
    const struct {
        std::function<wxDialog*()> make;
        const char* title;
        int id;
        wxSize size;
        const char* screenshot;
    } cases[] = {
        {[] { return new ZDVAboutMain(nullptr, "3.1", "VARNEX"); }, "O programie", kIdAboutMain, {446, 278},
         "dialog-about"},
        {[] { return new ZDVDialogKonfiguracji(nullptr); }, "Konfiguracja", kIdDialogKonfiguracji, {496, 139},
         "dialog-configuration"},
        {[] {
             // The message is set before the dialog opens. It is five lines long, so the clipping
             // check also shows that long text fits within 335x180.
             auto* dialog = new ZDVNosnikDialog(nullptr);
             dialog->SetMessage(Utf8("W lokalizacji:\n[/media/kopia]\nnie odnaleziono nośnika 3 dla kasy ABC 12345678 "
                                     "urządzenia 12\nZnajduje się tam nośnik 2 dla kasy ABC 12345678 urządzenia 12\n"));
             return dialog;
         },
         "Sprawdź nośnik", kIdNosnikDialog, {335, 180}, "dialog-medium"},
        {[] { return new ZDVPreviewPozycja(nullptr); }, "Pozycja", kIdPreviewPozycja, {477, 234}, "dialog-sale-line"},
        {[] { return new ZDVPreviewReport(nullptr); }, "Podgląd raportu", kIdPreviewReport, {660, 600},
         "dialog-report-preview"},
        {[] { return new ZDVSposobRaportu(nullptr, true); }, "Parametry raportu", kIdSposobRaportu, {424, 119},
         "dialog-output-mode"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Each dialog is destroyed at the end of its iteration.
        DialogPtr<wxDialog> dialog(c.make());
        const int result =
            RunModal(*dialog, [&] { ExpectOpenAsDesigned(*dialog, c.title, c.id, c.size, c.screenshot); });
        EXPECT_EQ(result, kModalLeftOpen);
    }
}

// The close box ends a dialog as its cancel does: the "Anuluj" (wxID_CANCEL) of "Konfiguracja" is
// pressed, elsewhere the dialog ends with wxID_CANCEL.
TEST_F(DialogsTest, CloseBoxCancels) {
    // The configuration dialog ends with its own kDialogCancel code; the other two end with
    // wxID_CANCEL.
    const struct {
        std::function<wxDialog*()> make;
        int result;
    } cases[] = {
        {[] { return new ZDVDialogKonfiguracji(nullptr); }, kDialogCancel},
        {[] { return new ZDVPreviewPozycja(nullptr); }, wxID_CANCEL},
        {[] { return new ZDVPreviewReport(nullptr); }, wxID_CANCEL},
    };
    for (const auto& c : cases) {
        DialogPtr<wxDialog> dialog(c.make());
        // Close sends the same close event as the close box.
        EXPECT_EQ(RunModal(*dialog, [&] { dialog->Close(); }), c.result) << dialog->GetTitle();
    }
}

// The progress dialog is shown with Show and is not run modally, so the test waits until it is
// mapped on screen before checking visibility.
TEST_F(DialogsTest, ProgressDialogOpensWithoutAModalLoop) {
    DialogPtr<ZDVProgressBar> progress(new ZDVProgressBar(nullptr));
    progress->Show();
    ASSERT_TRUE(WaitUntil([&] { return progress->IsShownOnScreen(); }));
    EXPECT_FALSE(progress->IsModal());
    // A Pulse on the shown dialog comes before the layout checks and the screenshot.
    progress->Pulse();
    ExpectOpenAsDesigned(*progress, "Wykonywanie...", kIdProgressBar, {568, 97}, "dialog-progress");
}

// "Przerwij" only marks the dialog; a close request from the window manager counts as "Przerwij"
// and leaves the dialog open for the add-medium command to destroy.
TEST_F(DialogsTest, ProgressDialogAbortStaysSet) {
    // A second click leaves the abort flag set; it does not toggle it.
    DialogPtr<ZDVProgressBar> progress(new ZDVProgressBar(nullptr));
    progress->Show();
    EXPECT_FALSE(progress->AbortRequested());
    Click(FindById<wxButton>(progress.get(), kIdProgressAbort));
    EXPECT_TRUE(progress->AbortRequested());
    Click(FindById<wxButton>(progress.get(), kIdProgressAbort));
    EXPECT_TRUE(progress->AbortRequested());

    DialogPtr<ZDVProgressBar> closed(new ZDVProgressBar(nullptr));
    closed->Show();
    // Close returns false because the close is vetoed, yet the abort flag is set and the dialog
    // stays shown.
    EXPECT_FALSE(closed->Close());
    EXPECT_TRUE(closed->AbortRequested());
    EXPECT_TRUE(closed->IsShown());
}

// Each button ends the medium dialog with its own code. The message is set before the modal run,
// so finding it during the run shows the init-dialog event kept it.
TEST_F(DialogsTest, MediumDialogButtonsEndWithTheirCodes) {
    const struct {
        int button;
        int result;
    } cases[] = {{kIdNosnikChangePath, kDialogChangePath}, {kIdNosnikRetry, kDialogRetry},
                 {kIdNosnikCancel, kDialogCancel}};
    for (const auto& c : cases) {
        DialogPtr<ZDVNosnikDialog> dialog(new ZDVNosnikDialog(nullptr));
        dialog->SetMessage("Brak pliku");
        wxString shownMessage;
        const int result = RunModal(*dialog, [&] {
            // Records the message only when a static text with exactly that label exists on the
            // dialog.
            shownMessage = FindByLabel<wxStaticText>(dialog.get(), "Brak pliku") != nullptr ? "Brak pliku" : "";
            Click(FindById<wxButton>(dialog.get(), c.button));
        });
        EXPECT_EQ(result, c.result) << c.button;
        EXPECT_EQ(shownMessage, "Brak pliku") << "the message must survive the init-dialog event";
    }
    DialogPtr<ZDVNosnikDialog> dialog(new ZDVNosnikDialog(nullptr));
    // The dialog has no wxID_CANCEL button, so Escape ends nothing and RunModal reports
    // kModalLeftOpen.
    EXPECT_EQ(RunModal(*dialog, [&] { PressEscape(*dialog); }), kModalLeftOpen) << "no cancel button: Escape does nothing";
}

// Each case sets whether preview is allowed, which button is clicked and the no-graphics check.
// GetPrintGraphics must be the inverse of that check.
TEST_F(DialogsTest, OutputModeDialogButtonsAndGraphicsChoice) {
    const struct {
        bool previewAllowed;
        int button;
        bool noGraphics;
        int result;
    } cases[] = {
        {false, kIdOutputSaveToFile, false, kDialogSaveToFile},
        {false, kIdOutputPrint, true, kDialogPrint},
        {true, kIdOutputPreview, false, kDialogPreview},
        {true, kIdOutputCancel, true, kDialogAccept},
        {false, kIdOutputPreview, false, kModalLeftOpen},  // disabled: the click does nothing
    };
    for (const auto& c : cases) {
        DialogPtr<ZDVSposobRaportu> dialog(new ZDVSposobRaportu(nullptr, c.previewAllowed));
        bool previewEnabled = false;
        const int result = RunModal(*dialog, [&] {
            // The enabled state is read while the dialog is shown, so it reflects the
            // previewAllowed passed to the constructor.
            previewEnabled = FindById<wxButton>(dialog.get(), kIdOutputPreview)->IsEnabled();
            auto* check = FindByLabel<wxCheckBox>(dialog.get(), Utf8("Nie drukuj grafik i kodów kreskowych"));
            check->SetValue(c.noGraphics);
            Click(FindById<wxButton>(dialog.get(), c.button));
        });
        EXPECT_EQ(result, c.result) << c.button;
        EXPECT_EQ(previewEnabled, c.previewAllowed);
        // Read after the run ends; in the disabled-preview case the checkbox was still set before
        // the click.
        EXPECT_EQ(dialog->GetPrintGraphics(), !c.noGraphics);
    }
}

TEST_F(DialogsTest, SaleLineDialogShowsTheTextUntilClosed) {
    // ShowText returns only after the dialog has ended. The checks are therefore queued with
    // CallAfter to run inside its loop.
    DialogPtr<ZDVPreviewPozycja> dialog(new ZDVPreviewPozycja(nullptr));
    wxString shown;
    dialog->CallAfter([&] {
        // The queued callback can run before the window is mapped, so it waits until the dialog is
        // shown on screen.
        WaitUntil([&] { return dialog->IsShownOnScreen(); });
        shown = FindById<wxTextCtrl>(dialog.get(), kIdPozycjaText)->GetValue();
        SaveScreenshot("dialog-sale-line-text");
        PressEscape(*dialog);
    });
    // The text control must show this line exactly.
    dialog->ShowText(Utf8("Chleb żytni 0,5 kg   1 x 4,50 = 4,50 A"));
    EXPECT_EQ(shown, Utf8("Chleb żytni 0,5 kg   1 x 4,50 = 4,50 A"));
    EXPECT_FALSE(dialog->IsModal());
    // Escape ended the dialog with wxID_CANCEL, and it is no longer modal once ShowText returns.
    EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
}

}  // namespace
