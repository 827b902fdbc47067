// Tests of the print-preview frame over two report printouts and of the virtual list of report
// lines, under a real (virtual) display.
#include <memory>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/print.h>

#include "reports/preview_ctrl.h"
#include "reports/preview_frame.h"
#include "reports/printout.h"

namespace {

// Each picture is taller than any column, so it fills one column alone: six fill two pages.
ROPrintModel TwoPageModel() {
    ROPrintModel model;
    model.AddImage(wxImage(640, 4000), "tall", 0, 0, "T", 0);
    for (int i = 1; i < 6; ++i) {
        model.AddImageRef("tall", 0, 0, "T", 0);
    }
    return model;
}

// Two printouts over separate copies of the same model: the first is drawn in the preview and the
// second is for printing. The wxPrintPreview takes both, and the frame takes the preview, so the
// test deletes none of them.
TEST(MyPreviewFrame, OpensOnTwoPagesWithFullControlBar) {
    const ROPrintModel model = TwoPageModel();
    wxPageSetupDialogData setup;
    wxPrintDialogData printData;
    auto* preview = new wxPrintPreview(new ROPrintout("Raport", &setup, std::make_shared<const ROPrintModel>(model), 0),
                                       new ROPrintout("Raport", &setup, std::make_shared<const ROPrintModel>(model), 0), &printData);
    ASSERT_TRUE(preview->IsOk());
    auto* frame = new myPreviewFrame(preview, nullptr, wxString::FromUTF8("Podgląd wydruku"),
                                     wxPoint(100, 100), wxSize(600, 650));
    // Initialize runs before the zoom, the lines and Show, so the control bar read below exists
    // when the zoom is set and when the test inspects the bar.
    frame->Initialize();
    frame->SetZoom(200);
    auto lines = std::make_unique<wxArrayString>();
    lines->Add("linia");
    // The frame takes the array through the unique_ptr, and GetLines below reads it back from the
    // frame.
    frame->SetLines(std::move(lines));
    frame->Show();

    // Rendering the first page makes the preview's page range available, so GetMinPage and
    // GetMaxPage are checked only after it succeeds.
    ASSERT_TRUE(preview->RenderPage(1));
    EXPECT_EQ(preview->GetMinPage(), 1);
    EXPECT_EQ(preview->GetMaxPage(), 2);
    EXPECT_TRUE(preview->RenderPage(2));
    EXPECT_EQ(preview->GetZoom(), 200);
    wxPreviewControlBar* bar = frame->GetControlBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetName(), "panel");
    // The zoom of 200 set before Show reaches both the preview and the bar's zoom control.
    EXPECT_EQ(bar->GetZoomControl(), 200);
    EXPECT_NE(bar->FindWindow(wxID_PREVIEW_PRINT), nullptr);
    EXPECT_NE(bar->FindWindow(wxID_PREVIEW_LAST), nullptr);
    ASSERT_NE(frame->GetLines(), nullptr);
    EXPECT_EQ(frame->GetLines()->GetCount(), 1u);

    // wx deletes a closed top-level frame only at idle time, so the flag is set from the destroy
    // event and checked after ProcessIdle. Skip lets the frame's own handling of the event go on.
    bool destroyed = false;
    frame->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == frame) {
            destroyed = true;
        }
        event.Skip();
    });
    frame->Close(true);
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(destroyed);
}

// The virtual list draws its rows through OnGetItemText, so the test calls that method directly as
// well as the list's own getters.
TEST(ROPreviewCtrl, ShowsAttachedLinesAndNothingBeyond) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "lista");
    auto* list = new ROPreviewCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                   wxLC_REPORT | wxLC_VIRTUAL | wxLC_NO_HEADER);
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_WIDTH);
    ASSERT_TRUE(list->GetColumn(0, column));
    EXPECT_EQ(column.GetText(), "Linia");
    EXPECT_EQ(list->GetColumnWidth(0), 450);
    // With no lines attached, a request for row 0 gives an empty string instead of failing.
    EXPECT_EQ(list->OnGetItemText(0, 0), "");

    wxArrayString lines;
    for (int i = 0; i < 10; ++i) {
        lines.Add(wxString::Format("linia %d", i));
    }
    // The list gets a pointer to the test's array, which stays alive until SetLines(nullptr)
    // below. The item count then follows the array's size.
    list->SetLines(&lines);
    EXPECT_EQ(list->GetItemCount(), 10);
    EXPECT_EQ(list->GetItemText(0), "linia 0");
    EXPECT_EQ(list->GetItemText(9), "linia 9");
    EXPECT_EQ(list->OnGetItemText(9, 3), "linia 9");  // every column shows the line
    // Rows past either end of the array, 10 and -1, give empty text.
    EXPECT_EQ(list->OnGetItemText(10, 0), "");
    EXPECT_EQ(list->OnGetItemText(-1, 0), "");

    // Detaching the lines brings the item count back to zero.
    list->SetLines(nullptr);
    EXPECT_EQ(list->GetItemCount(), 0);
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

}  // namespace
