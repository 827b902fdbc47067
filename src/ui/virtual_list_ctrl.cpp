// A virtual report list fed by its owner's rows (see virtual_list_ctrl.h).
#include "ui/virtual_list_ctrl.h"

const wxColour kCancelledRowColour(255, 196, 196);

void SelectedRows(const wxListCtrl& list, wxArrayInt& indexes) {
    indexes.Clear();
    for (long row = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = list.GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        indexes.Add(static_cast<int>(list.IsVirtual() ? row : static_cast<long>(list.GetItemData(row))));
    }
}

void SelectAllOnCtrlA(wxListCtrl* list) {
    list->Bind(wxEVT_KEY_DOWN, [list](wxKeyEvent& event) {
        if (event.GetKeyCode() != 'A' || event.GetModifiers() != wxMOD_CONTROL) {
            event.Skip();
            return;
        }
        if (list->GetItemCount() == 0) return;
        // One call for every row: a virtual list of a year's sale lines marks them as one range.
        list->SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        const long focused = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
        wxListEvent selected(wxEVT_LIST_ITEM_SELECTED, list->GetId());
        selected.SetEventObject(list);
        selected.SetIndex(focused == -1 ? 0 : focused);
        list->GetEventHandler()->ProcessEvent(selected);
    });
}

VirtualListCtrl::VirtualListCtrl(wxWindow* parent, wxWindowID id, long style)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, style | wxLC_VIRTUAL) {}

void VirtualListCtrl::SetRowSource(TextSource text, MarkSource marked, const wxColour& markColour) {
    m_text = std::move(text);
    m_marked = std::move(marked);
    m_markAttr.SetBackgroundColour(markColour);
}

void VirtualListCtrl::ShowRows(long count) {
    // Selection and focus belong to the rows shown before.
    DeleteAllItems();
    SetItemCount(count);
    Refresh();
}

wxString VirtualListCtrl::OnGetItemText(long item, long column) const {
    return m_text ? m_text(item, column) : wxString();
}

wxItemAttr* VirtualListCtrl::OnGetItemAttr(long item) const {
    return m_marked && m_marked(item) ? &m_markAttr : nullptr;
}
