#pragma once
// MainWindowTest: the fixture of in-process tests of ZDVMainFrame. Each test runs in a fresh
// installation folder as the current folder ("cache", the tree images in "art/", "medium-keys.pem"
// for media signed with the suite's keys) with a configuration file "test.cfg" installed as the
// process-wide configuration, and every message and question answered by `dialogs`. Helpers open
// the window and wait for its first idle passes, close it as the user does, start the program again
// (a new configuration object over the same file) and add media with the real add-medium worker;
// others drive the window's controls as the user does.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/fileconf.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/radiobox.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

#include "medium/result_code.h"
#include "medium/storage.h"
#include "reports/preview_frame.h"
#include "support/imported_medium.h"
#include "support/modal_dialog.h"
#include "support/scripted_user_dialogs.h"
#include "support/shop_medium.h"
#include "support/signed_medium_test.h"
#include "ui/x11_frames.h"
#include "ui/zdv_main_frame.h"

class MainWindowTest : public SignedMediumTest<17> {
protected:
    void SetUp() override {
        SignedMediumTest::SetUp();
        // The program registers them at start-up: the icons and tree images are PNG files.
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxInitAllImageHandlers();
        std::filesystem::create_directories("art");
        for (const auto& image : std::filesystem::directory_iterator(VARNEX_SOURCE_DIR "/art")) {
            if (image.path().extension() == ".png") std::filesystem::copy_file(image.path(), std::filesystem::path("art") / image.path().filename());
        }
        StartConfig();
    }

    void TearDown() override {
        if (frame != nullptr) {
            frame->Destroy();
            DispatchPending();
        }
        delete wxConfigBase::Set(nullptr);
    }

    // Lets pending window events and one idle pass run.
    static void DispatchPending() {
        for (int i = 0; i < 100 && wxTheApp->Pending(); ++i) wxTheApp->Dispatch();
        wxTheApp->ProcessIdle();
    }

    // Runs events until `condition` holds; false after the time-out.
    static bool WaitUntil(const std::function<bool()>& condition, int timeoutSeconds = 30) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            DispatchPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // Runs events until `checks` finds nothing wrong (what it finds meanwhile is held back), then
    // runs it once more, reporting: the toolkit lays a panel out on its own frame clock, some time
    // after the window took its new size.
    static void ExpectOnceLaidOut(const std::function<void()>& checks) {
        WaitUntil([&] {
            wxTheApp->Yield(true);
            ::testing::TestPartResultArray held;
            {
                const ::testing::ScopedFakeTestPartResultReporter reporter(
                    ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &held);
                checks();
            }
            return held.size() == 0;
        });
        checks();
    }

    // Waits for what the X server shows, letting the toolkit run everything it has to do meanwhile:
    // it maps and moves windows in its own idle work, which handling pending events alone may not run.
    static bool WaitOnScreen(const std::function<bool()>& condition) {
        return WaitUntil([&] {
            wxTheApp->Yield(true);
            return condition();
        });
    }

    // The main window as the X server shows it, once it stands where the toolkit put it at the size
    // it gave it (a window manager places it after it is shown, and may frame it at its least size
    // first).
    wxRect ShownMainWindow() {
        std::optional<wxRect> shown;
        EXPECT_TRUE(WaitOnScreen([&] {
            shown = ShownFrameRect(frame->GetTitle());
            return shown && *shown == frame->GetRect();
        })) << (shown ? Describe(*shown) : "not shown") << " toolkit " << Describe(frame->GetRect());
        return shown.value_or(wxRect());
    }

    // A new configuration object over "test.cfg", as a new start of the program reads it.
    void StartConfig() {
        delete wxConfigBase::Set(new wxFileConfig("VARNEXZDV", "VARNEX", ConfigPath(), wxEmptyString,
                                                  wxCONFIG_USE_LOCAL_FILE));
    }
    static wxString ConfigPath() { return wxString(std::filesystem::absolute("test.cfg").string()); }
    static wxConfigBase* Config() { return wxConfigBase::Get(false); }

    // Creates and shows the main window and lets its first idle passes run.
    ZDVMainFrame* OpenFrame() {
        frame = new ZDVMainFrame(nullptr);
        frame->Show();
        EXPECT_TRUE(WaitUntil([&] { return frame->IsShownOnScreen(); }));
        for (int pass = 0; pass < 5; ++pass) DispatchPending();
        return frame;
    }

    // A shop medium of `options` written into ShopMedium() and added with the real worker, the report
    // font installed beside the program, and the window opened.
    void OpenWithShopMedium(const ShopMediumOptions& options) {
        std::filesystem::copy_file(VARNEX_SOURCE_DIR "/data/luximr.xml", "luximr.xml");
        WriteShopMedium(ShopMedium(), options, *keys_);
        ASSERT_EQ(ImportMedium(ShopMedium()), ResultOk);
        OpenFrame();
    }
    wxString ShopMedium() const { return Folder() + "/medium"; }

    // Asks the window to close as "Zakończ" does; true when it went (it is destroyed then).
    bool RequestClose() {
        frame->Close(false);
        if (!wxTheApp->IsScheduledForDestruction(frame)) return false;
        DispatchPending();
        frame = nullptr;
        return true;
    }

    template <typename T>
    T* Find(int id) const {
        return dynamic_cast<T*>(wxWindow::FindWindowById(id, frame));
    }

    wxTreeCtrl* Tree() const { return Find<wxTreeCtrl>(kIdVolumeTree); }
    wxSplitterWindow* Splitter(int id) const { return Find<wxSplitterWindow>(id); }

    // Every medium information field shows its text whole.
    void ExpectMediumInformationWhole(const std::string& where) const {
        for (int id : {kIdInfoVolume, kIdInfoReportRange, kIdInfoDateRange, kIdInfoVolumeState, kIdInfoCacheState}) {
            auto* field = Find<wxTextCtrl>(id);
            ASSERT_FALSE(field->GetValue().empty()) << id;
            const wxSize needed = field->GetSizeFromTextSize(field->GetTextExtent(field->GetValue()));
            EXPECT_GE(field->GetSize().x, needed.x) << where << ": \"" << field->GetValue() << "\"";
        }
    }

    // Every text the tree side shows reads whole: the medium information fields and the node labels.
    void ExpectTreeSideWhole(const std::string& where) const {
        ExpectMediumInformationWhole(where);
        wxTreeCtrl* tree = Tree();
        for (const wxTreeItemId& cashreg : Children(tree->GetRootItem())) {
            std::vector<wxTreeItemId> nodes = Children(cashreg);
            nodes.insert(nodes.begin(), cashreg);
            for (const wxTreeItemId& node : nodes) {
                wxRect rect;
                ASSERT_TRUE(tree->GetBoundingRect(node, rect, true));
                EXPECT_LE(rect.GetRight(), tree->GetClientSize().x) << where << ": " << tree->GetItemText(node);
            }
        }
    }

    // Brings the notebook page `pageId` to the front.
    void ShowPage(int pageId) {
        auto* notebook = Find<wxAuiNotebook>(kIdMainNotebook);
        notebook->SetSelection(notebook->GetPageIndex(Find<wxWindow>(pageId)));
        DispatchPending();
    }

    void Press(int buttonId) {
        Click(Find<wxWindow>(buttonId));
        DispatchPending();
    }

    // Selects exactly `rows` of the list.
    static void Select(wxListCtrl* list, const std::vector<long>& rows) {
        for (long row = 0; row < list->GetItemCount(); ++row) list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
        for (const long row : rows) list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    static void Choose(wxChoice* choice, const wxString& text) {
        const int index = choice->FindString(text, true);
        ASSERT_NE(index, wxNOT_FOUND) << text;
        choice->SetSelection(index);
    }

    // Chooses item `n` of the radio box `id`; its handler hears of it as of a click.
    void ChooseRadio(int id, int n) {
        auto* box = Find<wxRadioBox>(id);
        box->SetSelection(n);
        wxCommandEvent event(wxEVT_RADIOBOX, id);
        event.SetInt(n);
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
    }

    // Answers the next report-output question with `button`, ticking "Nie drukuj grafik..." when asked.
    static void AnswerOutput(int button, bool noGraphics = false) {
        OnNextModalDialog([button, noGraphics](wxDialog& dialog) {
            if (noGraphics) {
                for (wxWindow* child : dialog.GetChildren()) {
                    if (auto* box = dynamic_cast<wxCheckBox*>(child)) box->SetValue(true);
                }
            }
            Click(dialog.FindWindow(button));
        });
    }

    // The print preview a report opened beside the window; null when none is open.
    static myPreviewFrame* OpenPreview() {
        for (wxWindow* window : wxTopLevelWindows) {
            if (auto* preview = dynamic_cast<myPreviewFrame*>(window)) return preview;
        }
        return nullptr;
    }

    // The tree's nodes below `parent`, in order.
    std::vector<wxTreeItemId> Children(const wxTreeItemId& parent) const {
        std::vector<wxTreeItemId> children;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = Tree()->GetFirstChild(parent, cookie); child.IsOk();
             child = Tree()->GetNextChild(parent, cookie)) {
            children.push_back(child);
        }
        return children;
    }

    ScriptedUserDialogs dialogs;
    ScopedUserDialogs scopedDialogs{dialogs};
    ZDVMainFrame* frame = nullptr;
};
