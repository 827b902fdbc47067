#pragma once
// JourneyTest: the fixture of the journeys, whole tasks done the way a user does them in the window
// of a fresh demo installation. The demo medium is the demo shop "make-medium" writes by default (a
// month of sales of cash register ABC12345678), here in the folder "medium" of the installation;
// buttons are pressed, list rows selected, and the report-output question answered as on screen
// (with the helpers of MainWindowTest).

#include <filesystem>
#include <string>
#include <vector>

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

    // The path of a file in the installation folder, as the file chooser gives it.
    std::string Path(const char* name) const { return (std::filesystem::current_path() / name).string(); }
};
