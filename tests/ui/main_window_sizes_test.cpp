// The main window with a cash register's medium selected, at the minimum size 600 x 550, the designed
// 848 x 646 and a window as large as the display: from the designed size up every control of every
// page lies whole in the part of the page the user sees, with no scrolling (the filter rows wrap), and
// so does the documents page at the minimum; there the pages too small even for their wrapped rows
// scroll, and every control lies whole inside what scrolling reaches. The tree side shows its buttons, labels and the medium information whole,
// the list headers read whole, and no size from the minimum to the display's prints a toolkit
// warning. Screenshots of each page at each size.
#include <set>
#include <string>
#include <vector>

#include <wx/display.h>

#include "support/screenshot.h"
#include "support/shop_medium.h"
#include "ui/layout_checks.h"
#include "ui/main_window_fixture.h"

namespace {

class MainWindowSizesTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ShopMediumOptions options;
        options.days = 30;
        options.receiptsPerDay = 3;
        options.closed = true;
        WriteShopMedium(Folder() + "/medium", options, *keys_);
        ASSERT_EQ(ImportMedium(Folder() + "/medium"), ResultOk);
    }

    // Lets the window settle at its new size: the toolkit answers a resize asynchronously, and the
    // window lays itself out when the answer comes (the main splitter fills it, border 5 around).
    void Settle(const wxSize& size) {
        EXPECT_TRUE(WaitUntil([&] {
            wxTheApp->Yield(true);
            return frame->GetSize() == size &&
                   Splitter(kIdMainSplitter)->GetSize() == frame->GetClientSize() - wxSize(10, 10) &&
                   LaidOut(Tree()->GetParent());
        })) << frame->GetSize().x << "x" << frame->GetSize().y;
        for (int pass = 0; pass < 5; ++pass) {
            wxTheApp->Yield(true);
            DispatchPending();
        }
    }

    // The panel's children lie inside it: the toolkit has allocated it at its new size and the panel
    // has laid itself out (on the toolkit's frame clock, some time after the window's resize).
    static bool LaidOut(wxWindow* panel) {
        const wxRect client(wxPoint(0, 0), panel->GetClientSize());
        for (wxWindow* child : panel->GetChildren()) {
            if (!client.Contains(child->GetRect())) return false;
        }
        return true;
    }

    // Each column of the list is at least as wide as its heading.
    static void ExpectHeadingsWhole(wxListCtrl* list, const std::string& where) {
        for (int column = 0; column < list->GetColumnCount(); ++column) {
            wxListItem item;
            item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_WIDTH);
            list->GetColumn(column, item);
            if (item.GetWidth() == 0) continue;  // a hidden column
            EXPECT_GE(item.GetWidth(), list->GetTextExtent(item.GetText()).x + 12) << where << ": " << item.GetText();
        }
    }

    // `scrollingPages`: the pages too small at this size even for their wrapped rows.
    void CheckEveryPage(const std::string& sizeName, const std::set<int>& scrollingPages) {
        ExpectWholeInside(Tree()->GetParent(), sizeName + " tree side");
        ExpectTreeSideWhole(sizeName);
        auto* notebook = Find<wxAuiNotebook>(kIdMainNotebook);
        for (size_t page = 0; page < notebook->GetPageCount(); ++page) {
            notebook->SetSelection(page);
            DispatchPending();
            const std::string pageName = notebook->GetPageText(page).ToStdString(wxConvUTF8);
            SaveScreenshot("main-window-" + sizeName + "-" + pageName);
            if (scrollingPages.count(notebook->GetPage(page)->GetId()) != 0) {
                ExpectReachableInside(notebook->GetPage(page), sizeName + " " + pageName);
            } else {
                ExpectWholeInside(notebook->GetPage(page), sizeName + " " + pageName);
            }
        }
        for (int id : {kIdGoodsList, kIdPositionsList, kIdDocumentsList, kIdReportsList}) {
            ExpectHeadingsWhole(Find<wxListCtrl>(id), sizeName);
        }
    }
};

TEST_F(MainWindowSizesTest, EveryControlAndTextIsWholeFromTheMinimumToTheDisplaySize) {
    StderrCapture toolkitWarnings;
    OpenFrame();
    const wxTreeItemId cashreg = Children(Tree()->GetRootItem()).at(0);
    Tree()->Expand(cashreg);
    Tree()->SelectItem(Children(cashreg).at(0));
    DispatchPending();

    const wxRect display = wxDisplay().GetClientArea();
    const struct {
        const char* name;
        wxSize size;
        std::set<int> scrollingPages;
    } sizes[] = {{"600x550", wxSize(600, 550), {kIdGoodsPage, kIdReportsPage}},
                 {"848x646", wxSize(848, 646), {}},
                 {"display", display.GetSize(), {}}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.name);
        frame->SetSize(wxRect(display.GetTopLeft(), size.size));
        Settle(size.size);
        CheckEveryPage(size.name, size.scrollingPages);
    }
    // The sizes between, as a user drags the window's corner: every page is laid out at each.
    auto* notebook = Find<wxAuiNotebook>(kIdMainNotebook);
    for (int step = 0; step <= 8; ++step) {
        const wxSize size(600 + (display.width - 600) * step / 8, 550 + (display.height - 550) * step / 8);
        frame->SetSize(wxRect(display.GetTopLeft(), size));
        Settle(size);
        for (size_t page = 0; page < notebook->GetPageCount(); ++page) {
            notebook->SetSelection(page);
            for (int pass = 0; pass < 3; ++pass) {
                wxTheApp->Yield(true);
                DispatchPending();
            }
        }
    }
    const std::string printed = toolkitWarnings.Stop();
    EXPECT_EQ(printed.find("CRITICAL"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("WARNING"), std::string::npos) << printed;
}

}  // namespace
