// The main window form at its designed size 848 x 646 on this toolkit: every control of every page is
// shown whole inside its page, at least as large as the toolkit wants it, and laying it out prints no
// toolkit warning.
#include <gtest/gtest.h>

#include <string>

#include <wx/app.h>

#include "support/screenshot.h"
#include "ui/layout_checks.h"
#include "ui/main_frame.h"

namespace {

void DispatchPending() {
    for (int i = 0; i < 50 && wxTheApp->Pending(); ++i) wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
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
