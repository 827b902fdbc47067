#pragma once
// JourneyTest: the fixture of the journeys, whole tasks done the way a user does them in the window
// of a fresh demo installation. The demo medium is the demo shop "make-medium" writes by default (a
// month of sales of cash register ABC12345678), here in the folder "medium" of the installation;
// buttons are pressed, list rows selected, and the report-output question answered as on screen.

#include <filesystem>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/listctrl.h>

#include "support/modal_dialog.h"
#include "support/screenshot.h"
#include "support/shop_medium.h"
#include "ui/main_window_fixture.h"

class JourneyTest : public MainWindowTest {
protected:
    static constexpr const char* kUnique = "ABC12345678";

    void SetUp() override {
        MainWindowTest::SetUp();
        std::filesystem::copy_file(VARNEX_SOURCE_DIR "/data/luximr.xml", "luximr.xml");  // installed beside the program
        WriteShopMedium(MediumFolder(), ShopMediumOptions(), *keys_);
    }

    wxString MediumFolder() const { return Folder() + "/medium"; }

    // "Dodaj" with the medium's identity file chosen and its question answered "Tak"; true when the
    // medium is in the tree afterwards.
    bool AddWithDodaj(const wxString& mediumFolder) {
        dialogs.files.push_back(mediumFolder + "/varnex.dat");
        dialogs.answers.push_back(wxYES);
        Press(kIdAddVolume);
        const std::vector<wxTreeItemId> registers = Children(Tree()->GetRootItem());
        return registers.size() == 1 && !Children(registers[0]).empty();
    }

    // Selects the first medium of the first cash register and double-clicks it, as a user makes the
    // cash register the active one.
    void ActivateFirstMedium() {
        const wxTreeItemId medium = Children(Children(Tree()->GetRootItem()).at(0)).at(0);
        Tree()->SelectItem(medium);
        wxTreeEvent activated(wxEVT_TREE_ITEM_ACTIVATED, Tree(), medium);
        Tree()->GetEventHandler()->ProcessEvent(activated);
        DispatchPending();
    }

    void Press(int buttonId) {
        Click(Find<wxWindow>(buttonId));
        DispatchPending();
    }

    static void Select(wxListCtrl* list, const std::vector<long>& rows) {
        for (long row = 0; row < list->GetItemCount(); ++row) list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
        for (const long row : rows) list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    // Answers the next report-output question with `button`.
    static void AnswerOutput(int button) {
        OnNextModalDialog([button](wxDialog& dialog) { Click(dialog.FindWindow(button)); });
    }

    // The path of a file in the installation folder, as the file chooser gives it.
    std::string Path(const char* name) const { return (std::filesystem::current_path() / name).string(); }
};
