// A long report in the real window, with real input: the document report of a week of a busy shop
// (hundreds of PDF pages) saved over an earlier report through the real file chooser
// and the real question, then stopped with "Przerwij" clicked by xdotool. The report, written as
// its documents are read, is held at a known check while the test looks at the screen as the X
// server shows it: the progress dialog is up and counts the documents, the window is painted (no
// file chooser left on it, nothing black) and takes no command.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include <wx/button.h>

#include "support/file_contents.h"
#include "support/modal_dialog.h"
#include "support/screenshot.h"
#include "support/shop_medium.h"
#include "support/toolkit_drawing.h"
#include "ui/main_window_fixture.h"
#include "ui/native_dialogs.h"
#include "ui/progress_bar.h"
#include "ui/long_work.h"
#include "ui/sposob_raportu.h"
#include "ui/user_dialogs.h"
#include "ui/worker_hold.h"
#include "ui/x11_screen.h"

namespace fs = std::filesystem;

namespace {

const char kNumber[] = "SKLEP2024";
const std::string kEarlierReport = "%PDF- raport z zeszlego tygodnia\n";
// The report is held at this check: one per document read, well inside its 4 200 documents. Being
// held, the report is as long as the test needs however fast the machine is.
constexpr int kHoldAtCheck = 3000;

// The pixels inside `area` but outside `hole` (screen coordinates) for which `test` holds, as a
// share of all of them.
template <typename Test>
double Share(const wxRect& area, const wxRect& hole, Test test) {
    long counted = 0, passed = 0;
    for (int y = area.y; y < area.GetBottom(); ++y) {
        for (int x = area.x; x < area.GetRight(); ++x) {
            if (hole.Contains(x, y)) continue;
            ++counted;
            if (test(x, y)) ++passed;
        }
    }
    return counted == 0 ? 0 : static_cast<double>(passed) / counted;
}

bool Same(const wxImage& a, const wxImage& b, int x, int y) {
    return a.GetRed(x, y) == b.GetRed(x, y) && a.GetGreen(x, y) == b.GetGreen(x, y) && a.GetBlue(x, y) == b.GetBlue(x, y);
}

bool Black(const wxImage& picture, int x, int y) {
    return picture.GetRed(x, y) == 0 && picture.GetGreen(x, y) == 0 && picture.GetBlue(x, y) == 0;
}

class ReportProgressTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ShopMediumOptions options;
        options.uniqueNumber = kNumber;
        options.days = 7;
        options.receiptsPerDay = 600;
        OpenWithShopMedium(options);
        ASSERT_FALSE(HasFatalFailure());
        state.uniqnum = kNumber;
        int count = 0;
        ASSERT_EQ(ZDVStorage::GetDocumentList(kNumber, {}, {}, false, -1, -1, false, state.rows, count), ResultOk);
        ASSERT_GT(state.rows.size(), 4000u);
        for (size_t i = 0; i < state.rows.size(); ++i) all.Add(static_cast<int>(i));
    }

    DocumentListState state;
    wxArrayInt all;
};

TEST_F(ReportProgressTest, PrzerwijStopsAPdfOfHundredsOfPagesAndLeavesTheEarlierReport) {
    const std::optional<XWindowId> window = WaitForOwnWindow(std::string(frame->GetTitle().utf8_str()));
    ASSERT_TRUE(window);
    ASSERT_TRUE(FocusWindow(*window));
    DispatchPending();

    // The report's checks: the one at kHoldAtCheck waits until "Przerwij" has asked it to stop.
    std::atomic<int> checks{0};
    WorkerHold hold;
    const LongWorkProbe holdTheSave = [&](const std::atomic<bool>& stopRequested) {
        if (++checks == kHoldAtCheck) hold.Wait([&stopRequested] { return stopRequested.load(); });
    };
    std::optional<ScopedLongWorkProbe> probe;

    // The user's steps: "Zapis do pliku"; in the real chooser the name typed without extension and
    // Enter; the real question whether to replace "raport.pdf" answered "Tak".
    std::optional<ScopedUserDialogs> realDialogs(std::in_place, ProgramUserDialogs());
    AnswerOutput(kIdOutputSaveToFile);
    ASSERT_TRUE(WaitUntilToolkitDrawn());
    const wxImage beforeChooser = ReadScreenArea(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
    ASSERT_TRUE(beforeChooser.IsOk());
    wxImage withChooser;  // the screen while the chooser is open
    const std::string chooserTitle = "Podaj nazwę pliku do zapisania";
    std::optional<RepeatedStep> enter;
    OnNativeDialog chooser(chooserTitle, [&](void*, XWindowId chooserWindow) {
        withChooser = ReadScreenArea(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
        // The picture is the baseline of the check below only if it shows the chooser.
        const wxRect chooserRect = WindowScreenRect(chooserWindow).Intersect(wxRect(beforeChooser.GetSize()));
        EXPECT_FALSE(chooserRect.IsEmpty());
        const double chooserUnchanged =
            Share(chooserRect, wxRect(), [&](int x, int y) { return Same(beforeChooser, withChooser, x, y); });
        EXPECT_LT(chooserUnchanged, 0.5) << "fault of the test, not of the program: the picture taken with the file "
                                            "chooser open does not show the chooser, so it cannot serve as the "
                                            "baseline of the window's repainting";
        EXPECT_TRUE(TypeText(chooserWindow, "raport"));
        WriteFileContents("raport.pdf", kEarlierReport);
        probe.emplace(holdTheSave);  // the report starts once the name is chosen
        // GTK drops an Enter that comes while it still looks the typed name up in the folder, so
        // Enter is pressed until the chooser has gone. One pressed as it goes reaches no other window.
        enter.emplace([&, chooserWindow] {
            if (!FindVisibleWindow(getpid(), chooserTitle)) return true;
            PressKey(chooserWindow, "Return");  // fails when the chooser went meanwhile
            return false;
        });
    });
    OnNativeDialog replace("Pytanie", [&](void*, XWindowId question) {
        EXPECT_TRUE(PressKey(question, "Tab"));  // "Nie" is the default
        EXPECT_TRUE(PressKey(question, "Return"));
        realDialogs.reset();  // the messages from here on are recorded
    });

    // Once the save is held and the progress dialog is on screen: the screen read from the X server
    // until the window shows itself repainted (or a generous time has passed), a close request, then
    // "Przerwij" clicked.
    const wxString heldCount = wxString::Format("Dokument 3 000 z %d %03d", static_cast<int>(all.size()) / 1000,
                                                static_cast<int>(all.size()) % 1000);
    bool looked = false, closeRefused = false, frameDisabled = false;
    wxString count;
    double unchanged = 1, blackShare = 1;
    std::optional<std::chrono::steady_clock::time_point> firstLook;
    RepeatedStep look([&] {
        if (hold.GaveUpOnStep(looked ? "\"Przerwij\" was clicked, yet the save still waits at its check"
                                     : "the save waits at its check and the progress dialog never came")) {
            return true;
        }
        if (looked) return false;  // watches the hold until the save has ended
        auto* progress = dynamic_cast<wxDialog*>(wxWindow::FindWindowById(kIdProgressBar));
        if (!hold.Reached() || progress == nullptr || !progress->IsShownOnScreen()) return false;
        // The count the held report told of, once the dialog has shown it; the dialog takes the
        // count in at its own pace, so an earlier one may show first.
        auto* countText = progress->FindWindow("count");
        if (countText == nullptr || countText->GetLabel().empty()) return false;
        count = countText->GetLabel();
        const std::optional<XWindowId> progressWindow =
            FindVisibleWindow(getpid(), std::string(progress->GetTitle().utf8_str()));
        if (!progressWindow) return false;
        if (!firstLook) firstLook = std::chrono::steady_clock::now();
        const wxImage screen = ReadScreenArea(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
        EXPECT_TRUE(screen.IsOk() && withChooser.IsOk());
        if (screen.IsOk() && withChooser.IsOk()) {
            const wxRect window = frame->GetScreenRect().Intersect(wxRect(screen.GetSize()));
            const wxRect dialog = progress->GetScreenRect();
            unchanged = Share(window, dialog, [&](int x, int y) { return Same(withChooser, screen, x, y); });
            blackShare = Share(window, dialog, [&](int x, int y) { return Black(screen, x, y); });
        }
        const bool settled = unchanged < 0.9 && blackShare < 0.01 && count == heldCount;
        if (!settled && std::chrono::steady_clock::now() - *firstLook < std::chrono::seconds(60)) return false;
        EXPECT_TRUE(SaveScreenshot("report-progress-held"));
        frameDisabled = !frame->IsEnabled();
        frame->Close(false);
        closeRefused = !wxTheApp->IsScheduledForDestruction(frame);
        auto* przerwij = dynamic_cast<wxButton*>(progress->FindWindow(kIdProgressAbort));
        EXPECT_NE(przerwij, nullptr);
        if (przerwij != nullptr) {
            const wxPoint at = przerwij->GetScreenPosition() - progress->GetScreenPosition() + przerwij->GetSize() / 2;
            EXPECT_TRUE(Click(*progressWindow, at.x, at.y));
        }
        looked = true;
        return true;
    });

    frame->DoDocumentReport(all, state);

    ASSERT_TRUE(looked) << "the report was not held under the progress dialog";
    EXPECT_EQ(count, heldCount);
    // Unpainted, the window would show the very pixels it showed under the open chooser.
    EXPECT_LT(unchanged, 0.9) << "the window is not painted since the file chooser closed";
    EXPECT_LT(blackShare, 0.01) << "the window is left black";
    EXPECT_TRUE(frameDisabled) << "the window takes other commands while the report runs";
    EXPECT_TRUE(closeRefused);
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_EQ(ReadFileContents("raport.pdf"), kEarlierReport);
    for (const auto& entry : fs::directory_iterator(".")) {
        EXPECT_NE(entry.path().filename().string().rfind(".vx", 0), 0u) << "a temporary file is left behind";
    }
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().message,
              wxString::FromUTF8("Zapis raportu przerwany przez użytkownika: plik ") +
                  wxString((fs::current_path() / "raport.pdf").string()) + wxString::FromUTF8(" pozostał bez zmian."));
    for (const auto& shown : dialogs.shown) {
        EXPECT_NE(shown.message, wxString::FromUTF8("Czy chcesz zakończyć pracę?"));
    }
    EXPECT_TRUE(SaveScreenshot("report-progress-stopped"));
}

}  // namespace
