// The main window with a busy shop's cash register: receipts numbered past 100000 and a goods name
// sold in over ten thousand lines.
// At the minimum size (600 x 550 or, where the pages need it, wider), the designed 848 x 646 and a window as large as the display: from
// the designed size up every control of every page lies whole in the part of the page the user
// sees, with no scrolling (the filter rows wrap), and so does the documents page at the minimum;
// there the pages too small even for their wrapped rows scroll, and every control lies whole inside
// what scrolling reaches. The tree side shows its buttons, labels and the medium information whole,
// the list headers read whole, and no size from the minimum to the display's prints a toolkit
// warning.
// On the display of a shop's desktop (1920 x 1080) the first start opens large enough for every
// page: at that size and maximised every number, count and date of the four lists reads whole and in
// view, a sale line with its discount inside its column, and the daily report's printout 40 columns
// to a line (read from the X server); on any display the daily-reports list's headings read whole,
// also with the tree side widened. At a first start every page, shown for the first time, shows its
// labels and buttons on the screen. A goods list squeezed at the minimum size gets its rows back when the
// window grows, and keeps them after a restart. Screenshots of each page at each size.
#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <wx/display.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/stattext.h>
#include <wx/wxsqlite3.h>

#include "reports/goods_listings.h"
#include "support/screenshot.h"
#include "support/shop_medium.h"
#include "ui/layout_checks.h"
#include "ui/main_window_fixture.h"
#include "ui/x11_frames.h"
#include "ui/x11_screen.h"

namespace {

const char kNumber[] = "ABC12345678";
// Receipts renumbered from here and the copies of a goods name's sale lines numbered from here.
constexpr int kBusyNumbers = 100000;
// Sale lines of the goods name sold most.
constexpr int kBusyGoodsLines = 10000;
// Rows that make "several" in a list.
constexpr int kSeveralRows = 4;
// Sale lines the positions list shows at the first-start size.
constexpr int kFirstStartPositionRows = 8;

class MainWindowSizesTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ShopMediumOptions options;
        options.uniqueNumber = kNumber;
        options.days = 30;
        options.receiptsPerDay = 10;
        options.closed = true;
        WriteShopMedium(Folder() + "/medium", options, *keys_);
        ASSERT_EQ(ImportMedium(Folder() + "/medium"), ResultOk);
        MakeNumbersBusy();
    }

    // A busy shop's numbers without a year of day files to write and import: the receipts are
    // renumbered past kBusyNumbers, and the sale lines of the rate-A goods name sold most are copied,
    // with their receipt numbers past kBusyNumbers, until it has over kBusyGoodsLines of them (not
    // counting those of cancelled receipts, as the goods list does not).
    static void MakeNumbersBusy() {
        wxSQLite3Database documents;
        documents.Open(wxString("cache/") + kNumber + ".sq1");
        wxSQLite3Statement renumber = documents.PrepareStatement("UPDATE cache SET docnumber = docnumber + ? WHERE doctype = 1;");
        renumber.Bind(1, kBusyNumbers);
        renumber.ExecuteUpdate();
        documents.Close();

        wxSQLite3Database lines;
        lines.Open(wxString("cache/") + kNumber + ".sq2");
        wxSQLite3ResultSet most = lines.ExecuteQuery(
            "SELECT towar, COUNT(*) FROM cache WHERE stawka = 0 AND cancelled = 0 GROUP BY towar ORDER BY COUNT(*) DESC "
            "LIMIT 1;");
        ASSERT_TRUE(most.NextRow());
        const wxString goods = most.GetAsString(0);
        const int count = most.GetInt(1);
        most.Finalize();
        wxSQLite3Statement copy = lines.PrepareStatement(
            "WITH RECURSIVE copies(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM copies WHERE k < ?) "
            "INSERT INTO cache (volumeid, towar, stawka, data, parnumber, parline, filename, isfv, cancelled) "
            "SELECT volumeid, towar, stawka, data, parnumber + ?, parline, filename, isfv, cancelled "
            "FROM cache, copies WHERE towar = ? AND stawka = 0 AND cancelled = 0;");
        copy.Bind(1, kBusyGoodsLines / count + 1);
        copy.Bind(2, kBusyNumbers);
        copy.Bind(3, goods);
        copy.ExecuteUpdate();
        lines.Close();
    }

    // Lets the window settle at its new size: the toolkit answers a resize asynchronously, and the
    // window lays itself out when the answer comes (the main splitter fills it, border 5 around).
    // The splitter's panes take their sizes, and the tree side's panels lay themselves out, each on
    // a later turn of the frame clock: the tree side counts as settled once it fills the splitter's
    // height and everything in it lies inside its panel, and still does after the events it caused.
    void Settle(const wxSize& size) {
        const auto settled = [&] {
            wxSplitterWindow* splitter = Splitter(kIdMainSplitter);
            wxWindow* treeSide = Tree()->GetParent();
            if (frame->GetSize() != size || splitter->GetSize() != frame->GetClientSize() - wxSize(10, 10) ||
                2 * treeSide->GetPosition().y + treeSide->GetSize().y != splitter->GetClientSize().y) {
                return false;
            }
            for (wxWindow* panel : treeSide->GetChildren()) {
                if (dynamic_cast<wxPanel*>(panel) != nullptr && !LaidOut(panel)) return false;
            }
            return LaidOut(treeSide);
        };
        EXPECT_TRUE(WaitUntil([&] {
            wxTheApp->Yield(true);
            if (!settled()) return false;
            for (int pass = 0; pass < 5; ++pass) {
                wxTheApp->Yield(true);
                DispatchPending();
            }
            return settled();
        })) << frame->GetSize().x << "x" << frame->GetSize().y;
    }

    void Resize(const wxSize& size) {
        frame->SetSize(wxRect(wxDisplay().GetClientArea().GetTopLeft(), size));
        Settle(size);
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
        ExpectOnceLaidOut([&] {
            ExpectWholeInside(Tree()->GetParent(), sizeName + " tree side");
            ExpectTreeSideWhole(sizeName);
        });
        auto* notebook = Find<wxAuiNotebook>(kIdMainNotebook);
        for (size_t page = 0; page < notebook->GetPageCount(); ++page) {
            notebook->SetSelection(page);
            DispatchPending();
            const std::string pageName = notebook->GetPageText(page).ToStdString(wxConvUTF8);
            SaveScreenshot("main-window-" + sizeName + "-" + pageName);
            ExpectOnceLaidOut([&] {
                if (scrollingPages.count(notebook->GetPage(page)->GetId()) != 0) {
                    ExpectReachableInside(notebook->GetPage(page), sizeName + " " + pageName);
                } else {
                    ExpectWholeInside(notebook->GetPage(page), sizeName + " " + pageName);
                }
            });
        }
        for (int id : {kIdGoodsList, kIdPositionsList, kIdDocumentsList, kIdReportsList}) {
            ExpectHeadingsWhole(Find<wxListCtrl>(id), sizeName);
        }
    }

    wxListCtrl* List(int id) const { return Find<wxListCtrl>(id); }

    // The window shown with the first medium selected, so the tree side shows its information.
    void ShowWindowWithAMediumSelected() {
        OpenFrame();
        ShownMainWindow();
        const wxTreeItemId cashreg = Children(Tree()->GetRootItem()).at(0);
        Tree()->Expand(cashreg);
        Tree()->SelectItem(Children(cashreg).at(0));
        DispatchPending();
    }

    void SelectCashRegister() {
        Tree()->SelectItem(Children(Tree()->GetRootItem()).at(0));
        DispatchPending();
    }

    // The goods of rate A, the sale lines of the one sold most, every document and every daily
    // report, the first of them shown: as the user fills the four lists.
    void FillEveryList() {
        SelectCashRegister();
        ShowPage(kIdGoodsPage);
        Press(kIdGoodsUpdate);
        wxListCtrl* goods = List(kIdGoodsList);
        long most = -1;
        for (long row = 0; row < goods->GetItemCount(); ++row) {
            if (most == -1 || wxAtol(goods->GetItemText(row, 2)) > wxAtol(goods->GetItemText(most, 2))) most = row;
        }
        ASSERT_NE(most, -1);
        ASSERT_GT(wxAtol(goods->GetItemText(most, 2)), kBusyGoodsLines);
        Select(goods, {most});
        Press(kIdPositionsUpdate);
        ASSERT_GT(List(kIdPositionsList)->GetItemCount(), kBusyGoodsLines);
        ShowPage(kIdDocumentsPage);
        Press(kIdDocumentsFilter);
        ASSERT_GT(List(kIdDocumentsList)->GetItemCount(), 300);
        ShowPage(kIdReportsPage);
        Press(kIdReportsFilter);
        wxListCtrl* reports = List(kIdReportsList);
        ASSERT_GE(reports->GetItemCount(), 30);
        Select(reports, {0});
        reports->SetItemState(0, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
        DispatchPending();
        ASSERT_FALSE(Find<wxRichTextCtrl>(kIdReportText)->IsEmpty());
        ASSERT_TRUE(dialogs.shown.empty()) << dialogs.shown[0].message;
    }

    // Every sale line reads whole in the "Linia" column: the name, the 40 columns of quantity, price,
    // value and VAT letter, and a discount's pieces after them (the goods sold most has some).
    void ExpectSaleLinesWhole(const std::string& where) {
        wxListCtrl* list = List(kIdPositionsList);
        std::set<wxString> texts;
        for (long row = 0; row < list->GetItemCount(); ++row) texts.insert(list->GetItemText(row, PositionLine));
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const wxString& text) { return text.Contains("RABAT"); }));
        for (const wxString& text : texts) {
            EXPECT_GE(list->GetColumnWidth(PositionLine), list->GetTextExtent(text).x + 8) << where << ": " << text;
        }
    }

    // The printout of the daily report shown has its 40 columns on one line each: laid out so, and
    // on the screen (from the X server) its widest lines span 40 columns of its font.
    void ExpectPrintoutOnOneLineEach(const std::string& where) {
        auto* view = Find<wxRichTextCtrl>(kIdReportText);
        wxRichTextParagraphLayoutBox& buffer = view->GetBuffer();
        for (wxRichTextObjectList::compatibility_iterator node = buffer.GetChildren().GetFirst(); node;
             node = node->GetNext()) {
            auto* paragraph = dynamic_cast<wxRichTextParagraph*>(node->GetData());
            if (paragraph == nullptr || paragraph->GetRange().GetLength() <= 1) continue;
            EXPECT_EQ(paragraph->GetLines().size(), 1u)
                << where << ": \"" << paragraph->GetTextForRange(paragraph->GetRange()) << "\"";
        }
        const wxFont font(10, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
        int column = 0;
        view->GetTextExtent("M", &column, nullptr, nullptr, nullptr, &font);
        const wxRect shown(view->GetScreenPosition(), view->GetClientSize());
        int left = shown.width, right = -1;
        EXPECT_TRUE(WaitUntil([&] {
            const wxImage image = ReadScreenArea(shown);
            if (!image.IsOk()) return false;
            left = image.GetWidth();
            right = -1;
            for (int y = 0; y < image.GetHeight(); ++y) {
                for (int x = 0; x < image.GetWidth(); ++x) {
                    if (image.GetRed(x, y) < 96 && image.GetGreen(x, y) < 96 && image.GetBlue(x, y) < 96) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
            }
            return right - left + 1 >= 39 * column;
        })) << where << ": the printout's lines span " << right - left + 1 << " pixels, 40 columns are " << 40 * column;
    }

    // At the window's current size: every number, count and date of the lists reads whole and every
    // column is in view, each sale line whole inside its column, enough rows of sale lines, and the
    // printout 40 columns to a line.
    void CheckListsWhole(const std::string& sizeName) {
        ShowPage(kIdGoodsPage);
        SaveScreenshot("main-window-lists-" + sizeName + "-goods");
        for (const auto& [list, columns] : std::vector<std::pair<int, std::vector<int>>>{
                 {kIdGoodsList, {2}},
                 {kIdPositionsList, {PositionDate, PositionNumber, PositionMedium}},
                 {kIdDocumentsList, {0, 2, 3}},
                 {kIdReportsList, {0, 2, 3}}}) {
            for (const int column : columns) ExpectColumnTextsWhole(List(list), column, sizeName);
            ExpectColumnsInView(List(list), sizeName);
        }
        ExpectSaleLinesWhole(sizeName);
        EXPECT_GE(List(kIdGoodsList)->GetCountPerPage(), kSeveralRows) << sizeName;
        EXPECT_GE(List(kIdPositionsList)->GetCountPerPage(), kFirstStartPositionRows) << sizeName;
        ShowPage(kIdDocumentsPage);
        SaveScreenshot("main-window-lists-" + sizeName + "-documents");
        ShowPage(kIdReportsPage);
        SaveScreenshot("main-window-lists-" + sizeName + "-daily-reports");
        ExpectPrintoutOnOneLineEach(sizeName);
    }
};

TEST_F(MainWindowSizesTest, EveryControlAndTextIsWholeFromTheMinimumToTheDisplaySize) {
    StderrCapture toolkitWarnings;
    ShowWindowWithAMediumSelected();

    const wxRect display = wxDisplay().GetClientArea();
    const struct {
        const char* name;
        wxSize size;
        std::set<int> scrollingPages;
    } sizes[] = {{"minimum", frame->GetMinSize(), {kIdGoodsPage, kIdReportsPage}},
                 {"848x646", wxSize(848, 646), {}},
                 {"display", display.GetSize(), {}}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.name);
        Resize(size.size);
        CheckEveryPage(size.name, size.scrollingPages);
    }
    // The sizes between, as a user drags the window's corner: every page is laid out at each.
    auto* notebook = Find<wxAuiNotebook>(kIdMainNotebook);
    for (int step = 0; step <= 8; ++step) {
        const wxSize least = frame->GetMinSize();
        Resize(wxSize(least.x + (display.width - least.x) * step / 8, least.y + (display.height - least.y) * step / 8));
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

TEST_F(MainWindowSizesTest, AtTheFirstStartSizeAndMaximisedEveryNumberAndSaleLineReadsWhole) {
    const wxRect area = wxDisplay().GetClientArea();
    if (area.width < 1920 || area.height < 1080) {
        GTEST_SKIP() << "for the display of a shop's desktop: ctest runs it on one (MainWindowSizes.display-1920x1080)";
    }
    OpenFrame();
    ShownMainWindow();
    const wxSize firstStart = frame->GetSize();
    Settle(firstStart);
    EXPECT_GE(firstStart.x, 848);
    EXPECT_GE(firstStart.y, 646);
    EXPECT_TRUE(area.Contains(frame->GetRect())) << frame->GetRect().x << "," << frame->GetRect().y;
    FillEveryList();
    CheckListsWhole("first-start");
    Resize(area.GetSize());
    CheckListsWhole("maximised");
}

// At a first start each page, shown for the first time after the window got its size, shows its
// labels and buttons on the screen (read from the X server): the toolkit has given the page its
// place, so it is neither blank nor drawn where another page's controls were.
TEST_F(MainWindowSizesTest, AtTheFirstStartEveryPageShowsItsControlsOnTheScreen) {
    ShowWindowWithAMediumSelected();
    auto* notebook = Find<wxAuiNotebook>(kIdMainNotebook);
    for (size_t page = 0; page < notebook->GetPageCount(); ++page) {
        notebook->SetSelection(page);
        DispatchPending();
        const std::string pageName = notebook->GetPageText(page).ToStdString(wxConvUTF8);
        std::vector<wxWindow*> controls;
        const std::function<void(wxWindow*)> collect = [&](wxWindow* parent) {
            for (wxWindow* child : parent->GetChildren()) {
                if (!child->IsShownOnScreen()) continue;
                if ((dynamic_cast<wxButton*>(child) || dynamic_cast<wxStaticText*>(child)) && !child->GetLabel().empty()) {
                    controls.push_back(child);
                }
                collect(child);
            }
        };
        collect(notebook->GetPage(page));
        ASSERT_FALSE(controls.empty()) << pageName;
        std::vector<std::string> blank;
        EXPECT_TRUE(WaitOnScreen([&] {
            blank.clear();
            for (wxWindow* control : controls) {
                if (!ShowsMoreThanOneColour(ReadScreenArea(wxRect(control->GetScreenPosition(), control->GetSize())))) {
                    blank.push_back(control->GetLabel().ToStdString(wxConvUTF8));
                }
            }
            return blank.empty();
        })) << pageName << ": " << blank.size() << " of " << controls.size() << " controls not shown, the first \""
            << blank.front() << "\"";
        SaveScreenshot("main-window-first-start-" + pageName);
    }
}

// On any display, 1280 x 1024 too, the first start shows every column of the daily-reports list
// whole beside the printout.
TEST_F(MainWindowSizesTest, AtTheFirstStartTheDailyReportsListShowsEveryColumn) {
    OpenFrame();
    ShownMainWindow();
    Settle(frame->GetSize());
    FillEveryList();
    ShowPage(kIdReportsPage);
    SaveScreenshot("main-window-first-start-daily-reports");
    wxListCtrl* reports = List(kIdReportsList);
    ExpectHeadingsWhole(reports, "first start");
    for (const int column : {0, 2, 3}) ExpectColumnTextsWhole(reports, column, "first start");
    ExpectColumnsInView(reports, "first start");

    // A tree side widened (as a year's medium information or the user widens it) takes its room from
    // the list: the kinds give way, the headings stay whole and in view.
    wxSplitterWindow* treeSplitter = Splitter(kIdMainSplitter);
    treeSplitter->SetSashPosition(treeSplitter->GetSashPosition() + 150);
    EXPECT_TRUE(WaitOnScreen([&] {
        int columns = 0;
        for (int column = 0; column < reports->GetColumnCount(); ++column) columns += reports->GetColumnWidth(column);
        return columns <= reports->GetClientSize().x;
    }));
    SaveScreenshot("main-window-first-start-daily-reports-wide-tree");
    ExpectHeadingsWhole(reports, "wide tree side");
    ExpectColumnsInView(reports, "wide tree side");
}

// At the least size the window can be given (under a window manager its frame counted), every
// button, list and field of the tree side and of each page lies inside the window and the screen as
// the X server shows them and inside the panel that holds it; on a page that scrolls it is no larger
// than the part the page shows, so scrolling shows it whole. Each list shows some rows, and the
// medium information reads whole (the tree scrolls its labels). The tree side gave way to the pages,
// and takes its width back when the window grows.
TEST_F(MainWindowSizesTest, AtTheLeastSizeEveryButtonAndListCanBeReachedAndRead) {
    ShowWindowWithAMediumSelected();
    const int treeSide = Splitter(kIdMainSplitter)->GetSashPosition();

    // As far as a user drags the window's corner: the toolkit keeps the window at its least size.
    frame->SetSize(wxSize(1, 1));
    EXPECT_TRUE(WaitOnScreen([&] {
        const std::optional<wxRect> shown = ShownFrameRect(frame->GetTitle());
        return shown && shown->GetSize() == frame->GetMinSize() && frame->GetSize() == frame->GetMinSize();
    }));
    const wxSize least = frame->GetMinSize();
    Settle(least);
    // A netbook's display still holds it.
    EXPECT_LE(least.x, 1024);
    EXPECT_LE(least.y, 600);
    const std::optional<wxRect> inside = ShownInsideRect(frame->GetTitle());
    ASSERT_TRUE(inside.has_value());
    const wxRect area = inside->Intersect(ScreenRect());
    EXPECT_EQ(area, *inside) << Describe(*inside);

    auto* notebook = Find<wxAuiNotebook>(kIdMainNotebook);
    for (size_t page = 0; page < notebook->GetPageCount(); ++page) {
        notebook->SetSelection(page);
        Settle(least);
        const std::string pageName = notebook->GetPageText(page).ToStdString(wxConvUTF8);
        // The page lays itself out, and its scrolled extent follows, some time after it is shown.
        // What it shows of a button is the whole button or nothing.
        std::vector<std::string> unreachable;
        std::vector<std::string> cut;
        EXPECT_TRUE(WaitOnScreen([&] {
            unreachable.clear();
            cut.clear();
            FindUnreachable(frame, area, area.GetSize(), "least size, " + pageName, unreachable);
            wxWindow* shown = notebook->GetPage(page);
            FindCutButtons(shown, wxRect(shown->GetScreenPosition(), shown->GetClientSize()).Intersect(area), pageName, cut);
            return unreachable.empty() && cut.empty();
        })) << ::testing::PrintToString(unreachable) << ::testing::PrintToString(cut);
        SaveScreenshot("main-window-least-" + pageName);
        for (int id : {kIdGoodsList, kIdPositionsList, kIdDocumentsList, kIdReportsList}) {
            if (List(id)->IsShownOnScreen()) {
                EXPECT_GE(List(id)->GetCountPerPage(), 2) << pageName << ": list " << id;
            }
        }
    }
    ExpectMediumInformationWhole("least size");

    Resize(wxDisplay().GetClientArea().GetSize());
    EXPECT_EQ(Splitter(kIdMainSplitter)->GetSashPosition(), treeSide);
}

TEST_F(MainWindowSizesTest, AGoodsListOnceAtTheMinimumGetsItsRowsBackAlsoAfterARestart) {
    OpenFrame();
    ShownMainWindow();
    SelectCashRegister();
    Press(kIdGoodsUpdate);
    const wxSize large = wxDisplay().GetClientArea().GetSize();
    Resize(frame->GetMinSize());
    Resize(large);
    SaveScreenshot("main-window-grown-from-the-minimum");
    EXPECT_GE(List(kIdGoodsList)->GetCountPerPage(), kSeveralRows);
    dialogs.answers = {wxYES};
    ASSERT_TRUE(RequestClose());

    StartConfig();
    OpenFrame();
    ShownMainWindow();
    Settle(large);
    SaveScreenshot("main-window-restarted-after-the-minimum");
    EXPECT_GE(List(kIdGoodsList)->GetCountPerPage(), kSeveralRows);
}

}  // namespace
