#pragma once
// The columns of the main window's report-style lists: set up from their designed widths and
// widened, measured in the list's font, until their headings and the texts they hold read whole. A
// list's name column gives way while the list is narrower than its columns, so that the numbers
// beside it stay in view. A list holds a few to ten columns; the rows behind a fill are scanned
// once, their numbers compared as integers and only the widest texts measured.

#include <algorithm>
#include <climits>
#include <initializer_list>

#include <wx/arrstr.h>
#include <wx/listctrl.h>

// A column of a report-style list: its heading (UTF-8, passed through the translation lookup),
// width in pixels and alignment.
struct ListColumn {
    const char* heading;
    int width;
    wxListColumnFormat format;
};

// Appends the columns to the list, in order; a visible column is widened to show its heading whole.
void AddListColumns(wxListCtrl* list, std::initializer_list<ListColumn> columns);
// Widens the column, when needed, so that each of the texts shows whole in the list's font; the
// list's name column then gives way again where the list lacks the room.
void WidenColumnFor(wxListCtrl* list, int column, const wxArrayString& texts);
// The same for every text of the form of `sample`: each of its digits stands for any digit, so
// "123" makes room for any number of three digits and "2024-01-01 00:00" for any date and time.
void WidenColumnForDigits(wxListCtrl* list, int column, const wxString& sample);

// Makes `column` (already added) the list's name column: it keeps its width while the list has room
// for every column, room for a vertical scroll bar included, and narrows, no further than its
// heading, while the list is narrower; a name cut short ends in "…". Where even that is not enough
// the list scrolls sideways.
void SetNameColumn(wxListCtrl* list, int column);
// Fits the list's name column to the list's width and its other columns; nothing for a list without one.
void FitNameColumn(wxListCtrl* list);
// The width of the list's window that shows every column whole, its name column at its full width,
// with its border and room for a vertical scroll bar.
int ListWidthForColumns(const wxListCtrl* list);

// The decimal text of the value of `rows` that takes the most characters (a minus sign counts):
// with WidenColumnForDigits, room for the value of every row. Empty for no rows.
template <typename Rows, typename ValueOf>
wxString WidestNumberText(const Rows& rows, ValueOf valueOf) {
    long long low = LLONG_MAX, high = LLONG_MIN;
    for (const auto& row : rows) {
        const long long value = valueOf(row);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    if (low > high) return wxString();
    const wxString lowText = wxString::Format("%lld", low), highText = wxString::Format("%lld", high);
    return lowText.length() > highText.length() ? lowText : highText;
}
