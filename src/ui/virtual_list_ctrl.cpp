// A virtual report list fed by its owner's rows (see virtual_list_ctrl.h).
#include "ui/virtual_list_ctrl.h"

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
