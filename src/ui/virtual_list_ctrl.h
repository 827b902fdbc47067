#pragma once
// VirtualListCtrl: a report-mode list in virtual mode whose row texts come from its owner's rows on
// demand. Filling it is setting the row count, so a list of hundreds of thousands of sale lines
// shows at once (a plain list control on GTK takes tens of seconds to insert 100,000 rows). Row i
// shows the owner's row i; marked rows get a background colour. With it, the helpers every list of
// the main window uses: the cancelled colour and the selected rows (their columns: list_columns.h).

#include <functional>

#include <wx/dynarray.h>
#include <wx/listctrl.h>

// Background of the rows of cancelled documents and sale lines in every list.
extern const wxColour kCancelledRowColour;

// Replaces indexes by the selected rows of the list, in list order: their item data, or for a
// virtual list the rows themselves (row i shows element i).
void SelectedRows(const wxListCtrl& list, wxArrayInt& indexes);

// Ctrl+A in the list selects every row, as a Shift range from the first row to the last does; the
// list then tells of the selection as of one made by the user (an item-selected event).
void SelectAllOnCtrlA(wxListCtrl* list);

class VirtualListCtrl : public wxListCtrl {
public:
    using TextSource = std::function<wxString(long row, long column)>;
    using MarkSource = std::function<bool(long row)>;

    // style: wxLC_REPORT and the rest; wxLC_VIRTUAL is added.
    VirtualListCtrl(wxWindow* parent, wxWindowID id, long style);

    // Where the rows come from; the sources must answer for every row below the count set.
    void SetRowSource(TextSource text, MarkSource marked, const wxColour& markColour);
    // Shows count rows from the source, scrolled to the top, nothing selected.
    void ShowRows(long count);

protected:
    wxString OnGetItemText(long item, long column) const override;
    wxItemAttr* OnGetItemAttr(long item) const override;

private:
    TextSource m_text;
    MarkSource m_marked;
    mutable wxItemAttr m_markAttr;
};
