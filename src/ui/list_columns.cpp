// Columns of the report-style lists (see list_columns.h).
#include "ui/list_columns.h"

#include <wx/clntdata.h>
#include <wx/intl.h>
#include <wx/settings.h>

namespace {

// Room the list keeps beside a column's text: the header's margins on either side of its label and
// the rows' margins around a cell's text.
constexpr int kColumnTextMargin = 16;

// The name column of a list and the widths it moves between, kept as the list's client object.
class NameColumn : public wxClientData {
public:
    NameColumn(int column, int width, int narrowest) : column(column), width(width), narrowest(narrowest) {}
    const int column;
    const int width;      // with room enough
    const int narrowest;  // its heading whole
};

int TextWidth(const wxListCtrl* list, const wxString& text) {
    return list->GetTextExtent(text).x + kColumnTextMargin;
}

// What the list's window has around its columns: its border, and room for a vertical scroll bar
// whether or not its rows need one now.
int ColumnsFrame(const wxListCtrl* list) {
    return list->GetWindowBorderSize().x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list);
}

}  // namespace

void AddListColumns(wxListCtrl* list, std::initializer_list<ListColumn> columns) {
    long index = 0;
    for (const ListColumn& column : columns) {
        const wxString heading = wxGetTranslation(wxString::FromUTF8(column.heading));
        // A hidden column stays hidden; a visible one is never narrower than its heading.
        const int width = column.width == 0 ? 0 : std::max(column.width, TextWidth(list, heading));
        list->InsertColumn(index++, heading, column.format, width);
    }
}

void WidenColumnFor(wxListCtrl* list, int column, const wxArrayString& texts) {
    const int current = list->GetColumnWidth(column);
    int width = current;
    for (const wxString& text : texts) width = std::max(width, TextWidth(list, text));
    if (width == current) return;
    list->SetColumnWidth(column, width);
    FitNameColumn(list);
}

void WidenColumnForDigits(wxListCtrl* list, int column, const wxString& sample) {
    // Digits of most fonts are equally wide; where they are not, the widest stands for all.
    wxChar widest = '0';
    for (wxChar digit = '1'; digit <= '9'; ++digit) {
        if (list->GetTextExtent(wxString(digit)).x > list->GetTextExtent(wxString(widest)).x) widest = digit;
    }
    wxString text = sample;
    for (wxString::iterator it = text.begin(); it != text.end(); ++it) {
        if (*it >= '0' && *it <= '9') *it = widest;
    }
    WidenColumnFor(list, column, wxArrayString(1, text));
}

void SetNameColumn(wxListCtrl* list, int column) {
    wxListItem heading;
    heading.SetMask(wxLIST_MASK_TEXT);
    list->GetColumn(column, heading);
    list->SetClientObject(new NameColumn(column, list->GetColumnWidth(column), TextWidth(list, heading.GetText())));
    list->Bind(wxEVT_SIZE, [list](wxSizeEvent& event) {
        event.Skip();
        FitNameColumn(list);
    });
    FitNameColumn(list);
}

void FitNameColumn(wxListCtrl* list) {
    const auto* name = dynamic_cast<const NameColumn*>(list->GetClientObject());
    if (name == nullptr) return;
    int others = 0;
    for (int column = 0; column < list->GetColumnCount(); ++column) {
        if (column != name->column) others += list->GetColumnWidth(column);
    }
    const int room = list->GetSize().x - ColumnsFrame(list) - others;
    const int width = std::max(name->narrowest, std::min(name->width, room));
    if (width != list->GetColumnWidth(name->column)) list->SetColumnWidth(name->column, width);
}

int ListWidthForColumns(const wxListCtrl* list) {
    const auto* name = dynamic_cast<const NameColumn*>(list->GetClientObject());
    int columns = 0;
    for (int column = 0; column < list->GetColumnCount(); ++column) {
        columns += name != nullptr && column == name->column ? name->width : list->GetColumnWidth(column);
    }
    return columns + ColumnsFrame(list);
}
