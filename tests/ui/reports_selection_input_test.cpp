// The daily-reports list of "Raporty" driven by real input: xdotool moves the pointer, clicks and
// presses keys on the test display, so the toolkit marks rows and sends its list events in its own
// order (on GTK the focus event comes before a Shift range is marked, and nothing follows the
// range). One selected report shows its printout; a range of two empties the view.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <wx/richtext/richtextctrl.h>

#include "support/screenshot.h"
#include "support/shop_medium.h"
#include "ui/main_window_fixture.h"

namespace {

class ReportsSelectionInputTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ShopMediumOptions options;
        options.days = 5;
        options.receiptsPerDay = 5;
        WriteShopMedium(Folder() + "/medium", options, *keys_);
        ASSERT_EQ(ImportMedium(Folder() + "/medium"), ResultOk);
        OpenFrame();
        Tree()->SelectItem(Children(Tree()->GetRootItem()).at(0));
        ShowPage(kIdReportsPage);
        Press(kIdReportsFilter);
        ASSERT_GE(List()->GetItemCount(), 3);
        // The window must hold the keyboard focus as a user's window does (no window manager gives
        // it here): a list that never had the focus has no current row and ignores clicks.
        frame->SetTitle("selection input");
        Xdotool("search --sync --onlyvisible --pid " + std::to_string(getpid()) +
                " --name '^selection input$' windowfocus --sync");
        for (int pass = 0; pass < 5; ++pass) PumpInput();
    }

    wxListCtrl* List() const { return Find<wxListCtrl>(kIdReportsList); }
    wxRichTextCtrl* Printout() const { return Find<wxRichTextCtrl>(kIdReportText); }

    // Runs xdotool with `arguments` on the test display, then lets the window handle what came.
    static void Xdotool(const std::string& arguments) {
        ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
    }

    // "mousemove" arguments to the middle of the list's row, in screen coordinates.
    std::string ToRow(long row) const {
        wxRect rect;
        EXPECT_TRUE(List()->GetItemRect(row, rect));
        const wxPoint inList(rect.x + 40, rect.y + rect.height / 2);
        const wxPoint at = List()->ClientToScreen(inList);
        return "mousemove --sync " + std::to_string(at.x) + " " + std::to_string(at.y);
    }

    // The window system's events reach the toolkit only in a yield: the tests run no main loop.
    static void PumpInput() {
        wxTheApp->Yield(true);
        DispatchPending();
    }

    static bool WaitForInput(const std::function<bool()>& condition) {
        return WaitUntil([&] {
            PumpInput();
            return condition();
        });
    }

    long SelectedCount() const { return List()->GetSelectedItemCount(); }
    long Focused() const { return List()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED); }

    // Clicks `row` alone and waits until its printout is shown.
    void ClickRowAlone(long row) {
        Xdotool(ToRow(row) + " click 1");

        EXPECT_TRUE(WaitForInput([&] { return SelectedCount() == 1 && Focused() == row && !Printout()->IsEmpty(); }))
            << "selected " << SelectedCount() << ", focused " << Focused();
    }

    // Waits until the toolkit has marked `count` rows with `focused` the current one and the printout
    // shows a report only for one of them, then lets a few passes run for whatever follows.
    void WaitForSelection(long count, long focused) {
        EXPECT_TRUE(WaitForInput([&] {
            return SelectedCount() == count && Focused() == focused && Printout()->IsEmpty() == (count != 1);
        })) << "selected " << SelectedCount() << ", focused " << Focused();
        for (int pass = 0; pass < 5; ++pass) PumpInput();
    }
};

TEST_F(ReportsSelectionInputTest, ShiftClickOnASecondRowEmptiesThePrintout) {
    ClickRowAlone(1);
    Xdotool("keydown shift " + ToRow(2) + " click 1 keyup shift");
    WaitForSelection(2, 2);
    SaveScreenshot("reports-selection-shift-click");
    EXPECT_EQ(Focused(), 2);
    EXPECT_TRUE(Printout()->IsEmpty()) << "two selected rows show no printout";

    // A plain click on one row shows it again.
    ClickRowAlone(0);
}

TEST_F(ReportsSelectionInputTest, ShiftDownEmptiesThePrintoutAndDownAloneShowsTheNextRow) {
    ClickRowAlone(1);
    Xdotool("key --clearmodifiers shift+Down");
    WaitForSelection(2, 2);
    SaveScreenshot("reports-selection-shift-down");
    EXPECT_EQ(Focused(), 2);
    EXPECT_TRUE(Printout()->IsEmpty()) << "two selected rows show no printout";

    Xdotool("key --clearmodifiers Down");
    WaitForSelection(1, 3);
    EXPECT_EQ(Focused(), 3);
    EXPECT_FALSE(Printout()->IsEmpty()) << "one selected row shows its printout";
}

}  // namespace
