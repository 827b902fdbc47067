// Journey of a medium's life in the window of a fresh demo installation: the demo medium added with
// "Dodaj" and its information read in the tree's panel, its folder moved and a document opened again
// through "Zmień ścieżkę", the medium deleted with the tree and the lists left empty, and the next
// start of the program with the layout the user left.
#include <filesystem>
#include <vector>

#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "medium/record.h"
#include "ui/document_view_checks.h"
#include "ui/journey_fixture.h"
#include "ui/nosnik_dialog.h"
#include "ui/show_document.h"
#include "utils/medium_identity.h"

namespace fs = std::filesystem;

namespace {

class MediumJourney : public JourneyTest {
protected:
    wxString Info(int id) const { return Find<wxTextCtrl>(id)->GetValue(); }
    int ListRows(int id) const { return Find<wxListCtrl>(id)->GetItemCount(); }
};

TEST_F(MediumJourney, AddMoveDeleteAndStartAgain) {
    OpenFrame();
    ASSERT_TRUE(Children(Tree()->GetRootItem()).empty());

    // Adding: one cash register with its medium, loaded.
    ASSERT_TRUE(AddWithDodaj(MediumFolder()));
    EXPECT_TRUE(dialogs.shown.size() == 1 && dialogs.shown[0].caption == "Pytanie") << "no message after a clean add";
    const wxTreeItemId cashRegister = Children(Tree()->GetRootItem())[0];
    EXPECT_EQ(Tree()->GetItemText(cashRegister), FormatUniqueNumber(kUnique, 12));
    const wxTreeItemId medium = Children(cashRegister)[0];
    Tree()->Expand(cashRegister);
    Tree()->SelectItem(medium);
    DispatchPending();
    EXPECT_EQ(Info(kIdInfoVolume), "Nr 1");
    EXPECT_EQ(Info(kIdInfoReportRange), "1-30");
    EXPECT_TRUE(Info(kIdInfoDateRange).StartsWith("2024-01-01")) << Info(kIdInfoDateRange);
    EXPECT_TRUE(Info(kIdInfoDateRange).Contains("2024-01-30")) << Info(kIdInfoDateRange);
    EXPECT_FALSE(Info(kIdInfoVolumeState).empty());
    EXPECT_FALSE(Info(kIdInfoCacheState).empty());
    EXPECT_TRUE(SaveScreenshot("journey-medium-added"));

    // The medium's folder moves: opening a document asks for it, "Zmień ścieżkę" finds it, the
    // document opens, and the register keeps the new place.
    std::vector<ZDVStorageDocDesc> receipts;
    int count = 0;
    ASSERT_EQ(ZDVStorage::GetDocumentList(kUnique, {}, {}, false, DocReceipt, -1, false, receipts, count), ResultOk);
    ASSERT_FALSE(receipts.empty());
    fs::create_directories("elsewhere");
    fs::rename(MediumFolder().ToStdString(), "elsewhere/medium");
    const wxString moved = Folder() + "/elsewhere/medium";
    dialogs.files = {moved + "/varnex.dat"};
    wxString askedFor, kind;
    OnNextModalDialog([&](wxDialog& dialog) {
        askedFor = dialog.GetTitle();
        EXPECT_TRUE(SaveScreenshot("journey-medium-moved"));
        Click(dialog.FindWindow(kIdNosnikChangePath));
    });
    OnNextModalDialog([&](wxDialog& dialog) {
        auto* view = dynamic_cast<ZDVShowDocument*>(&dialog);
        ASSERT_NE(view, nullptr);
        kind = dynamic_cast<wxTextCtrl*>(view->FindWindow(kIdDocumentKind))->GetValue();
        EXPECT_TRUE(WaitForPage(*view));
        EXPECT_TRUE(WaitForPaint(*view));
        EXPECT_TRUE(SaveScreenshot("journey-receipt"));
        Click(view->FindWindow(kIdDocumentClose));
    });
    frame->OpenDocument(receipts[0], kUnique);
    EXPECT_EQ(askedFor, wxString::FromUTF8("Sprawdź nośnik"));
    EXPECT_EQ(kind, "Paragon fiskalny");
    EXPECT_EQ(ZDVStorage::GetVolumePath(kUnique, 1), moved);

    // The user arranges the window, then deletes the medium: the tree, its panel and the lists empty.
    frame->SetSize(wxSize(1000, 720));
    ASSERT_TRUE(WaitUntil([&] { return frame->GetSize() == wxSize(1000, 720); }));
    Splitter(kIdMainSplitter)->SetSashPosition(320);
    DispatchPending();
    Tree()->SelectItem(Children(Children(Tree()->GetRootItem())[0])[0]);
    DispatchPending();
    dialogs.answers = {wxYES};
    const size_t before = dialogs.shown.size();
    Press(kIdDeleteVolume);
    ASSERT_EQ(dialogs.shown.size(), before + 1);
    EXPECT_TRUE(dialogs.shown.back().message.EndsWith(wxString::FromUTF8("?\nOPERACJA JEST NIEODWRACALNA!")));
    EXPECT_TRUE(Children(Tree()->GetRootItem()).empty());
    EXPECT_TRUE(Info(kIdInfoVolume).empty());
    for (int list : {kIdGoodsList, kIdPositionsList, kIdDocumentsList, kIdReportsList}) EXPECT_EQ(ListRows(list), 0) << list;
    std::vector<ZDVStorageVolDesc> left;
    EXPECT_EQ(ZDVStorage::EnumVolumes(kUnique, left, -1), ResultOk);
    EXPECT_TRUE(left.empty());
    EXPECT_TRUE(fs::exists("elsewhere/medium/varnex.dat")) << "the medium itself stays";
    EXPECT_TRUE(SaveScreenshot("journey-medium-deleted"));

    // "Zakończ" and a new start: the window where the user left it, still empty.
    dialogs.answers = {wxYES};
    ASSERT_TRUE(RequestClose());
    StartConfig();
    OpenFrame();
    EXPECT_EQ(frame->GetSize(), wxSize(1000, 720));
    EXPECT_TRUE(WaitUntil([&] { return Splitter(kIdMainSplitter)->GetSashPosition() == 320; }))
        << Splitter(kIdMainSplitter)->GetSashPosition();
    EXPECT_TRUE(Children(Tree()->GetRootItem()).empty());
    EXPECT_TRUE(SaveScreenshot("journey-medium-restarted"));
}

}  // namespace
