// The media tree from a register written by the real add-medium worker: cash registers with their
// media, labels and images for closed/open and loaded/partial media, the medium information fields,
// the "Nośnik" choices of the two pages, activation switching to "Dokumenty", and register errors
// shown once with what was built before them kept.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <wx/filefn.h>
#include <wx/wxsqlite3.h>

#include "support/screenshot.h"
#include "support/shop_medium.h"
#include "ui/main_window_fixture.h"
#include "utils/medium_identity.h"

namespace fs = std::filesystem;

namespace {

const char kFirst[] = "ABC12345678";
const char kSecond[] = "DEF00000042";
const char kThird[] = "GHI00000007";

class MediaTreeTest : public MainWindowTest {
protected:
    // Writes a shop medium into `name` below the test folder and adds it with the worker.
    wxString AddShopMedium(const char* name, const char* uniqueNumber, int mediumNumber, bool closed, int firstReport,
                           int startMonth, int startDay, int deviceKind) {
        ShopMediumOptions options;
        options.uniqueNumber = uniqueNumber;
        options.days = 2;
        options.receiptsPerDay = 2;
        options.invoicesPerDay = 1;
        options.mediumNumber = mediumNumber;
        options.closed = closed;
        options.firstReport = firstReport;
        options.startMonth = startMonth;
        options.startDay = startDay;
        options.deviceKind = deviceKind;
        const wxString root = Folder() + "/" + name;
        WriteShopMedium(root, options, *keys_);
        return root;
    }

    // Medium 1 of the first cash register closed and loaded, medium 2 open and partial (one day file
    // fails its signature) with another device kind; medium 3 of the second cash register open and
    // loaded, its media 1 and 2 known from its history only.
    void AddTwoCashRegisters() {
        ASSERT_EQ(ImportMedium(AddShopMedium("first-1", kFirst, 1, true, 1, 1, 1, 12)), ResultOk);
        const wxString partial = AddShopMedium("first-2", kFirst, 2, false, 3, 1, 3, 256);
        const fs::path signature = fs::path(partial.ToStdString()) / kFirst / "0004.sig";
        ASSERT_TRUE(fs::exists(signature));
        std::fstream(signature, std::ios::in | std::ios::out | std::ios::binary).put('\x5a');
        wxArrayString messages;
        ASSERT_EQ(ImportMedium(partial, &messages), ResultOk);
        EXPECT_FALSE(messages.empty()) << "the failed day file is reported";
        ASSERT_EQ(ImportMedium(AddShopMedium("second-3", kSecond, 3, false, 601, 3, 1, 12)), ResultOk);
    }

    std::vector<wxString> InfoFields() const {
        std::vector<wxString> texts;
        for (int id = kIdInfoVolume; id <= kIdInfoCacheState; ++id) texts.push_back(Find<wxTextCtrl>(id)->GetValue());
        return texts;
    }

    static std::vector<wxString> Items(wxChoice* choice) {
        std::vector<wxString> items;
        for (unsigned i = 0; i < choice->GetCount(); ++i) items.push_back(choice->GetString(i));
        return items;
    }

    // Selects a node as a click does: the tree's selection event reaches the window.
    void Select(const wxTreeItemId& item) {
        Tree()->SelectItem(item);
        DispatchPending();
    }
};

TEST_F(MediaTreeTest, CashRegistersAndMediaWithTheirLabelsAndImages) {
    AddTwoCashRegisters();
    OpenFrame();
    EXPECT_TRUE(dialogs.shown.empty());
    const std::vector<wxTreeItemId> cashregs = Children(Tree()->GetRootItem());
    ASSERT_EQ(cashregs.size(), 2u);
    // The label takes the device kind of the lowest-numbered medium (12), not of medium 2 (256).
    EXPECT_EQ(Tree()->GetItemText(cashregs[0]), FormatUniqueNumber(kFirst, 12));
    EXPECT_NE(Tree()->GetItemText(cashregs[0]), FormatUniqueNumber(kFirst, 256));
    EXPECT_EQ(Tree()->GetItemText(cashregs[1]), FormatUniqueNumber(kSecond, 12));
    for (const wxTreeItemId& cashreg : cashregs) {
        EXPECT_EQ(Tree()->GetItemImage(cashreg), 0);
        EXPECT_EQ(Tree()->GetItemImage(cashreg, wxTreeItemIcon_Selected), 0);
        EXPECT_FALSE(Tree()->IsExpanded(cashreg));
    }
    // Nothing usable is selected (the toolkit's tree selects its hidden root when idle).
    EXPECT_FALSE(frame->IsCashregSelected());

    const struct {
        const char* label;
        int image;
    } first[] = {{"Nr 1 (1-2,2024-01-01-2024-01-02)", 2}, {"Nr 2 (3-4,2024-01-03-2024-01-04)", 6}},
      // History media of 300 reports each, 300 and 600 days before medium 3.
      second[] = {{"Nr 1 (1-300,2022-07-10-2023-05-05)", 1},
                  {"Nr 2 (301-600,2023-05-06-2024-02-29)", 1},
                  {"Nr 3 (601-602,2024-03-01-2024-03-02)", 5}};
    const std::vector<wxTreeItemId> firstMedia = Children(cashregs[0]);
    ASSERT_EQ(firstMedia.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Tree()->GetItemText(firstMedia[i]), first[i].label);
        EXPECT_EQ(Tree()->GetItemImage(firstMedia[i]), first[i].image) << first[i].label;
        EXPECT_EQ(Tree()->GetItemImage(firstMedia[i], wxTreeItemIcon_Selected), first[i].image);
    }
    const std::vector<wxTreeItemId> secondMedia = Children(cashregs[1]);
    ASSERT_EQ(secondMedia.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Tree()->GetItemText(secondMedia[i]), second[i].label);
        EXPECT_EQ(Tree()->GetItemImage(secondMedia[i]), second[i].image) << second[i].label;
    }

    Tree()->Expand(cashregs[0]);
    Tree()->Expand(cashregs[1]);
    Select(firstMedia[1]);
    SaveScreenshot("media-tree-two-cash-registers");
}

TEST_F(MediaTreeTest, SelectionFillsTheInformationAndTheMediumChoices) {
    AddTwoCashRegisters();
    OpenFrame();
    const std::vector<wxTreeItemId> cashregs = Children(Tree()->GetRootItem());
    ASSERT_EQ(cashregs.size(), 2u);
    const std::vector<wxTreeItemId> firstMedia = Children(cashregs[0]);
    auto* documentsVolume = Find<wxChoice>(kIdDocumentsVolume);
    auto* reportsVolume = Find<wxChoice>(kIdReportsVolume);

    // On "Sprzedaż" the choices are left alone.
    Select(firstMedia[0]);
    EXPECT_EQ(InfoFields(), (std::vector<wxString>{"Nr 1", "1-2", "2024-01-01 - 2024-01-02", wxString::FromUTF8("Zamknięty"),
                                                   wxString::FromUTF8("Załadowany")}));
    EXPECT_EQ(documentsVolume->GetCount(), 0u);
    EXPECT_TRUE(frame->IsCashregSelected());
    EXPECT_EQ(frame->GetSelectedVolume().volumeid, 1);

    ShowPage(kIdDocumentsPage);
    EXPECT_EQ(Items(documentsVolume), (std::vector<wxString>{"<Dowolny>", "1", "2"}));
    EXPECT_EQ(documentsVolume->GetSelection(), 0);
    Select(firstMedia[1]);
    EXPECT_EQ(InfoFields(), (std::vector<wxString>{"Nr 2", "3-4", "2024-01-03 - 2024-01-04", "Otwarty",
                                                   wxString::FromUTF8("Dane częściowe")}));
    // A cash-register node empties the information and still offers all its media.
    ShowPage(kIdReportsPage);
    Select(cashregs[1]);
    EXPECT_EQ(InfoFields(), std::vector<wxString>(5));
    EXPECT_EQ(Items(reportsVolume), (std::vector<wxString>{"<Dowolny>", "1", "2", "3"}));
    EXPECT_TRUE(frame->IsCashregSelected());
    const ZDVStorageVolDesc cashreg = frame->GetSelectedVolume();
    EXPECT_EQ(cashreg.notcashreg, 0);
    EXPECT_EQ(cashreg.uniqnum, kSecond);
    EXPECT_EQ(cashreg.volumeid, -1);

    // A page change rebuilds that page's choice and resets it to "<Dowolny>".
    documentsVolume->SetSelection(2);
    ShowPage(kIdDocumentsPage);
    EXPECT_EQ(Items(documentsVolume), (std::vector<wxString>{"<Dowolny>", "1", "2", "3"}));
    EXPECT_EQ(documentsVolume->GetSelection(), 0);

    // A refill leaves nothing selected: empty fields, and the choices hold "<Dowolny>" only.
    frame->FillVolumeTree();
    EXPECT_FALSE(frame->IsCashregSelected());
    EXPECT_EQ(InfoFields(), std::vector<wxString>(5));
    frame->FillVolumeChoice();
    EXPECT_EQ(Items(documentsVolume), std::vector<wxString>{"<Dowolny>"});
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(MediaTreeTest, ActivationShowsTheDocumentsOfTheMedium) {
    AddTwoCashRegisters();
    OpenFrame();
    const std::vector<wxTreeItemId> cashregs = Children(Tree()->GetRootItem());
    const std::vector<wxTreeItemId> secondMedia = Children(cashregs[1]);
    ASSERT_EQ(secondMedia.size(), 3u);
    auto* useDates = Find<wxCheckBox>(kIdDocumentsUseDates);
    useDates->SetValue(true);
    Find<wxDatePickerCtrl>(kIdDocumentsFirstDate)->Enable();

    Select(secondMedia[1]);
    wxTreeEvent activation(wxEVT_TREE_ITEM_ACTIVATED, Tree(), secondMedia[1]);
    Tree()->GetEventHandler()->ProcessEvent(activation);
    DispatchPending();
    EXPECT_EQ(Find<wxAuiNotebook>(kIdMainNotebook)->GetCurrentPage(), Find<wxPanel>(kIdDocumentsPage));
    auto* documentsVolume = Find<wxChoice>(kIdDocumentsVolume);
    EXPECT_EQ(documentsVolume->GetStringSelection(), "2");
    EXPECT_FALSE(useDates->GetValue());
    EXPECT_FALSE(Find<wxDatePickerCtrl>(kIdDocumentsFirstDate)->IsEnabled());
    EXPECT_FALSE(Find<wxDatePickerCtrl>(kIdDocumentsLastDate)->IsEnabled());

    // A cash-register node matches no medium: "<Dowolny>".
    Select(cashregs[0]);
    wxTreeEvent cashregActivation(wxEVT_TREE_ITEM_ACTIVATED, Tree(), cashregs[0]);
    Tree()->GetEventHandler()->ProcessEvent(cashregActivation);
    DispatchPending();
    EXPECT_EQ(documentsVolume->GetSelection(), 0);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(MediaTreeTest, ARegisterThatCannotBeReadKeepsTheTreeAndSaysSoOnce) {
    AddTwoCashRegisters();
    OpenFrame();
    ASSERT_EQ(Children(Tree()->GetRootItem()).size(), 2u);
    // The register cannot be opened: a folder stands where its file belongs.
    fs::rename("cache/registry.sq3", "registry.sq3.kept");
    fs::create_directory("cache/registry.sq3");
    frame->FillVolumeTree();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, wxString::FromUTF8("Błąd pamięci cache - kod: 1002"));
    EXPECT_EQ(dialogs.shown[0].caption, wxString::FromUTF8("Błąd"));
    EXPECT_EQ(dialogs.shown[0].style, wxOK | wxICON_ERROR);
    EXPECT_EQ(Children(Tree()->GetRootItem()).size(), 2u);

    // The medium choice says so with its own message.
    Select(Children(Tree()->GetRootItem())[0]);
    ShowPage(kIdDocumentsPage);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].message, wxString::FromUTF8("Nie można pobrać listy nośników - kod: 1002"));
    EXPECT_EQ(Items(Find<wxChoice>(kIdDocumentsVolume)), std::vector<wxString>{"<Dowolny>"});
}

TEST_F(MediaTreeTest, AFailureOnTheSecondOfThreeCashRegistersKeepsTheFirst) {
    AddTwoCashRegisters();
    ASSERT_EQ(ImportMedium(AddShopMedium("third-1", kThird, 1, false, 1, 5, 1, 12)), ResultOk);
    // The second cash register's rows cannot be read: its folder text is long enough to lie on
    // overflow pages of the register file, and the first of those points nowhere.
    const std::string filler(20000, 'Q');
    {
        wxSQLite3Database db;
        db.Open("cache/registry.sq3");
        wxSQLite3Statement update = db.PrepareStatement("UPDATE volumes SET path=? WHERE uniqnum=?");
        update.Bind(1, wxString(filler));
        update.Bind(2, wxString(kSecond));
        ASSERT_EQ(update.ExecuteUpdate(), 3);
    }
    std::fstream file("cache/registry.sq3", std::ios::in | std::ios::out | std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t pageSize = 4096;
    int damaged = 0;
    for (size_t page = 0; page + pageSize <= bytes.size(); page += pageSize) {
        if (bytes.compare(page + 4, 64, filler, 0, 64) == 0) {  // an overflow page of the filler
            file.seekp(static_cast<std::streamoff>(page));
            file.write("\x7f\xff\xff\xf0", 4);
            ++damaged;
        }
    }
    file.close();
    ASSERT_GT(damaged, 0);

    OpenFrame();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, wxString::FromUTF8("Błąd pamięci cache - kod: 1004"));
    const std::vector<wxTreeItemId> cashregs = Children(Tree()->GetRootItem());
    ASSERT_EQ(cashregs.size(), 1u);
    EXPECT_EQ(Tree()->GetItemText(cashregs[0]), FormatUniqueNumber(kFirst, 12));
    EXPECT_EQ(Children(cashregs[0]).size(), 2u);
}

}  // namespace
