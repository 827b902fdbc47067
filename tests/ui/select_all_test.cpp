// Ctrl+A in the four lists of the main window (goods, sale lines, documents, daily reports): every
// row selected, as a Shift range from the first to the last would; the daily report's printout then
// empties, as for any selection of several rows. Other keys keep their meaning.
#include <gtest/gtest.h>

#include <wx/richtext/richtextctrl.h>

#include "ui/main_window_fixture.h"

namespace {

const char kNumber[] = "ABC12345678";

class SelectAllTest : public MainWindowTest {
protected:
    // Presses a key with the modifiers in the list, where the list's rows take the keyboard.
    static void PressKey(wxListCtrl* list, int key, int modifiers) {
        // The rows' window is the list's tallest child; the header above it is one row high.
        wxWindow* rows = nullptr;
        for (wxWindow* child : list->GetChildren()) {
            if (rows == nullptr || child->GetSize().y > rows->GetSize().y) rows = child;
        }
        ASSERT_NE(rows, nullptr);
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = key;
        event.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
        event.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
        event.SetEventObject(rows);
        rows->GetEventHandler()->ProcessEvent(event);
        DispatchPending();
    }

    static long SelectedCount(wxListCtrl* list) { return list->GetSelectedItemCount(); }
};

TEST_F(SelectAllTest, CtrlASelectsEveryRowOfEachList) {
    ShopMediumOptions options;
    options.uniqueNumber = kNumber;
    options.days = 3;
    options.receiptsPerDay = 10;
    OpenWithShopMedium(options);
    Tree()->SelectItem(Children(Tree()->GetRootItem()).at(0));
    DispatchPending();
    Press(kIdGoodsUpdate);
    auto* goods = Find<wxListCtrl>(kIdGoodsList);
    ASSERT_GT(goods->GetItemCount(), 1);
    // Shift+A is no selection; Ctrl+A is.
    PressKey(goods, 'A', wxMOD_SHIFT);
    EXPECT_EQ(SelectedCount(goods), 0);
    PressKey(goods, 'A', wxMOD_CONTROL);
    EXPECT_EQ(SelectedCount(goods), goods->GetItemCount());
    Press(kIdPositionsUpdate);
    ShowPage(kIdDocumentsPage);
    Press(kIdDocumentsFilter);
    ShowPage(kIdReportsPage);
    Press(kIdReportsFilter);
    auto* reports = Find<wxListCtrl>(kIdReportsList);
    ASSERT_GT(reports->GetItemCount(), 1);
    Select(reports, {0});
    reports->SetItemState(0, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    DispatchPending();
    ASSERT_FALSE(Find<wxRichTextCtrl>(kIdReportText)->IsEmpty());
    for (int id : {kIdPositionsList, kIdDocumentsList, kIdReportsList}) {
        SCOPED_TRACE(id);
        auto* list = Find<wxListCtrl>(id);
        ASSERT_GT(list->GetItemCount(), 1);
        PressKey(list, 'A', wxMOD_CONTROL);
        EXPECT_EQ(SelectedCount(list), list->GetItemCount());
    }
    EXPECT_TRUE(Find<wxRichTextCtrl>(kIdReportText)->IsEmpty());
}

}  // namespace
