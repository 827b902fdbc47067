// The "Dokumenty" and "Raporty" pages on media imported by the real add-medium worker: the lists by
// medium, kind, dates and numbers, the range checks with their questions, the 100000 question on a
// synthetic year, the daily-report details and printout view, "Raportuj" with the selected rows,
// and screenshots of both pages filled.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/notebook.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/spinctrl.h>
#include <wx/tokenzr.h>

#include "medium/doc_type_names.h"
#include "medium/record.h"
#include "reports/documents_list.h"
#include "reports/report_output.h"
#include "support/file_contents.h"
#include "support/screenshot.h"
#include "support/shop_medium.h"
#include "support/synthetic_cache.h"
#include "ui/main_window_fixture.h"
#include "ui/sposob_raportu.h"

namespace fs = std::filesystem;

namespace {

// Both media are written under this one unique number, and every direct storage query below passes
// it too, so the lists on screen and the expected rows come from the same cash register.
const char kNumber[] = "ABC12345678";
// The caption of every dialog that stops a filter; FromUTF8 is needed because the text holds a
// Polish letter.
const wxString kError = wxString::FromUTF8("Błąd");

// Midnight of the given day, with January 2024 by default, so Day(2) is 2024-01-02, the second day
// of the first medium.
wxDateTime Day(int day, wxDateTime::Month month = wxDateTime::Jan, int year = 2024) {
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), month, year);
}

// Fixture over the main window: it writes and imports the media, opens the frame on the cash
// register, and compares the lists with rows queried straight from storage.
class DocumentsPagesTest : public MainWindowTest {
protected:
    // Medium 1 (closed, 2024-01-01..03, reports 1-3) and medium 2 (open, 2024-01-04..07, reports 4-7,
    // a RAM reset on its second day, euro from its third, the VAT rates changed in the middle).
    void AddTwoMedia() {
        // Three days with 30 receipts and one invoice each, closed, so medium 1 holds reports 1 to
        // 3 and three invoices.
        ShopMediumOptions first;
        first.uniqueNumber = kNumber;
        first.days = 3;
        first.receiptsPerDay = 30;
        first.invoicesPerDay = 1;
        first.closed = true;
        WriteShopMedium(Folder() + "/first", first, *keys_);
        ASSERT_EQ(ImportMedium(Folder() + "/first"), ResultOk);
        // Copied from the first, so the unique number and the per-day counts carry over. With
        // firstReport 4 and 4 days, the reports run 4 to 7. ramResetDays {1} and currencyChangeDay
        // 2 count the medium's days from zero: its second day (Jan 5) and its third day (Jan 6).
        ShopMediumOptions second = first;
        second.days = 4;
        second.closed = false;
        second.mediumNumber = 2;
        second.startDay = 4;
        second.firstReport = 4;
        second.seed = 2;
        second.ramResetDays = {1};
        second.currencyChangeDay = 2;
        WriteShopMedium(Folder() + "/second", second, *keys_);
        ASSERT_EQ(ImportMedium(Folder() + "/second"), ResultOk);
    }

    // The volume tree's first child under the root is the cash register. The filters refuse to run
    // without it: "Wskaż kasę…" appears when it is not selected. DispatchPending lets the
    // selection handler run before the test presses anything.
    void OpenOnCashRegister() {
        OpenFrame();
        auto* tree = Find<wxTreeCtrl>(kIdVolumeTree);
        wxTreeItemIdValue cookie;
        const wxTreeItemId cashreg = tree->GetFirstChild(tree->GetRootItem(), cookie);
        ASSERT_TRUE(cashreg.IsOk());
        tree->SelectItem(cashreg);
        DispatchPending();
    }

    wxListCtrl* DocumentsList() const { return Find<wxListCtrl>(kIdDocumentsList); }
    wxListCtrl* ReportsList() const { return Find<wxListCtrl>(kIdReportsList); }
    wxRichTextCtrl* ReportText() const { return Find<wxRichTextCtrl>(kIdReportText); }

    // All columns of one row in order, so a whole row can be compared in one expectation.
    static std::vector<wxString> RowTexts(const wxListCtrl* list, long row) {
        std::vector<wxString> texts;
        for (int column = 0; column < list->GetColumnCount(); ++column) texts.push_back(list->GetItemText(row, column));
        return texts;
    }

    // Every row of the list against the rows of the query, in order, with its colour.
    static void ExpectListShows(const wxListCtrl* list, const std::vector<ZDVStorageDocDesc>& rows, bool reports) {
        // The expected texts are built per column by DocumentListText from the queried rows, so
        // the test follows the rows' data rather than fixed strings. The reports flag picks the
        // reports list's columns.
        ASSERT_EQ(list->GetItemCount(), static_cast<int>(rows.size()));
        const ZDVDocTypeNames names;
        for (size_t i = 0; i < rows.size(); ++i) {
            std::vector<wxString> expected;
            for (int column = 0; column < list->GetColumnCount(); ++column) {
                expected.push_back(DocumentListText(rows[i], column, names, reports));
            }
            EXPECT_EQ(RowTexts(list, static_cast<long>(i)), expected) << "row " << i;
            // The pink background must appear exactly on the rows whose cancelled field is
            // non-zero, and on no other row.
            EXPECT_EQ(list->GetItemBackgroundColour(static_cast<long>(i)) == wxColour(255, 196, 196), rows[i].cancelled != 0)
                << "row " << i;
        }
    }

    // In these queries, kind -1 and volumeid -1 mean any kind and any medium, matching the
    // "<dowolny>" and "<Dowolny>" choices. With byDates false, from and to are not used. A failed
    // query is reported with EXPECT, and the rows are still returned, so the list comparison that
    // follows also reports.
    static std::vector<ZDVStorageDocDesc> Documents(const wxDateTime& from, const wxDateTime& to, bool byDates, int kind,
                                                    int volumeid) {
        std::vector<ZDVStorageDocDesc> rows;
        int count = 0;
        EXPECT_EQ(ZDVStorage::GetDocumentList(kNumber, from, to, byDates, kind, volumeid, false, rows, count), ResultOk);
        return rows;
    }

    // All reports of any medium, with no date or number range, filtered only by kind (-1 for any).
    static std::vector<ZDVStorageDocDesc> Reports(int kind) {
        std::vector<ZDVStorageDocDesc> rows;
        int count = 0;
        EXPECT_EQ(ZDVStorage::GetDocumentReportsList(kNumber, {}, {}, false, 0, 0, false, kind, -1, false, rows, count),
                  ResultOk);
        return rows;
    }

    // The first row as written gets the focus, not the lowest one: {4, 1} focuses row 4 and {1, 3}
    // focuses row 1. DispatchPending delivers the selection events to the frame before the caller
    // checks the details.
    void SelectRows(wxListCtrl* list, std::initializer_list<long> rows) {
        Select(list, rows);
        if (rows.size() > 0) list->SetItemState(*rows.begin(), wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
        DispatchPending();
    }

    // Answers the report's mode question with a text file named `name` and returns its text.
    std::string ReportToText(int buttonId, const std::string& name) {
        // The scripted file dialog answers with this path in the current folder, and the output
        // question is answered with "save to file". If no file was written, an empty string comes
        // back, so the callers' find() checks fail instead of reading a missing file.
        const std::string path = (fs::current_path() / name).string();
        dialogs.files = {wxString(path)};
        AnswerOutput(kIdOutputSaveToFile, true);
        Press(buttonId);
        return fs::exists(path) ? ReadFileContents(path) : std::string();
    }
};

// Checks the four lists' headings and widths, the kind choices, and how the constructor leaves the
// range controls and the detail notebook.
TEST_F(DocumentsPagesTest, ColumnsAndKindChoicesAreSetUpOnce) {
    OpenFrame();
    const struct {
        int list;
        std::vector<std::pair<const char*, int>> columns;
    } lists[] = {
        {kIdGoodsList, {{"Towar", 350}, {"Stawka", 50}, {"Ilość pozycji", 100}}},
        {kIdPositionsList, {{"Data", 125}, {"Par.", 55}, {"VAT", 40}, {"Linia", 200}, {"Nośnik", 45}, {"Towar", 200},
                            {"Linia-NF", 0}}},
        {kIdDocumentsList, {{"Data", 125}, {"Rodzaj", 130}, {"Nr", 55}, {"Nośnik", 55}}},
        {kIdReportsList, {{"Data", 125}, {"Rodzaj", 130}, {"Nr", 40}, {"Nośnik", 40}, {"Waluta", 50}}},
    };
    // A width of 0 in the table marks the hidden "Linia-NF" column. It must stay at 0, while every
    // other column may grow beyond its designed width.
    for (const auto& list : lists) {
        auto* control = Find<wxListCtrl>(list.list);
        ASSERT_EQ(control->GetColumnCount(), static_cast<int>(list.columns.size()));
        for (size_t i = 0; i < list.columns.size(); ++i) {
            wxListItem column;
            column.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_WIDTH);
            control->GetColumn(static_cast<int>(i), column);
            EXPECT_EQ(column.GetText(), wxString::FromUTF8(list.columns[i].first));
            // The designed width at least, wider where the heading or the content needs it; hidden stays hidden.
            const int width = control->GetColumnWidth(static_cast<int>(i));
            if (list.columns[i].second == 0) {
                EXPECT_EQ(width, 0) << list.columns[i].first;
            } else {
                EXPECT_GE(width, list.columns[i].second) << list.columns[i].first;
            }
        }
    }
    // Five kinds, with "<dowolny>" first and selected, so a fresh page filters every kind.
    auto* documentsKind = Find<wxChoice>(kIdDocumentsKind);
    ASSERT_EQ(documentsKind->GetCount(), 5u);
    EXPECT_EQ(documentsKind->GetString(0), "<dowolny>");
    EXPECT_EQ(documentsKind->GetString(2), "Paragon fiskalny");
    EXPECT_EQ(documentsKind->GetSelection(), 0);
    auto* reportsKind = Find<wxChoice>(kIdReportsKind);
    ASSERT_EQ(reportsKind->GetCount(), 5u);
    EXPECT_EQ(reportsKind->GetString(1), "Raport dobowy");
    EXPECT_EQ(reportsKind->GetString(2), "Zmiana stawek");
    // Range controls and the empty details as the constructor leaves them.
    EXPECT_FALSE(Find<wxDatePickerCtrl>(kIdReportsFirstDate)->IsEnabled());
    EXPECT_FALSE(Find<wxSpinCtrl>(kIdReportsFirstNumber)->IsEnabled());
    // The details start on the choose page, and the daily-report page is disabled until a report
    // is shown.
    EXPECT_EQ(Find<wxNotebook>(kIdDetailNotebook)->GetCurrentPage(), Find<wxWindow>(kIdChoosePage));
    EXPECT_TRUE(Find<wxWindow>(kIdChoosePage)->IsThisEnabled());
    EXPECT_FALSE(Find<wxWindow>(kIdDailyReportPage)->IsThisEnabled());
}

TEST_F(DocumentsPagesTest, DocumentsByMediumKindAndDates) {
    AddTwoMedia();
    OpenOnCashRegister();
    ShowPage(kIdDocumentsPage);
    // Without dates there is no range to check, so the filter runs without any dialog.
    Press(kIdDocumentsFilter);
    EXPECT_TRUE(dialogs.shown.empty());
    // Seven days with at least 31 documents each (30 receipts and 1 invoice) give at least 217
    // rows, hence the check for more than 200.
    const std::vector<ZDVStorageDocDesc> all = Documents({}, {}, false, -1, -1);
    ASSERT_GT(all.size(), 200u);
    // The colour check in ExpectListShows only tests something if some row is cancelled.
    ASSERT_TRUE(std::any_of(all.begin(), all.end(), [](const ZDVStorageDocDesc& row) { return row.cancelled != 0; }))
        << "the media hold a cancelled receipt";
    ExpectListShows(DocumentsList(), all, false);
    EXPECT_EQ(RowTexts(DocumentsList(), 0)[0].length(), 16u);  // "YYYY-MM-DD HH:MM"

    // Medium 2 has 4 days with one invoice each, so exactly 4 rows are expected.
    Choose(Find<wxChoice>(kIdDocumentsVolume), "2");
    Choose(Find<wxChoice>(kIdDocumentsKind), "Faktura VAT");
    Press(kIdDocumentsFilter);
    const std::vector<ZDVStorageDocDesc> invoices = Documents({}, {}, false, DocInvoice, 2);
    ASSERT_EQ(invoices.size(), 4u);
    ExpectListShows(DocumentsList(), invoices, false);

    // Back to any medium and any kind, so only the dates narrow the list.
    Choose(Find<wxChoice>(kIdDocumentsVolume), "<Dowolny>");
    Choose(Find<wxChoice>(kIdDocumentsKind), "<dowolny>");
    Find<wxCheckBox>(kIdDocumentsUseDates)->SetValue(true);
    Find<wxDatePickerCtrl>(kIdDocumentsFirstDate)->SetValue(Day(2));
    Find<wxDatePickerCtrl>(kIdDocumentsLastDate)->SetValue(Day(3));
    Press(kIdDocumentsFilter);
    EXPECT_TRUE(dialogs.shown.empty());
    const std::vector<ZDVStorageDocDesc> days = Documents(Day(2), Day(3), true, -1, -1);
    ASSERT_FALSE(days.empty());
    ExpectListShows(DocumentsList(), days, false);
    // The screenshot shows the list filtered to the two days.
    SaveScreenshot("documents-page-two-days");
}

TEST_F(DocumentsPagesTest, RangeChecksStopOrMoveTheDocumentsRange) {
    AddTwoMedia();
    OpenFrame();
    ShowPage(kIdDocumentsPage);
    // The frame was opened without a tree selection, so the filter asks for a cash register
    // instead of listing anything.
    Press(kIdDocumentsFilter);  // no cash register selected
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, wxString::FromUTF8("Wskaż kasę poprzez wybór nośnika"));
    EXPECT_EQ(dialogs.shown[0].caption, "Informacja");
    EXPECT_EQ(dialogs.shown[0].style, wxOK | wxICON_INFORMATION);
    dialogs.shown.clear();
    // OpenOnCashRegister opens a new frame, so the old one is destroyed and the pointer cleared
    // first.
    frame->Destroy();
    frame = nullptr;
    OpenOnCashRegister();
    ShowPage(kIdDocumentsPage);

    auto* first = Find<wxDatePickerCtrl>(kIdDocumentsFirstDate);
    auto* last = Find<wxDatePickerCtrl>(kIdDocumentsLastDate);
    Find<wxCheckBox>(kIdDocumentsUseDates)->SetValue(true);
    // A one-day range on Jan 2 gives the row count that every stop below must leave unchanged.
    first->SetValue(Day(2));
    last->SetValue(Day(2));
    Press(kIdDocumentsFilter);
    const int shownForOneDay = DocumentsList()->GetItemCount();
    ASSERT_GT(shownForOneDay, 0);

    // Each stop keeps the list and its rows as they were.
    const struct {
        wxDateTime first, last;
        const char* message;
    } stops[] = {
        {Day(3), Day(2), "Błędna kolejność daty początkowej i końcowej"},
        {Day(1, wxDateTime::Jan, 2030), Day(2, wxDateTime::Jan, 2030), "Brak nośników danych zawierających podany zakres dat."},
    };
    // The two stops are reversed dates, and a range in 2030, after every medium. Each shows one
    // error dialog and changes neither the rows nor the start date.
    for (const auto& stop : stops) {
        dialogs.shown.clear();
        first->SetValue(stop.first);
        last->SetValue(stop.last);
        Press(kIdDocumentsFilter);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].message, wxString::FromUTF8(stop.message));
        EXPECT_EQ(dialogs.shown[0].caption, kError);
        EXPECT_EQ(DocumentsList()->GetItemCount(), shownForOneDay);
        EXPECT_EQ(first->GetValue(), stop.first);
    }

    // A start before the first medium: Yes moves it to the first medium's first day, No keeps it.
    const wxString earlyStart =
        wxString::FromUTF8("Zakres dat ma początek wcześniejszy niż dostępne nośniki danych. Czy zmodyfikować datę początku?");
    // Dec 20, 2023 lies before medium 1, which starts on Jan 1. With Yes, the picker moves to
    // Day(1), and the list matches the Jan 1 to Jan 2 query.
    dialogs.shown.clear();
    dialogs.answers = {wxYES};
    first->SetValue(Day(20, wxDateTime::Dec, 2023));
    last->SetValue(Day(2));
    Press(kIdDocumentsFilter);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, earlyStart);
    EXPECT_EQ(dialogs.shown[0].style, wxYES_NO | wxICON_QUESTION);
    EXPECT_EQ(first->GetValue(), Day(1));
    ExpectListShows(DocumentsList(), Documents(Day(1), Day(2), true, -1, -1), false);

    // With No, the picker keeps Dec 20, 2023, yet the rows still match the Jan 1 to Jan 2 query.
    // Only the picker is left as it was.
    dialogs.shown.clear();
    dialogs.answers = {wxNO};
    first->SetValue(Day(20, wxDateTime::Dec, 2023));
    Press(kIdDocumentsFilter);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(first->GetValue(), Day(20, wxDateTime::Dec, 2023));
    ExpectListShows(DocumentsList(), Documents(Day(1), Day(2), true, -1, -1), false);

    // Without dates nothing is asked and every document is listed.
    dialogs.shown.clear();
    // Unchecking the box turns off the date range, so the dates still in the pickers do not
    // matter.
    Find<wxCheckBox>(kIdDocumentsUseDates)->SetValue(false);
    Press(kIdDocumentsFilter);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(DocumentsList()->GetItemCount(), static_cast<int>(Documents({}, {}, false, -1, -1).size()));
}

// Exactly 100000 documents stay under the question; one more (100001) brings it up.
TEST_F(DocumentsPagesTest, TheLargeListQuestionComesAbove100000Documents) {
    RegisterSyntheticYear("YEAR");
    FillSyntheticDocuments("YEAR", 100000);
    OpenOnCashRegister();
    ShowPage(kIdDocumentsPage);
    Press(kIdDocumentsFilter);
    EXPECT_TRUE(dialogs.shown.empty()) << "100000 documents ask nothing";
    EXPECT_EQ(DocumentsList()->GetItemCount(), 100000);

    // One more document makes 100001 in total.
    FillSyntheticDocuments("YEAR", 1);
    dialogs.answers = {wxNO};
    int rowsBehindTheQuestion = -1;
    // The callback runs while the question is on screen and records how many rows the list holds
    // at that moment.
    dialogs.whileShown = [&](const ScriptedUserDialogs::Shown&) { rowsBehindTheQuestion = DocumentsList()->GetItemCount(); };
    Press(kIdDocumentsFilter);
    dialogs.whileShown = nullptr;
    EXPECT_EQ(rowsBehindTheQuestion, 0) << "the previous rows are gone before the question";
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].message.EndsWith(wxString::FromUTF8(" Ilość pozycji: 100001")));
    EXPECT_EQ(dialogs.shown[0].caption, wxString::FromUTF8("Ostrzeżenie/Pytanie"));
    EXPECT_EQ(dialogs.shown[0].style, wxYES_NO | wxICON_QUESTION);
    EXPECT_EQ(DocumentsList()->GetItemCount(), 0) << "declined: the list is empty";

    // Yes loads the full 100001 rows.
    dialogs.answers = {wxYES};
    Press(kIdDocumentsFilter);
    EXPECT_EQ(DocumentsList()->GetItemCount(), 100001);
}

// With 366000 rows, the last one (index 365999) must scroll into view and show its texts.
TEST_F(DocumentsPagesTest, AYearOfDocumentsShowsItsLastRow) {
    RegisterSyntheticYear("YEAR");
    FillSyntheticDocuments("YEAR", 366000);
    OpenOnCashRegister();
    ShowPage(kIdDocumentsPage);
    // 366000 is above 100000, so the large-list question comes and is answered Yes.
    dialogs.answers = {wxYES};
    Press(kIdDocumentsFilter);
    wxListCtrl* list = DocumentsList();
    ASSERT_EQ(list->GetItemCount(), 366000);
    const long lastRow = 365999;
    list->EnsureVisible(lastRow);
    list->SetItemState(lastRow, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    DispatchPending();
    // The date is cut to 16 characters, as the list shows it. The row is a daily report numbered
    // 366000 on medium "4".
    EXPECT_EQ(RowTexts(list, lastRow), (std::vector<wxString>{SyntheticDateText(lastRow, 366000).Left(16), "Raport dobowy",
                                                               "366000", "4"}));
    // The last row is drawn inside the list's window, not beyond what the toolkit can scroll to.
    wxRect rect;
    ASSERT_TRUE(list->GetItemRect(lastRow, rect));
    const wxRect client(wxPoint(0, 0), list->GetClientSize());
    EXPECT_TRUE(client.Contains(rect.GetTopLeft())) << rect.y << " in " << client.height;
    EXPECT_TRUE(client.Contains(rect.GetBottomLeft())) << rect.GetBottom() << " in " << client.height;
    SaveScreenshot("documents-page-year-last-row");
}

TEST_F(DocumentsPagesTest, DailyReportsByDatesAndNumbersWithTheirDetails) {
    AddTwoMedia();
    OpenOnCashRegister();
    ShowPage(kIdReportsPage);
    Press(kIdReportsFilter);
    EXPECT_TRUE(dialogs.shown.empty());
    // Every report of both media, of any kind, compared row by row with the list.
    const std::vector<ZDVStorageDocDesc> all = Reports(-1);
    ExpectListShows(ReportsList(), all, true);
    // Daily reports with their currency, a rate change and a RAM reset by their subtype names.
    std::vector<wxString> kinds, currencies;
    for (long row = 0; row < ReportsList()->GetItemCount(); ++row) {
        kinds.push_back(ReportsList()->GetItemText(row, 1));
        if (kinds.back() == "Raport dobowy") currencies.push_back(ReportsList()->GetItemText(row, 4));
        else EXPECT_EQ(ReportsList()->GetItemText(row, 4), "");
    }
    // One daily report per day: 3 days on medium 1 and 4 on medium 2 give 7.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "Raport dobowy"), 7);
    EXPECT_GE(std::count(kinds.begin(), kinds.end(), "Zmiana stawek"), 1);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "Zerowanie RAM"), 1);
    // The currency changes on medium 2's third day, Jan 6, so reports 6 and 7 are in EUR and
    // reports 1 to 5 in PLN.
    EXPECT_EQ(currencies, (std::vector<wxString>{"PLN", "PLN", "PLN", "PLN", "PLN", "EUR", "EUR"}));

    // By numbers, daily reports only: 5 to 6.
    ChooseRadio(kIdReportsRangeKind, 2);
    EXPECT_TRUE(Find<wxSpinCtrl>(kIdReportsFirstNumber)->IsEnabled());
    EXPECT_FALSE(Find<wxDatePickerCtrl>(kIdReportsFirstDate)->IsEnabled());
    Choose(Find<wxChoice>(kIdReportsKind), "Raport dobowy");
    Find<wxSpinCtrl>(kIdReportsFirstNumber)->SetValue(5);
    Find<wxSpinCtrl>(kIdReportsLastNumber)->SetValue(6);
    // Only daily reports between 5 and 6 remain; column 2 holds the report number.
    Press(kIdReportsFilter);
    ASSERT_EQ(ReportsList()->GetItemCount(), 2);
    EXPECT_EQ(ReportsList()->GetItemText(0, 2), "5");
    EXPECT_EQ(ReportsList()->GetItemText(1, 2), "6");
    // Numbers in the wrong order stop; beyond the media the end moves to the last report on Yes.
    Find<wxSpinCtrl>(kIdReportsFirstNumber)->SetValue(6);
    Find<wxSpinCtrl>(kIdReportsLastNumber)->SetValue(5);
    Press(kIdReportsFilter);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, wxString::FromUTF8("Błędna kolejność numerów początkowego i końcowego"));
    EXPECT_EQ(ReportsList()->GetItemCount(), 2);
    dialogs.shown.clear();
    // 50 lies beyond the last report, 7. Yes moves the end to 7 and the start stays 6, so reports
    // 6 and 7 are listed.
    dialogs.answers = {wxYES};
    Find<wxSpinCtrl>(kIdReportsLastNumber)->SetValue(50);
    Press(kIdReportsFilter);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(Find<wxSpinCtrl>(kIdReportsLastNumber)->GetValue(), 7);
    EXPECT_EQ(ReportsList()->GetItemCount(), 2);  // 6 and 7

    // By dates.
    dialogs.shown.clear();
    // Choice 1 of the range radio is "by dates"; any kind, Jan 5 to Jan 6, compared with the
    // direct reports query.
    ChooseRadio(kIdReportsRangeKind, 1);
    Choose(Find<wxChoice>(kIdReportsKind), "<dowolny>");
    Find<wxDatePickerCtrl>(kIdReportsFirstDate)->SetValue(Day(5));
    Find<wxDatePickerCtrl>(kIdReportsLastDate)->SetValue(Day(6));
    Press(kIdReportsFilter);
    EXPECT_TRUE(dialogs.shown.empty());
    std::vector<ZDVStorageDocDesc> twoDays;
    int count = 0;
    ASSERT_EQ(ZDVStorage::GetDocumentReportsList(kNumber, Day(5), Day(6), true, 0, 0, false, -1, -1, false, twoDays, count),
              ResultOk);
    ExpectListShows(ReportsList(), twoDays, true);
}

TEST_F(DocumentsPagesTest, OneSelectedDailyReportShowsItsPrintout) {
    AddTwoMedia();
    OpenOnCashRegister();
    ShowPage(kIdReportsPage);
    Choose(Find<wxChoice>(kIdReportsKind), "Raport dobowy");
    Press(kIdReportsFilter);
    // Seven daily reports, one per day. The printout stays empty until a row is selected.
    ASSERT_EQ(ReportsList()->GetItemCount(), 7);
    EXPECT_TRUE(ReportText()->IsEmpty());

    // Row 1 is the second daily report, so its printout is reports[1].rectxt from the query
    // filtered the same way.
    SelectRows(ReportsList(), {1});
    const std::vector<ZDVStorageDocDesc> reports = Reports(ReportDaily);
    wxArrayString lines;
    wxStringTokenizer tokens(reports[1].rectxt, "\n");
    while (tokens.HasMoreTokens()) lines.Add(tokens.GetNextToken());
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(ReportText()->GetNumberOfLines(), static_cast<int>(lines.size()) + 1);  // the last "\n" opens a line
    // "RAPORT FISKALNY" is printed bold (escape W before it) and spaced out; the line after it is not bold.
    bool sawBold = false;
    // The last line is the empty one after the final "\n", so it is left out. Displayed lines and
    // printout lines are matched by index.
    for (int line = 0; line + 1 < ReportText()->GetNumberOfLines(); ++line) {
        const wxString text = ReportText()->GetLineText(line);
        // The escape character must not reach the displayed text; it only changes the style.
        EXPECT_EQ(text.Find(wxChar(0x1B)), wxNOT_FOUND);
        wxRichTextAttr style;
        // The style is read at the middle of the line, where the spaced-out text is.
        ASSERT_TRUE(ReportText()->GetStyle(ReportText()->XYToPosition(text.length() / 2, line), style));
        const bool bold = style.GetFontWeight() == wxFONTWEIGHT_BOLD;
        if (lines[line].Contains("\x1BW")) {
            EXPECT_TRUE(bold) << text;
            sawBold = true;
            if (lines[line].Contains("RAPORT FISKALNY")) {
                EXPECT_TRUE(text.Contains("R A P O R T   F I S K A L N Y")) << text;
            }
        } else {
            EXPECT_FALSE(bold) << text;
        }
    }
    EXPECT_TRUE(sawBold);
    // The printout uses a fixed-width font, so its columns line up.
    EXPECT_EQ(ReportText()->GetFont().GetFamily(), wxFONTFAMILY_TELETYPE);
    SaveScreenshot("reports-page-daily-report");

    // Two rows: nothing shown; a new "Filtruj": no focused row, nothing shown.
    SelectRows(ReportsList(), {1, 3});
    EXPECT_TRUE(ReportText()->IsEmpty());
    // A single selection shows a printout again, so the Filter press below starts from a filled
    // view.
    SelectRows(ReportsList(), {2});
    EXPECT_FALSE(ReportText()->IsEmpty());
    // Filtering again leaves no focused row, empties the printout and brings the notebook back to
    // the choose page.
    Press(kIdReportsFilter);
    EXPECT_EQ(ReportsList()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED), -1);
    EXPECT_TRUE(ReportText()->IsEmpty());
    EXPECT_EQ(Find<wxNotebook>(kIdDetailNotebook)->GetCurrentPage(), Find<wxWindow>(kIdChoosePage));
}

TEST_F(DocumentsPagesTest, SelectionHelpersAndRaportujTakeTheRowsInListOrder) {
    AddTwoMedia();
    OpenOnCashRegister();
    // Copies the data file from the source tree into the current folder before the reports are
    // produced.
    fs::copy_file(VARNEX_SOURCE_DIR "/data/luximr.xml", "luximr.xml");
    ShowPage(kIdReportsPage);
    Choose(Find<wxChoice>(kIdReportsKind), "Raport dobowy");
    Press(kIdReportsFilter);
    SelectRows(ReportsList(), {4, 1});
    wxArrayInt indexes;
    // The 99 shows that GetSelectedReports replaces what the array held.
    indexes.Add(99);
    frame->GetSelectedReports(indexes);
    // The rows were selected as {4, 1}, yet they come back in list order: {1, 4}.
    EXPECT_EQ(std::vector<int>(indexes.begin(), indexes.end()), (std::vector<int>{1, 4}));
    // This call keeps {1, 4} and adds them again, which gives {1, 4, 1, 4}.
    frame->GetSelectedReportIndexes(indexes);  // appends
    EXPECT_EQ(std::vector<int>(indexes.begin(), indexes.end()), (std::vector<int>{1, 4, 1, 4}));

    const std::string reports = ReportToText(kIdReportsReport, "raporty.txt");
    // Rows 1 and 4 are reports 2 and 5. They must appear in that order, and report 3 (row 2, not
    // selected) must not appear.
    const size_t second = reports.find("nr 0002"), fifth = reports.find("nr 0005");
    ASSERT_NE(second, std::string::npos);
    ASSERT_NE(fifth, std::string::npos);
    EXPECT_LT(second, fifth);
    EXPECT_EQ(reports.find("nr 0003"), std::string::npos);

    ShowPage(kIdDocumentsPage);
    Choose(Find<wxChoice>(kIdDocumentsKind), "Faktura VAT");
    Press(kIdDocumentsFilter);
    // One invoice per day on 7 days gives 7 rows.
    ASSERT_EQ(DocumentsList()->GetItemCount(), 7);
    SelectRows(DocumentsList(), {5, 0});
    // The array still held {1, 4, 1, 4}; getting {0, 5} shows that this call replaces it, in list
    // order.
    frame->GetSelectedDocuments(indexes);
    EXPECT_EQ(std::vector<int>(indexes.begin(), indexes.end()), (std::vector<int>{0, 5}));
    const std::string documents = ReportToText(kIdDocumentsReport, "dokumenty.txt");
    // Row 0 is the first day's invoice, number 1. The test expects row 5, the sixth day's invoice,
    // under number 3. The first must come before the second in the file.
    const size_t day1 = documents.find("F A K T U R A   V A T   N R   1 /"),
                 day6 = documents.find("F A K T U R A   V A T   N R   3 /");
    ASSERT_NE(day1, std::string::npos) << documents;
    ASSERT_NE(day6, std::string::npos);
    EXPECT_LT(day1, day6);
}

TEST_F(DocumentsPagesTest, BothPagesFilledFromTheDemoMedium) {
    // Default demo options, with a RAM reset on day 10 and the currency changing on day 20. It
    // fills both lists for the screenshots.
    ShopMediumOptions demo;
    demo.uniqueNumber = kNumber;
    demo.ramResetDays = {10};
    demo.currencyChangeDay = 20;
    WriteShopMedium(Folder() + "/demo", demo, *keys_);
    ASSERT_EQ(ImportMedium(Folder() + "/demo"), ResultOk);
    OpenOnCashRegister();
    ShowPage(kIdDocumentsPage);
    Press(kIdDocumentsFilter);
    EXPECT_GT(DocumentsList()->GetItemCount(), 1000);
    SaveScreenshot("documents-page-demo-medium");
    ShowPage(kIdReportsPage);
    Press(kIdReportsFilter);
    // At least 32 reports and over 1000 documents. No dialog may appear on either page.
    EXPECT_GE(ReportsList()->GetItemCount(), 32);
    SelectRows(ReportsList(), {0});
    EXPECT_FALSE(ReportText()->IsEmpty());
    SaveScreenshot("reports-page-demo-medium");
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
