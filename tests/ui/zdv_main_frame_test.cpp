// The main window's construction, layout and closing: the first start without a configuration, the
// rectangle (moved into the work area) and sash positions kept across a restart (the saved positions win over the form's), a
// rectangle that lies on no display, the closing question answered both ways, a close that cannot be
// refused, a maximised window kept maximised over its normal rectangle, the tree images that keep
// their indexes when one file is missing, and the menu commands
// "Konfiguracja", "O programie" and "Zakończ".
#include <cstdint>

#include <wx/display.h>
#include <wx/filefn.h>

#include "medium/bcd.h"
#include "support/modal_dialog.h"
#include "support/screenshot.h"
#include "ui/about_main.h"
#include "ui/dialog_konfiguracji.h"
#include "ui/main_window_fixture.h"
#include "ui/zdv_about_main.h"
#include "ui/zdv_dialog_konfiguracji.h"

namespace {

class MainWindowLayoutTest : public MainWindowTest {
protected:
    int Sash(int id) const { return Splitter(id)->GetSashPosition(); }
    long Saved(const char* key) const {
        long value = -1;
        Config()->Read(key, &value);
        return value;
    }
};

TEST_F(MainWindowLayoutTest, FirstStartWithoutConfiguration) {
    ASSERT_FALSE(wxFileExists(ConfigPath()));
    BcdSetDecimalSeparator('.');
    OpenFrame();
    // Amounts are written with a decimal comma from now on.
    const std::uint8_t amount[6] = {0, 0, 0, 0, 0x01, 0x23};
    char text[kBcdFormat6Size];
    BcdFormat6(text, amount, 2);
    EXPECT_STREQ(text, "1,23");
    SaveScreenshot("main-window-first-start");
    // Larger than the designed size, as the pages need it, and centred within the work area (the
    // pages' sizes are the sizes test's).
    const wxRect area = wxDisplay().GetClientArea();
    const wxRect rect = frame->GetRect();
    EXPECT_GT(rect.width, 848);
    EXPECT_GT(rect.height, 646);
    EXPECT_TRUE(area.Contains(rect));
    EXPECT_NEAR(rect.x - area.x, area.GetRight() - rect.GetRight(), 1);
    EXPECT_NEAR(rect.y - area.y, area.GetBottom() - rect.GetBottom(), 1);
    EXPECT_EQ(frame->GetTitle(), "VARNEX ARCHIWUM");
    EXPECT_EQ(Sash(kIdMainSplitter), 202);
    EXPECT_EQ(Sash(kIdGoodsSplitter), 200);
    // The form's 0 asks the toolkit for the middle.
    EXPECT_NEAR(Sash(kIdReportsSplitter), Splitter(kIdReportsSplitter)->GetSize().GetWidth() / 2, 3);
    EXPECT_TRUE(frame->GetMediaFolder().empty());
    EXPECT_EQ(Find<wxAuiNotebook>(kIdMainNotebook)->GetSelection(), 0);  // "Sprzedaż"
    EXPECT_FALSE(Find<wxDatePickerCtrl>(kIdDocumentsFirstDate)->IsEnabled());
    EXPECT_FALSE(Find<wxDatePickerCtrl>(kIdDocumentsLastDate)->IsEnabled());
    // A fresh register: the hidden root alone, nothing to show, nothing reported.
    auto* tree = Find<wxTreeCtrl>(kIdVolumeTree);
    ASSERT_TRUE(tree->GetRootItem().IsOk());
    EXPECT_EQ(tree->GetChildrenCount(tree->GetRootItem()), 0u);
    EXPECT_TRUE(wxFileExists("cache/registry.sq3"));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(MainWindowLayoutTest, ClosingAsksAndOnlyYesClosesAndSaves) {
    OpenFrame();
    const wxSize size = frame->GetSize();
    for (int attempt = 0; attempt < 2; ++attempt) {
        dialogs.answers = {wxNO};
        EXPECT_FALSE(RequestClose()) << attempt;
        ASSERT_EQ(dialogs.shown.size(), attempt + 1u);
        EXPECT_EQ(dialogs.shown.back().message, wxString::FromUTF8("Czy chcesz zakończyć pracę?"));
        EXPECT_EQ(dialogs.shown.back().caption, "Pytanie");
        EXPECT_EQ(dialogs.shown.back().style, wxYES_NO | wxICON_QUESTION);
        EXPECT_TRUE(frame->IsShown());
        EXPECT_FALSE(wxFileExists(ConfigPath())) << "a refused close writes nothing";
    }
    dialogs.answers = {wxCANCEL};
    EXPECT_FALSE(RequestClose());

    dialogs.answers = {wxYES};
    EXPECT_TRUE(RequestClose());
    EXPECT_TRUE(wxFileExists(ConfigPath())) << "flushed at once";
    EXPECT_EQ(Saved("/LAYOUT/WINSIZEX"), size.x);
    EXPECT_EQ(Saved("/LAYOUT/WINSIZEY"), size.y);
    EXPECT_EQ(Saved("/LAYOUT/SPLIT1"), 202);
    EXPECT_EQ(Saved("/LAYOUT/SPLIT2"), 200);
    EXPECT_EQ(Saved("/LAYOUT/MAXIMIZED"), 0);
}

TEST_F(MainWindowLayoutTest, RectangleAndSashesSurviveARestart) {
    OpenFrame();
    // Partly off the screen, as a user may leave it.
    frame->SetSize(-40, 30, 900, 700);
    ASSERT_TRUE(WaitUntil([&] { return frame->GetSize() == wxSize(900, 700); }));
    // Sashes as a user drags them, each where this window's height and width let it stand: below the
    // goods list the sale lines keep their least rows.
    Splitter(kIdMainSplitter)->SetSashPosition(300);
    Splitter(kIdGoodsSplitter)->SetSashPosition(220);
    Splitter(kIdReportsSplitter)->SetSashPosition(150);
    DispatchPending();
    const wxRect rect = frame->GetRect();
    EXPECT_EQ(rect.x, -40);
    dialogs.answers = {wxYES};
    ASSERT_TRUE(RequestClose());

    StartConfig();
    OpenFrame();
    // The form puts its own positions in place on the first idle pass; the saved ones must win and stay.
    EXPECT_TRUE(WaitUntil([&] {
        return Sash(kIdMainSplitter) == 300 && Sash(kIdGoodsSplitter) == 220 && Sash(kIdReportsSplitter) == 150;
    })) << Sash(kIdMainSplitter) << " " << Sash(kIdGoodsSplitter) << " " << Sash(kIdReportsSplitter);
    for (int pass = 0; pass < 5; ++pass) DispatchPending();
    SaveScreenshot("main-window-restored-layout");
    EXPECT_EQ(Sash(kIdMainSplitter), 300);
    EXPECT_EQ(Sash(kIdGoodsSplitter), 220);
    EXPECT_EQ(Sash(kIdReportsSplitter), 150);
    // Back within the work area, at the size it had.
    EXPECT_EQ(frame->GetRect(), wxRect(wxDisplay(0u).GetClientArea().x, rect.y, rect.width, rect.height));
}

TEST_F(MainWindowLayoutTest, AMaximisedWindowComesBackMaximisedOverItsNormalRectangle) {
    Config()->Write("/LAYOUT/WINPOSX", 30L);
    Config()->Write("/LAYOUT/WINPOSY", 40L);
    Config()->Write("/LAYOUT/WINSIZEX", 800L);
    Config()->Write("/LAYOUT/WINSIZEY", 600L);
    Config()->Write("/LAYOUT/MAXIMIZED", 1L);
    OpenFrame();
    EXPECT_TRUE(frame->IsMaximized());
    // The window manager spreads a maximised window over the display (this display has none).
    const wxRect display = wxDisplay(0u).GetClientArea();
    frame->SetSize(display);
    ASSERT_TRUE(WaitUntil([&] {
        wxTheApp->Yield(true);
        return frame->GetSize() == display.GetSize();
    }));
    dialogs.answers = {wxYES};
    ASSERT_TRUE(RequestClose());
    EXPECT_EQ(Saved("/LAYOUT/MAXIMIZED"), 1);
    EXPECT_EQ(Saved("/LAYOUT/WINPOSX"), 30) << "the rectangle it returns to";
    EXPECT_EQ(Saved("/LAYOUT/WINPOSY"), 40);
    EXPECT_EQ(Saved("/LAYOUT/WINSIZEX"), 800);
    EXPECT_EQ(Saved("/LAYOUT/WINSIZEY"), 600);
}

TEST_F(MainWindowLayoutTest, ARectangleOnNoDisplayComesOntoThePrimaryOne) {
    Config()->Write("/LAYOUT/WINPOSX", 20000L);
    Config()->Write("/LAYOUT/WINPOSY", -9000L);
    Config()->Write("/LAYOUT/WINSIZEX", 700L);
    Config()->Write("/LAYOUT/WINSIZEY", 600L);
    OpenFrame();
    EXPECT_EQ(frame->GetSize(), wxSize(700, 600));
    EXPECT_TRUE(wxDisplay(0u).GetGeometry().Contains(frame->GetRect())) << frame->GetPosition().x << ","
                                                                           << frame->GetPosition().y;
}

TEST_F(MainWindowLayoutTest, ACloseThatCannotBeRefusedSavesWithoutAsking) {
    OpenFrame();
    frame->SetSize(10, 20, 800, 600);
    ASSERT_TRUE(WaitUntil([&] { return frame->GetSize() == wxSize(800, 600); }));
    frame->Close(true);  // as when the desktop session ends
    DispatchPending();
    frame = nullptr;
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(Saved("/LAYOUT/WINSIZEX"), 800);
    EXPECT_EQ(Saved("/LAYOUT/WINPOSY"), 20);
}

TEST_F(MainWindowLayoutTest, AMissingTreeImageKeepsTheLaterImagesInPlace) {
    wxRemoveFile("art/book.png");
    OpenFrame();
    wxImageList* images = Find<wxTreeCtrl>(kIdVolumeTree)->GetImageList();
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(images->GetImageCount(), 7);
    // Image 6 is still "clear_folder__exclamation.png".
    const wxImage expected("art/clear_folder__exclamation.png");
    const wxImage shown = images->GetBitmap(6).ConvertToImage();
    ASSERT_TRUE(expected.IsOk());
    ASSERT_EQ(shown.GetSize(), expected.GetSize());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(shown.GetData()), 16 * 16 * 3),
              std::string(reinterpret_cast<const char*>(expected.GetData()), 16 * 16 * 3));
}

class MainWindowMenuTest : public MainWindowTest {
protected:
    void Menu(int id) {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(frame);
        frame->ProcessWindowEvent(command);
        DispatchPending();
    }
    // "/CONFIG/DEFAULTPATH" as a new start of the program reads it from the file.
    static wxString StoredMediaFolder() {
        wxFileConfig stored("VARNEXZDV", "VARNEX", ConfigPath(), wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        return stored.Read("/CONFIG/DEFAULTPATH", "<none>");
    }
};

TEST_F(MainWindowMenuTest, ConfigurationCancelledKeepsAndAcceptedStoresTheMediaFolderAtOnce) {
    const wxString configured = Folder();
    const wxString chosen = Folder() + "/art";
    Config()->Write("/CONFIG/DEFAULTPATH", configured);
    Config()->Flush();
    OpenFrame();
    EXPECT_EQ(frame->GetMediaFolder(), configured);

    wxString shownPath;
    wxWindow* parent = nullptr;
    OnNextModalDialog([&](wxDialog& dialog) {
        ASSERT_NE(dynamic_cast<ZDVDialogKonfiguracji*>(&dialog), nullptr);
        parent = dialog.GetParent();
        auto* path = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowById(kIdConfigPath, &dialog));
        shownPath = path->GetValue();
        path->SetValue(chosen);
        PressEscape(dialog);
    });
    Menu(kIdMenuConfiguration);
    EXPECT_EQ(parent, frame);
    EXPECT_EQ(shownPath, configured);
    EXPECT_EQ(frame->GetMediaFolder(), configured);
    EXPECT_EQ(StoredMediaFolder(), configured);

    OnNextModalDialog([&](wxDialog& dialog) {
        dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowById(kIdConfigPath, &dialog))->SetValue(chosen);
        SaveScreenshot("main-window-configuration");
        Click(wxWindow::FindWindowById(kIdConfigAccept, &dialog));
    });
    Menu(kIdMenuConfiguration);
    EXPECT_EQ(frame->GetMediaFolder(), chosen);
    EXPECT_EQ(StoredMediaFolder(), chosen) << "written before the program ends";
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(MainWindowMenuTest, AboutShowsTheAboutBoxAndExitAsksFirst) {
    OpenFrame();
    bool aboutShown = false;
    wxWindow* parent = nullptr;
    OnNextModalDialog([&](wxDialog& dialog) {
        aboutShown = dynamic_cast<ZDVAboutMain*>(&dialog) != nullptr;
        parent = dialog.GetParent();
        SaveScreenshot("main-window-about");
        Click(wxWindow::FindWindowById(kIdAboutClose, &dialog));
    });
    Menu(kIdMenuAbout);
    EXPECT_TRUE(aboutShown);
    EXPECT_EQ(parent, frame);
    EXPECT_TRUE(dialogs.shown.empty());

    dialogs.answers = {wxNO};
    Menu(kIdMenuExit);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, wxString::FromUTF8("Czy chcesz zakończyć pracę?"));
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(frame));
    dialogs.answers = {wxYES};
    wxCommandEvent exit(wxEVT_MENU, kIdMenuExit);
    frame->ProcessWindowEvent(exit);
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(frame));
    DispatchPending();
    frame = nullptr;
}

}  // namespace
