// Journey through the documents of the demo medium in the window of a fresh demo installation: the
// cash register activated in the tree, its documents filtered by dates and kind on "Dokumenty", a
// receipt with its logo and barcode opened with "Pokaż dokument", and on "Raporty" a daily report
// chosen, its printout read beside the list and the report itself opened.
#include <functional>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/textctrl.h>

#include "medium/record.h"
#include "ui/document_view_checks.h"
#include "ui/journey_fixture.h"
#include "ui/show_document.h"

namespace {

wxDateTime Day(int day) { return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), wxDateTime::Jan, 2024); }

class DocumentsJourney : public JourneyTest {
protected:
    // Selects and focuses one row, as a click on it does.
    void ClickRow(wxListCtrl* list, long row) {
        Select(list, {row});
        list->SetItemState(row, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
        DispatchPending();
    }

    static long RowWithText(const wxListCtrl* list, int column, const wxString& text) {
        for (long row = 0; row < list->GetItemCount(); ++row) {
            if (list->GetItemText(row, column) == text) return row;
        }
        return -1;
    }

    // Runs `open` and checks the document view it opens: its kind, the pictures of its page.
    void ExpectView(const std::function<void()>& open, const wxString& kind, size_t pictures, const char* screenshot) {
        wxString shownKind;
        int shownPictures = -1;
        OnNextModalDialog([&](wxDialog& dialog) {
            auto* view = dynamic_cast<ZDVShowDocument*>(&dialog);
            ASSERT_NE(view, nullptr);
            shownKind = dynamic_cast<wxTextCtrl*>(view->FindWindow(kIdDocumentKind))->GetValue();
            EXPECT_TRUE(WaitForPage(*view));
            shownPictures = std::stoi("0" + Evaluate(*view, "document.images.length"));
            // For the picture only: the parallel GUI tests share one display, and another test's
            // window may cover the view while it paints.
            WaitForPaint(*view);
            EXPECT_TRUE(SaveScreenshot(screenshot));
            Click(view->FindWindow(kIdDocumentClose));
        });
        open();
        EXPECT_EQ(shownKind, kind);
        EXPECT_EQ(shownPictures, static_cast<int>(pictures));
    }
};

TEST_F(DocumentsJourney, FilterOpenAReceiptAndADailyReport) {
    OpenFrame();
    ASSERT_TRUE(AddWithDodaj(MediumFolder()));

    // A double click on the medium shows the cash register's documents.
    ActivateFirstMedium();
    auto* documents = Find<wxListCtrl>(kIdDocumentsList);
    std::vector<ZDVStorageDocDesc> cached;
    int count = 0;
    ASSERT_EQ(ZDVStorage::GetDocumentList(kUnique, {}, {}, false, -1, -1, false, cached, count), ResultOk);
    EXPECT_EQ(documents->GetItemCount(), static_cast<int>(cached.size()));

    // The receipts of three days.
    Choose(Find<wxChoice>(kIdDocumentsKind), "Paragon fiskalny");
    Find<wxCheckBox>(kIdDocumentsUseDates)->SetValue(true);
    Find<wxDatePickerCtrl>(kIdDocumentsFirstDate)->SetValue(Day(10));
    Find<wxDatePickerCtrl>(kIdDocumentsLastDate)->SetValue(Day(12));
    Press(kIdDocumentsFilter);
    EXPECT_TRUE(dialogs.shown.size() == 1) << "no message after the question of Dodaj";
    std::vector<ZDVStorageDocDesc> receipts;
    ASSERT_EQ(ZDVStorage::GetDocumentList(kUnique, Day(10), Day(12), true, DocReceipt, -1, false, receipts, count),
              ResultOk);
    ASSERT_EQ(documents->GetItemCount(), static_cast<int>(receipts.size()));
    EXPECT_EQ(receipts.size(), 3u * 50u);
    for (long row = 0; row < documents->GetItemCount(); ++row) {
        EXPECT_EQ(documents->GetItemText(row, 1), "Paragon fiskalny") << row;
        const wxString date = documents->GetItemText(row, 0);
        EXPECT_TRUE(date >= "2024-01-10" && date < "2024-01-13") << date;
    }

    // Every tenth receipt carries a barcode: the view shows the logo and the barcode.
    const long withBarcode = RowWithText(documents, 2, "10");
    ASSERT_GE(withBarcode, 0);
    ClickRow(documents, withBarcode);
    EXPECT_TRUE(SaveScreenshot("journey-documents-receipts"));
    ExpectView([&] { Press(kIdShowDocument); }, "Paragon fiskalny", 2, "journey-receipt-with-barcode");

    // "Raporty": the daily reports, one chosen shows its details.
    ShowPage(kIdReportsPage);
    Choose(Find<wxChoice>(kIdReportsKind), "Raport dobowy");
    Press(kIdReportsFilter);
    auto* reports = Find<wxListCtrl>(kIdReportsList);
    ASSERT_EQ(reports->GetItemCount(), 30);
    const long fifth = RowWithText(reports, 2, "5");
    ASSERT_GE(fifth, 0);
    ClickRow(reports, fifth);
    // Its printout beside the list, the report as the register printed it.
    const wxString printout = Find<wxRichTextCtrl>(kIdReportText)->GetValue();
    EXPECT_TRUE(printout.Contains("R A P O R T   F I S K A L N Y")) << printout;
    EXPECT_TRUE(printout.Contains("2024-01-05")) << printout;
    EXPECT_GT(Find<wxRichTextCtrl>(kIdReportText)->GetNumberOfLines(), 20);
    EXPECT_TRUE(SaveScreenshot("journey-daily-report-details"));

    // A double click opens the daily report itself.
    ExpectView(
        [&] {
            wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, kIdReportsList);
            activated.m_itemIndex = fifth;
            activated.SetEventObject(reports);
            reports->GetEventHandler()->ProcessEvent(activated);
        },
        "Raport dobowy", 1, "journey-daily-report-view");
}

}  // namespace
