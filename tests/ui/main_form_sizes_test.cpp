// The main window form at its designed size 848 x 646 on this toolkit: every control of every page is
// shown whole inside its page, at least as large as the toolkit wants it, and laying it out prints no
// toolkit warning.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include <wx/app.h>

#include "support/screenshot.h"
#include "ui/main_frame.h"

namespace {

// Sends what the process writes to stderr into a file while it lives (the toolkit's warnings go there).
class StderrCapture {
public:
    StderrCapture() {
        std::fflush(stderr);
        m_file = std::tmpfile();
        m_saved = dup(2);
        dup2(fileno(m_file), 2);
    }
    ~StderrCapture() {
        Stop();
        std::fclose(m_file);
    }
    std::string Stop() {
        if (m_saved >= 0) {
            std::fflush(stderr);
            dup2(m_saved, 2);
            close(m_saved);
            m_saved = -1;
        }
        std::string text;
        std::rewind(m_file);
        char buffer[512];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0) text.append(buffer, n);
        return text;
    }

private:
    FILE* m_file = nullptr;
    int m_saved = -1;
};

void DispatchPending() {
    for (int i = 0; i < 50 && wxTheApp->Pending(); ++i) wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
}

void ForEachDescendant(wxWindow* window, const std::function<void(wxWindow*)>& visit) {
    for (wxWindow* child : window->GetChildren()) {
        visit(child);
        ForEachDescendant(child, visit);
    }
}

// Controls the user works with, not the inner windows of a composite control (a date picker's combo).
bool IsOwnControl(wxWindow* window) {
    return window->IsShownOnScreen() && dynamic_cast<wxControl*>(window->GetParent()) == nullptr;
}

// Labels, buttons, choices, pickers and spin controls have a size the toolkit needs to show them
// whole; lists, trees, text areas and headings stretch with the window instead.
bool HasFixedNeed(wxWindow* window) {
    return dynamic_cast<wxControl*>(window) != nullptr && dynamic_cast<wxListCtrl*>(window) == nullptr &&
           dynamic_cast<wxTreeCtrl*>(window) == nullptr && dynamic_cast<wxTextCtrl*>(window) == nullptr &&
           dynamic_cast<wxRichTextCtrl*>(window) == nullptr;
}

void ExpectWholeInside(wxWindow* area, const std::string& areaName) {
    const wxRect areaRect(area->GetScreenPosition(), area->GetClientSize());
    ForEachDescendant(area, [&](wxWindow* w) {
        if (!IsOwnControl(w)) return;
        const wxRect rect(w->GetScreenPosition(), w->GetSize());
        const std::string what = areaName + ": " + wxString(w->GetClassInfo()->GetClassName()).ToStdString() +
                                 " " + std::to_string(w->GetId()) + " \"" + w->GetLabel().ToStdString(wxConvUTF8) +
                                 "\"";
        EXPECT_TRUE(areaRect.Contains(rect)) << what << " at " << rect.x - areaRect.x << "," << rect.y - areaRect.y
                                             << " " << rect.width << "x" << rect.height << " outside "
                                             << areaRect.width << "x" << areaRect.height;
        if (HasFixedNeed(w)) {
            const wxSize best = w->GetBestSize();
            // GTK widens a button to its default width; a narrower one that holds its label is whole.
            const int needed = dynamic_cast<wxButton*>(w) ? w->GetTextExtent(w->GetLabel()).x : best.x;
            EXPECT_GE(rect.width, needed) << what;
            EXPECT_GE(rect.height, best.y) << what;
        }
    });
}

TEST(MainFormSizesTest, EveryControlIsWholeAtTheDesignedSize) {
    StderrCapture toolkitWarnings;
    auto* form = new MainFrame(nullptr, kIdMainFrame, "test", wxDefaultPosition, wxSize(848, 646),
                               wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL);
    form->Show();
    DispatchPending();
    ASSERT_EQ(form->GetSize(), wxSize(848, 646));
    auto* notebook = dynamic_cast<wxAuiNotebook*>(wxWindow::FindWindowById(kIdMainNotebook, form));
    ASSERT_NE(notebook, nullptr);
    ExpectWholeInside(wxWindow::FindWindowById(kIdVolumeTree, form)->GetParent(), "tree side");
    for (size_t page = 0; page < notebook->GetPageCount(); ++page) {
        notebook->SetSelection(page);
        DispatchPending();
        SaveScreenshot("main-form-848x646-page-" + std::to_string(page));
        ExpectWholeInside(notebook->GetPage(page), notebook->GetPageText(page).ToStdString(wxConvUTF8));
    }
    form->Destroy();
    DispatchPending();
    const std::string printed = toolkitWarnings.Stop();
    EXPECT_EQ(printed.find("CRITICAL"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("WARNING"), std::string::npos) << printed;
}

}  // namespace
