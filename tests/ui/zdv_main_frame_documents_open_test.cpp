// The main window's document opening on a shop medium added with the real worker: a document opened
// in the view and the next one at the size the user left, the focused-row look-ups of both lists,
// "Pokaż dokument" with no focused row, and the reports' medium look-up through "Sprawdź nośnik".
#include <filesystem>
#include <string>
#include <vector>

#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "medium/record.h"
#include "support/modal_dialog.h"
#include "support/shop_medium.h"
#include "ui/document_view_checks.h"
#include "ui/main_frame.h"
#include "ui/main_window_fixture.h"
#include "ui/nosnik_dialog.h"
#include "ui/show_document.h"

namespace fs = std::filesystem;

namespace {

const char kNumber[] = "ABC12345678";

class DocumentsOpenWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ShopMediumOptions options;
        options.uniqueNumber = kNumber;
        options.days = 1;
        options.receiptsPerDay = 3;
        options.invoicesPerDay = 0;
        WriteShopMedium(Root(), options, *keys_);
        ASSERT_EQ(ImportMedium(Root()), ResultOk);
        int count = 0;
        ASSERT_EQ(ZDVStorage::GetDocumentList(kNumber, {}, {}, false, DocReceipt, -1, false, rows, count), ResultOk);
        ASSERT_EQ(rows.size(), 3u);
        OpenFrame();
    }

    wxString Root() const { return Folder() + "/medium"; }

    std::vector<ZDVStorageDocDesc> rows;
};

// Sizes inside the view's frame: the first opening is the view's own, taller than the form's for a
// whole receipt; each later one is where the user left the view.
TEST_F(DocumentsOpenWindowTest, OpensDocumentsAtTheSizeTheUserLeftTheView) {
    const wxSize sizes[] = {{720, 640}, {600, 500}};
    const wxSize own;
    wxSize expectedOpening = own;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        wxSize openedAt;
        wxString kind, text;
        OnNextModalDialog([&](wxDialog& dialog) {
            auto* view = dynamic_cast<ZDVShowDocument*>(&dialog);
            ASSERT_NE(view, nullptr);
            openedAt = view->GetClientSize();
            kind = dynamic_cast<wxTextCtrl*>(view->FindWindow(kIdDocumentKind))->GetValue();
            EXPECT_TRUE(WaitForPage(*view));
            text = wxString::FromUTF8(Evaluate(*view, "document.body.textContent"));
            view->SetClientSize(sizes[i]);
            Click(view->FindWindow(kIdDocumentClose));
        });
        frame->OpenDocument(rows[i], kNumber);
        if (expectedOpening == own) {
            EXPECT_GT(openedAt.y, 462);
        } else {
            EXPECT_EQ(openedAt, expectedOpening);
        }
        EXPECT_EQ(kind, "Paragon fiskalny");
        EXPECT_TRUE(text.Contains(wxString::FromUTF8("P\u00A0A\u00A0R\u00A0A\u00A0G\u00A0O\u00A0N"))) << text;
        expectedOpening = sizes[i];
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(DocumentsOpenWindowTest, TheFocusedRowCountsNotTheSelectedOnes) {
    // No focused row: the documents list always says so, the reports list only when asked.
    EXPECT_EQ(frame->GetSelectedDocumentRow(), -1);
    EXPECT_EQ(frame->GetSelectedReportRow(false), -1);
    EXPECT_EQ(frame->GetSelectedReportRow(true), -1);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    for (const auto& shown : dialogs.shown) {
        EXPECT_EQ(shown.message, wxString::FromUTF8("Wybierz pozycję na liście"));
        EXPECT_EQ(shown.caption, wxString::FromUTF8("Ostrzeżenie"));
        EXPECT_EQ(shown.style, wxOK | wxICON_INFORMATION);
    }

    for (int listId : {kIdDocumentsList, kIdReportsList}) {
        auto* list = Find<wxListCtrl>(listId);
        ASSERT_NE(list, nullptr);
        list->SetItemCount(3);  // both lists are virtual
        list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        list->SetItemState(2, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    }
    EXPECT_EQ(frame->GetSelectedDocumentRow(), 2);
    EXPECT_EQ(frame->GetSelectedReportRow(true), 2);
    EXPECT_EQ(dialogs.shown.size(), 2u);
}

TEST_F(DocumentsOpenWindowTest, PokazDokumentWithoutAFocusedRowAsksForOne) {
    Click(Find<wxWindow>(kIdShowDocument));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, wxString::FromUTF8("Wybierz pozycję na liście"));
}

TEST_F(DocumentsOpenWindowTest, TheReportsFindAMovedMediumThroughTheMediumDialog) {
    fs::rename(Root().ToStdString(), Folder().ToStdString() + "/moved");
    dialogs.files = {Folder() + "/moved/varnex.dat"};
    wxString message;
    OnNextModalDialog([&](wxDialog& dialog) {
        for (wxWindow* child : dialog.GetChildren())
            if (auto* label = dynamic_cast<wxStaticText*>(child)) message = label->GetLabel();
        Click(dialog.FindWindow(kIdNosnikChangePath));
    });
    ReportHost& host = *frame;
    wxString folder;
    EXPECT_TRUE(host.LocateVolume(kNumber, 1, folder));
    EXPECT_EQ(folder, Folder() + "/moved");
    EXPECT_EQ(frame->GetMediaFolder(), Folder() + "/moved");
    EXPECT_EQ(ZDVStorage::GetVolumePath(kNumber, 1), Folder() + "/moved");
    EXPECT_TRUE(message.Contains(wxString::FromUTF8("nie odnaleziono poprawnego nośnika danych"))) << message;
}

}  // namespace
