// Date texts of the register: a descriptor's dates are stored as ISO calendar dates and read
// back as local midnight of that day.
#include "medium/volume_desc.h"

wxString RegisterDateText(const wxDateTime& date) {
    return date.IsValid() ? date.FormatISODate() : wxString();
}

wxDateTime ParseRegisterDate(const wxString& text) {
    wxDateTime date;
    if (!date.ParseISODate(text)) {
        return wxDateTime();
    }
    return date.ResetTime();
}
