// Reading the date of a cache row. The import writes every date as "YYYY-MM-DD HH:MM:SS"; that
// form is read by hand because the list queries parse one date per row and the general parser
// tries many formats first. Any other text gets the general parser's answer.
#include "medium/cache_rows.h"

namespace {

// The value of the decimal digits text[from, from + count), or -1 when one is not a digit.
int DigitsAt(const wxString& text, size_t from, size_t count) {
    int value = 0;
    for (size_t i = from; i < from + count; ++i) {
        const wxUniChar c = text[i];
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + static_cast<int>(c.GetValue() - '0');
    }
    return value;
}

}  // namespace

wxDateTime ParseCacheDateTime(const wxString& text) {
    if (text.length() == 19 && text[4] == '-' && text[7] == '-' && text[10] == ' ' && text[13] == ':' &&
        text[16] == ':') {
        const int year = DigitsAt(text, 0, 4);
        const int month = DigitsAt(text, 5, 2);
        const int day = DigitsAt(text, 8, 2);
        const int hour = DigitsAt(text, 11, 2);
        const int minute = DigitsAt(text, 14, 2);
        const int second = DigitsAt(text, 17, 2);
        if (year >= 1 && month >= 1 && month <= 12 && day >= 1 &&
            day <= wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month - 1), year) &&
            hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60) {
            return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day),
                              static_cast<wxDateTime::Month>(month - 1), year,
                              static_cast<wxDateTime::wxDateTime_t>(hour),
                              static_cast<wxDateTime::wxDateTime_t>(minute),
                              static_cast<wxDateTime::wxDateTime_t>(second));
        }
    }
    wxDateTime date;
    wxString::const_iterator end;
    if (!date.ParseDateTime(text, &end)) {
        return wxDateTime();
    }
    return date;
}
