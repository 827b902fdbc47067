#pragma once
// The virtual list that shows report lines in the text-preview dialog: one column "Linia", one
// row per line, texts asked for only when a row is shown, so a report of any length opens at once.

#include <wx/arrstr.h>
#include <wx/listctrl.h>

class ROPreviewCtrl : public wxListCtrl {
public:
    ROPreviewCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxLC_REPORT | wxLC_VIRTUAL,
                  const wxValidator& validator = wxDefaultValidator,
                  const wxString& name = wxListCtrlNameStr);

    // Attaches the lines (not owned; they must outlive the control or be detached with null) and,
    // in virtual mode, sets the row count to their number.
    void SetLines(const wxArrayString* lines);

    // The line of row item, whatever the column; "" without lines or beyond them.
    wxString OnGetItemText(long item, long column) const override;

private:
    const wxArrayString* m_lines = nullptr;
};
