#pragma once
// MainWindowTest: the fixture of in-process tests of ZDVMainFrame. Each test runs in a fresh
// installation folder as the current folder ("cache", the tree images in "art/", "medium-keys.pem"
// for media signed with the suite's keys) with a configuration file "test.cfg" installed as the
// process-wide configuration, and every message and question answered by `dialogs`. Helpers open
// the window and wait for its first idle passes, close it as the user does, start the program again
// (a new configuration object over the same file) and add media with the real add-medium worker.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/image.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

#include "medium/result_code.h"
#include "medium/storage.h"
#include "reports/preview_frame.h"
#include "support/imported_medium.h"
#include "support/scripted_user_dialogs.h"
#include "support/signed_medium_test.h"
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
