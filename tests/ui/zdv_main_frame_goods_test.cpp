// The "Sprzedaż" page of the main window on caches written by the real add-medium worker: the
// search controls' states, the goods search into the goods list (letters, sort by column), the
// positions command with its questions, the position preview, and both listings to a text file.
#include <atomic>
#include <string>
#include <vector>

#include <wx/wxsqlite3.h>

#include "medium/storage_database.h"
#include "reports/preview_frame.h"
#include "reports/print_model.h"
#include "reports/printout.h"
#include "reports/goods_listings.h"
#include "support/file_contents.h"
#include "support/modal_dialog.h"
#include "support/recording_report_host.h"
#include "support/screenshot.h"
#include "support/shop_medium.h"
#include "ui/main_window_fixture.h"
#include "ui/preview_pozycja.h"
#include "ui/long_work.h"
#include "ui/progress_bar.h"
#include "ui/progress_dialog_steps.h"
#include "ui/sposob_raportu.h"
#include "ui/worker_hold.h"

namespace {

// The cash register's unique number: the medium is written under it, and its cache file is found
// by it.
const char kNumber[] = "ABC12345678";

// The Polish texts are UTF-8 in the source, so they must go through FromUTF8 before they are
// compared with wxString values.
wxString Utf8(const char* text) { return wxString::FromUTF8(text); }

class GoodsPageTest : public MainWindowTest {
protected:
    // A shop's three days, added with the worker; the window opened with the cash register selected.
    void OpenWithShop() {
        ShopMediumOptions options;
        options.uniqueNumber = kNumber;
        // Three days of 30 receipts each, which the date test relies on as 2024-01-01 to
        // 2024-01-03.
        options.days = 3;
        options.receiptsPerDay = 30;
        WriteShopMedium(Folder() + "/shop", options, *keys_);
        ASSERT_EQ(ImportMedium(Folder() + "/shop"), ResultOk);
        OpenFrame();
        wxTreeItemIdValue cookie;
        // Selects the first child of the tree's root. DispatchPending lets the selection reach the
        // frame before the assertion reads it.
        Tree()->SelectItem(Tree()->GetFirstChild(Tree()->GetRootItem(), cookie));
        DispatchPending();
        ASSERT_TRUE(frame->IsCashregSelected());
    }

    wxListCtrl* GoodsList() const { return Find<wxListCtrl>(kIdGoodsList); }
    wxListCtrl* PositionsList() const { return Find<wxListCtrl>(kIdPositionsList); }

    // Copies the text of every row and column, in display order, so that the checks can compare
    // whole rows.
    static std::vector<std::vector<wxString>> Rows(wxListCtrl* list) {
        std::vector<std::vector<wxString>> rows;
        for (long row = 0; row < list->GetItemCount(); ++row) {
            std::vector<wxString> texts;
            for (int column = 0; column < list->GetColumnCount(); ++column) texts.push_back(list->GetItemText(row, column));
            rows.push_back(texts);
        }
        return rows;
    }

    // Adds count sale lines of one goods name to the cache of the cash register.
    static void AddSaleLines(const wxString& name, int count) {
        wxSQLite3Database db;
        // The cache of the register named by kNumber, in its .sq2 file.
        db.Open(CacheFilePath(kNumber, ".sq2"));
        // The recursive CTE yields 1..count and inserts one cache row per number, with parnumber
        // i. Count 3 thus gives three lines numbered 1, 2 and 3, all with the same goods name,
        // rate 0, date and raw line. The parameters bind in order: count, goods name, raw line.
        wxSQLite3Statement insert = db.PrepareStatement(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO cache (volumeid,towar,stawka,data,parnumber,parline,filename,isfv,cancelled) "
            "SELECT 1,?,0,'2024-01-02 12:00:00',i,?,'ABC12345678/0002.day',0,0 FROM n;");
        insert.Bind(1, count);
        insert.Bind(2, name);
        insert.Bind(3, name + "  1 x 1,00  1,00 A");
        insert.ExecuteUpdate();
    }
};

TEST_F(GoodsPageTest, SearchControlsFollowTheKindAndTheDateBox) {
    // Opened without a medium, so no cash register is selected, as the search press at the end
    // needs.
    OpenFrame();
    EXPECT_TRUE(Find<wxChoice>(kIdGoodsRate)->IsEnabled());
    EXPECT_FALSE(Find<wxWindow>(kIdGoodsFirstDate)->IsEnabled());
    EXPECT_FALSE(Find<wxWindow>(kIdGoodsLastDate)->IsEnabled());
    // The name search (option 1) disables the rate choice, and the rate search (option 0) enables
    // it again.
    ChooseRadio(kIdGoodsSearchKind, 1);
    EXPECT_FALSE(Find<wxChoice>(kIdGoodsRate)->IsEnabled());
    ChooseRadio(kIdGoodsSearchKind, 0);
    EXPECT_TRUE(Find<wxChoice>(kIdGoodsRate)->IsEnabled());
    wxCheckBox* useDates = Find<wxCheckBox>(kIdGoodsUseDates);
    useDates->SetValue(true);
    // SetValue sends no event, so the checkbox event is built by hand with its value and object
    // and run through the box's own handler.
    wxCommandEvent ticked(wxEVT_CHECKBOX, kIdGoodsUseDates);
    ticked.SetInt(1);
    ticked.SetEventObject(useDates);
    useDates->GetEventHandler()->ProcessEvent(ticked);
    EXPECT_TRUE(Find<wxWindow>(kIdGoodsFirstDate)->IsEnabled());
    EXPECT_TRUE(Find<wxWindow>(kIdGoodsLastDate)->IsEnabled());

    Press(kIdGoodsUpdate);  // no cash register selected
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, Utf8("Musisz wskazać kasę poprzez wybór nośnika z listy z lewej strony."));
}

TEST_F(GoodsPageTest, GoodsSearchFillsTheListSortedAndSortsByColumns) {
    OpenWithShop();
    // The list is compared with what UpdateGoodsList gives for the same register and rate index,
    // collected through a recording host.
    Find<wxChoice>(kIdGoodsRate)->SetSelection(2);
    Press(kIdGoodsUpdate);
    EXPECT_TRUE(dialogs.shown.empty());

    GoodsSearchInput input;
    input.uniqnum = kNumber;
    input.rateIndex = 2;
    GoodsListState expected;
    RecordingReportHost host;
    ASSERT_TRUE(UpdateGoodsList(input, expected, host));
    ASSERT_FALSE(expected.goods.empty());
    std::vector<std::vector<wxString>> rows = Rows(GoodsList());
    ASSERT_EQ(rows.size(), expected.goods.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][0], expected.goods[i].towar);
        // Column 1 shows the same letter on every row.
        EXPECT_EQ(rows[i][1], "C");
        EXPECT_EQ(rows[i][2], wxString::Format("%d", expected.goods[i].ilosc));
        // Each row's item data is its own index, and the names strictly ascend, so the list comes
        // sorted by name with no duplicates.
        EXPECT_EQ(GoodsList()->GetItemData(static_cast<long>(i)), static_cast<long>(i));
        if (i > 0) {
            EXPECT_LT(rows[i - 1][0].compare(rows[i][0]), 0);
        }
    }
    EXPECT_TRUE(SaveScreenshot("goods-page-after-search"));

    // A column click built by hand on column 2, the counts. The counts must then never decrease
    // from row to row.
    wxListEvent click(wxEVT_LIST_COL_CLICK, kIdGoodsList);
    click.m_col = 2;
    GoodsList()->GetEventHandler()->ProcessEvent(click);
    rows = Rows(GoodsList());
    for (size_t i = 1; i < rows.size(); ++i) {
        long before = 0, after = 0;
        rows[i - 1][2].ToLong(&before);
        rows[i][2].ToLong(&after);
        EXPECT_LE(before, after);
    }
    // Clicking column 0 sorts by name again, putting the expected first name back on top.
    click.m_col = 0;
    GoodsList()->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(Rows(GoodsList())[0][0], expected.goods[0].towar);

    // A name search with nothing but wildcards is refused and leaves the list.
    ChooseRadio(kIdGoodsSearchKind, 1);
    // ChangeValue sends no text event. The filter holds only spaces and wildcards, so the search
    // is refused and the earlier rows stay.
    Find<wxTextCtrl>(kIdGoodsFilter)->ChangeValue(" % _ ");
    Press(kIdGoodsUpdate);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, Utf8("Musisz podać filtr nazwy towaru!"));
    EXPECT_EQ(GoodsList()->GetItemCount(), static_cast<int>(expected.goods.size()));
}

TEST_F(GoodsPageTest, PositionsOfTheSelectedGoodsWithTheirPreview) {
    OpenWithShop();
    ChooseRadio(kIdGoodsSearchKind, 1);
    // Names containing E, with lines of cancelled documents included, which the cancelled rows
    // below need.
    Find<wxTextCtrl>(kIdGoodsFilter)->ChangeValue("%E%");
    Find<wxCheckBox>(kIdGoodsWithCancelled)->SetValue(true);
    Press(kIdGoodsUpdate);
    ASSERT_GE(GoodsList()->GetItemCount(), 3);
    // Every line of the first goods row becomes a line of a cancelled document.
    {
        wxSQLite3Database db;
        db.Open(CacheFilePath(kNumber, ".sq2"));
        wxSQLite3Statement cancel = db.PrepareStatement("UPDATE cache SET cancelled = 1 WHERE towar = ?;");
        cancel.Bind(1, GoodsList()->GetItemText(0, 0));
        cancel.ExecuteUpdate();
    }
    Press(kIdGoodsUpdate);  // the changed cache listed again, as any command after a change does

    // No goods row selected yet.
    Press(kIdPositionsUpdate);  // nothing selected
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, Utf8("Wybierz pozycje z zestawienia towarów w stawkach, dla których chcesz "
                                             "obejrzeć pozycje sprzedaży!"));
    EXPECT_EQ(dialogs.shown[0].caption, "Informacja");

    Select(GoodsList(), {0, 1, 2});
    // The positions expected are the sum of the count column of the three selected rows.
    long expectedLines = 0;
    for (long row = 0; row < 3; ++row) {
        long count = 0;
        GoodsList()->GetItemText(row, 2).ToLong(&count);
        expectedLines += count;
    }
    Press(kIdPositionsUpdate);
    // Still the one earlier message: listing the positions asks nothing here.
    EXPECT_EQ(dialogs.shown.size(), 1u);
    const std::vector<std::vector<wxString>> rows = Rows(PositionsList());
    ASSERT_EQ(static_cast<long>(rows.size()), expectedLines);
    // The lines of the three goods rows one after the other, each in date order.
    size_t goodsRow = 0;
    int invoices = 0;
    for (long row = 0; row < PositionsList()->GetItemCount(); ++row) {
        const bool cancelled = rows[row][PositionGoods] == GoodsList()->GetItemText(0, 0);
        // Lines of the first goods row, the one cancelled above, and only they get the pink
        // background.
        EXPECT_EQ(PositionsList()->GetItemBackgroundColour(row) == wxColour(255, 196, 196), cancelled) << row;
        while (goodsRow < 3 && rows[row][PositionGoods] != GoodsList()->GetItemText(goodsRow, 0)) ++goodsRow;
        ASSERT_LT(goodsRow, 3u) << rows[row][PositionGoods];
        if (row > 0 && rows[row - 1][PositionGoods] == rows[row][PositionGoods]) {
            EXPECT_LE(rows[row - 1][PositionDate].compare(rows[row][PositionDate]), 0);
        }
        // Lines whose number starts with "F " are counted as invoices, and there must be at least
        // one.
        invoices += rows[row][PositionNumber].StartsWith("F ");
    }
    EXPECT_GT(invoices, 0);
    // The raw line column has width 0, so it is hidden, yet its text is still there for the
    // preview.
    EXPECT_EQ(PositionsList()->GetColumnWidth(PositionRawLine), 0);

    // Double-clicking a line shows its printed text unchanged.
    wxString shown;
    OnNextModalDialog([&](wxDialog& dialog) {
        shown = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(kIdPozycjaText))->GetValue();
        EXPECT_TRUE(SaveScreenshot("goods-page-position-preview"));
        dialog.EndModal(wxID_CANCEL);
    });
    wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, kIdPositionsList);
    // Row 1 is activated, and the dialog callback above takes its text and ends the dialog with
    // Cancel.
    activate.m_itemIndex = 1;
    PositionsList()->GetEventHandler()->ProcessEvent(activate);
    EXPECT_EQ(shown, rows[1][PositionRawLine]);
    EXPECT_TRUE(shown.Contains("\n"));
    EXPECT_TRUE(SaveScreenshot("goods-page-positions"));
}

// The sale lines are read beside the window: "Przerwij", pressed while the reading is held at its
// first check, leaves the list empty without a message.
TEST_F(GoodsPageTest, PrzerwijWhileTheSaleLinesAreReadLeavesTheListEmpty) {
    OpenWithShop();
    Press(kIdGoodsUpdate);
    ASSERT_GT(GoodsList()->GetItemCount(), 1);
    Select(GoodsList(), {0, 1});
    WorkerHold hold;
    // The probe runs at each check of the work. The first call blocks in the hold until a stop is
    // requested, and later calls pass through, counted by the mutable checks.
    const ScopedLongWorkProbe holdFirstCheck([&hold, checks = 0](const std::atomic<bool>& stopRequested) mutable {
        if (++checks == 1) hold.Wait([&stopRequested] { return stopRequested.load(); });
    });
    bool pressed = false;
    RepeatedStep press(PressPrzerwijWhileHeld(hold, pressed, frame, "the reading"));
    Press(kIdPositionsUpdate);
    // The press happened, the reading stopped with nothing listed and no message, and the frame is
    // enabled again.
    EXPECT_TRUE(pressed);
    EXPECT_EQ(PositionsList()->GetItemCount(), 0);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(frame->IsEnabled());
}

TEST_F(GoodsPageTest, TheSizeQuestionComesBeyondOneHundredThousandLines) {
    OpenWithShop();
    AddSaleLines("WODA TESTOWA", 60000);
    AddSaleLines("SOK TESTOWY", 40000);
    // 60000 + 40000 + 1 = 100001 lines. The filter's leading % and space match all three names.
    AddSaleLines("WODA TESTOWA PLUS", 1);
    ChooseRadio(kIdGoodsSearchKind, 1);
    Find<wxTextCtrl>(kIdGoodsFilter)->ChangeValue("% TESTOW%");
    Press(kIdGoodsUpdate);
    ASSERT_EQ(GoodsList()->GetItemCount(), 3);  // SOK (40000), WODA (60000), WODA PLUS (1)

    Select(GoodsList(), {0, 1, 2});
    // Declining the size question leaves the positions list empty.
    dialogs.answers = {wxNO};
    Press(kIdPositionsUpdate);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, Utf8("Ostrzeżenie/Pytanie"));
    EXPECT_EQ(dialogs.shown[0].style, wxYES_NO | wxICON_QUESTION);
    EXPECT_TRUE(dialogs.shown[0].message.EndsWith(Utf8("Ilość pozycji: 100001")));
    EXPECT_EQ(PositionsList()->GetItemCount(), 0);

    // SOK and WODA together make 40000 + 60000 = 100000, which is not beyond the limit, so no
    // question is asked.
    Select(GoodsList(), {0, 1});
    Press(kIdPositionsUpdate);
    EXPECT_EQ(dialogs.shown.size(), 1u);  // exactly 100000: no question
    ASSERT_EQ(PositionsList()->GetItemCount(), 100000);
    // The last row belongs to WODA TESTOWA, which comes after SOK, and it carries its 60000th
    // number.
    PositionsList()->EnsureVisible(99999);
    EXPECT_EQ(PositionsList()->GetItemText(99999, PositionGoods), "WODA TESTOWA");
    EXPECT_EQ(PositionsList()->GetItemText(99999, PositionNumber), "60000");
    EXPECT_TRUE(SaveScreenshot("goods-page-100000-positions"));
}

TEST_F(GoodsPageTest, ListingsOfSelectedAndOfAllRowsToTextFiles) {
    OpenWithShop();
    Press(kIdGoodsUpdate);
    ASSERT_GT(GoodsList()->GetItemCount(), 1);

    // Reporting with no positions listed gives only a message.
    Press(kIdPositionsReport);  // an empty positions list
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, "Brak pozycji do wydrukowania");

    Select(GoodsList(), {1});
    // Only row 1 is selected. Its file is named in advance, and the output choice is answered with
    // saving to a file.
    dialogs.files = {Folder() + "/wybrane.txt"};
    AnswerOutput(kIdOutputSaveToFile);
    Press(kIdGoodsReport);
    ASSERT_EQ(dialogs.fileChoices.size(), 1u);
    EXPECT_EQ(dialogs.fileChoices[0].caption, "Pliki tekstowe (*.txt)|*.txt|Pliki PDF (*.pdf)|*.pdf");
    EXPECT_EQ(dialogs.shown.back().message, Utf8("Plik zapisany: ") + Folder() + "/wybrane.txt.");
    const std::string selected = ReadFileContents(std::string((Folder() + "/wybrane.txt").utf8_str()));
    EXPECT_NE(selected.find("WYBRANE POZYCJE"), std::string::npos);
    EXPECT_NE(selected.find(std::string(GoodsList()->GetItemText(1, 0).utf8_str())), std::string::npos);
    // The file holds row 1's name under the selected-rows heading, and not row 0's name.
    EXPECT_EQ(selected.find(std::string(GoodsList()->GetItemText(0, 0).utf8_str())), std::string::npos);

    // With nothing selected the listing asks whether to print all rows. Yes is answered, and the
    // question is the second message from the end.
    Select(GoodsList(), {});
    dialogs.answers = {wxYES};
    dialogs.files = {Folder() + "/wszystkie.txt"};
    AnswerOutput(kIdOutputSaveToFile);
    Press(kIdGoodsReport);
    EXPECT_EQ(dialogs.shown[dialogs.shown.size() - 2].message, Utf8("Czy wydrukować wszystkie pozycje?"));
    const std::string all = ReadFileContents(std::string((Folder() + "/wszystkie.txt").utf8_str()));
    // The listing of all rows has no selected-rows heading and holds every name in the list.
    EXPECT_EQ(all.find("WYBRANE POZYCJE"), std::string::npos);
    for (long row = 0; row < GoodsList()->GetItemCount(); ++row) {
        EXPECT_NE(all.find(std::string(GoodsList()->GetItemText(row, 0).utf8_str())), std::string::npos);
    }
}

TEST_F(GoodsPageTest, AListingToAFileAsksForItsNameBeforeItIsMade) {
    OpenWithShop();
    Press(kIdGoodsUpdate);
    ASSERT_GT(GoodsList()->GetItemCount(), 1);
    Select(GoodsList(), {0, 1});
    int asked = 0;  // the listing's work asks KeepGoing for every row it makes
    // Counts each check of the listing's work, so zero shows the work never started.
    const ScopedLongWorkProbe probe([&](const std::atomic<bool>&) { ++asked; });
    AnswerOutput(kIdOutputSaveToFile);
    Press(kIdGoodsReport);  // the file choice cancelled: nothing is made
    ASSERT_EQ(dialogs.fileChoices.size(), 1u);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(GoodsPageTest, PositionsListingOpensThePrintPreviewWithItsLines) {
    OpenWithShop();
    ChooseRadio(kIdGoodsSearchKind, 1);
    Find<wxTextCtrl>(kIdGoodsFilter)->ChangeValue("chleb%");
    Press(kIdGoodsUpdate);
    ASSERT_EQ(GoodsList()->GetItemCount(), 1);
    Select(GoodsList(), {0});
    Press(kIdPositionsUpdate);
    ASSERT_GT(PositionsList()->GetItemCount(), 1);
    Select(PositionsList(), {0});

    OnNextModalDialog([](wxDialog& dialog) {
        // In the output dialog the preview choice is disabled, and clicking print opens the print
        // preview frame, which is waited for until shown.
        EXPECT_FALSE(dialog.FindWindow(kIdOutputPreview)->IsEnabled());
        Click(dialog.FindWindow(kIdOutputPrint));
    });
    Press(kIdPositionsReport);
    myPreviewFrame* preview = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (preview = OpenPreview()) != nullptr && preview->IsShownOnScreen(); }));
    // The frame keeps the heading; the lines it prints come from the listing spooled to disk.
    ASSERT_NE(preview->GetLines(), nullptr);
    EXPECT_EQ((*preview->GetLines())[1], "             LISTA POZYCJI");
    auto* printout = dynamic_cast<ROPrintout*>(preview->GetPrintPreview()->GetPrintout());
    ASSERT_NE(printout, nullptr);
    wxArrayString lines;
    // Collects the raw text of every line of every block spooled to disk. Returning true goes on
    // to the next block.
    ASSERT_TRUE(printout->Source().ForEachBlock([&](const ROPrintModel& block) {
        for (const ROPrintLine& line : block.Lines()) lines.Add(line.rawText);
        return true;
    }));
    EXPECT_EQ(lines[1], "             LISTA POZYCJI");
    EXPECT_NE(lines.Index("            WYBRANE POZYCJE"), wxNOT_FOUND);
    // The chosen line is the last one with a date, its printed pieces below it.
    int dated = 0;
    // Exactly one line starts with the chosen line's date, and the listing ends with the last
    // piece of its raw text.
    for (const wxString& line : lines) dated += line.StartsWith(PositionsList()->GetItemText(0, PositionDate));
    EXPECT_EQ(dated, 1);
    EXPECT_EQ(lines.Last(), PositionsList()->GetItemText(0, PositionRawLine).AfterLast('\n'));
    EXPECT_TRUE(SaveScreenshot("goods-page-positions-print-preview"));
    // Forces the preview closed. DispatchPending lets its destruction run before the test ends.
    preview->Close(true);
    DispatchPending();
}

TEST_F(GoodsPageTest, TheDatePickersShowTheRangeTheCheckSettledOn) {
    OpenWithShop();  // 2024-01-01 .. 2024-01-03
    wxCheckBox* useDates = Find<wxCheckBox>(kIdGoodsUseDates);
    useDates->SetValue(true);
    auto* first = Find<wxDatePickerCtrl>(kIdGoodsFirstDate);
    auto* last = Find<wxDatePickerCtrl>(kIdGoodsLastDate);
    // A start before the medium's first day. Yes answers the question, moving the start to
    // 2024-01-01 while the end stays 2024-01-02.
    first->SetValue(wxDateTime(1, wxDateTime::Dec, 2023));
    last->SetValue(wxDateTime(2, wxDateTime::Jan, 2024));
    dialogs.answers = {wxYES};
    Press(kIdGoodsUpdate);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, Utf8("Zakres dat ma początek wcześniejszy niż dostępne nośniki danych. Czy "
                                             "zmodyfikować datę początku?"));
    EXPECT_EQ(first->GetValue().Format("%Y-%m-%d"), "2024-01-01");
    EXPECT_EQ(last->GetValue().Format("%Y-%m-%d"), "2024-01-02");
    EXPECT_GT(GoodsList()->GetItemCount(), 0);

    // Dates out of order stop before anything changes.
    first->SetValue(wxDateTime(3, wxDateTime::Jan, 2024));
    // Start 2024-01-03 after end 2024-01-02 gives the order error, and the pickers keep their
    // values.
    Press(kIdGoodsUpdate);
    EXPECT_EQ(dialogs.shown.back().message, Utf8("Błędna kolejność daty początkowej i końcowej"));
    EXPECT_EQ(first->GetValue().Format("%Y-%m-%d"), "2024-01-03");
}

}  // namespace
