// The virtual list control of report lines.
#include "reports/preview_ctrl.h"

#include <wx/intl.h>

ROPreviewCtrl::ROPreviewCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style, const wxValidator& validator,
                             const wxString& name)
    : wxListCtrl(parent, id, pos, size, style, validator, name) {
    InsertColumn(0, _("Linia"), wxLIST_FORMAT_LEFT, 450);
}

void ROPreviewCtrl::SetLines(const wxArrayString* lines) {
    m_lines = lines;
    if (HasFlag(wxLC_VIRTUAL)) {
        SetItemCount(m_lines != nullptr ? static_cast<long>(m_lines->GetCount()) : 0);
    }
}

wxString ROPreviewCtrl::OnGetItemText(long item, long /*column*/) const {
    if (m_lines == nullptr || item < 0 || static_cast<size_t>(item) >= m_lines->GetCount()) {
        return wxString();
    }
    return (*m_lines)[item];
}
