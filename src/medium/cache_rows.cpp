// Reading the date of a cache row. The import writes every date as "YYYY-MM-DD HH:MM:SS"; that
// form is read by hand because the list queries parse one date per row (a million for a year's
// documents) and the general parser tries many formats first. Any other text gets the general
// parser's answer.
//
// Turning a local wall-clock time into a moment costs a mktime() call, and glibc checks the time
// zone file on every one. Rows come in date order, and the sale lines of one goods name a few to a
// day, so the start of the last day seen is kept (per thread) with whether its wall clock runs
// evenly, and the hours, minutes and seconds are added to it; a time on a day that holds a clock
// change is computed in full.
#include "medium/cache_rows.h"

namespace {

struct DayStart {
    int year = -1;
    int month = -1;
    int day = -1;
    wxDateTime start;
    bool regular = false;  // no clock change inside the day: every hour, minute and second exists once
};

wxDateTime FullLocalTime(int year, int month, int day, int hour, int minute, int second) {
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), static_cast<wxDateTime::Month>(month - 1), year,
                      static_cast<wxDateTime::wxDateTime_t>(hour), static_cast<wxDateTime::wxDateTime_t>(minute),
                      static_cast<wxDateTime::wxDateTime_t>(second));
}

// True when `moment` shows as the local wall-clock time given.
bool ShowsAs(const wxDateTime& moment, int year, int month, int day, int hour, int minute, int second) {
    const wxDateTime::Tm local = moment.GetTm();
    return local.year == year && local.mon == static_cast<wxDateTime::Month>(month - 1) && local.mday == day &&
           local.hour == hour && local.min == minute && local.sec == second;
}

// The local time day-month-year hour:minute:second; the fields must form a valid time.
wxDateTime LocalTime(int year, int month, int day, int hour, int minute, int second) {
    thread_local DayStart cached;
    if (cached.year != year || cached.month != month || cached.day != day) {
        cached = {year, month, day, FullLocalTime(year, month, day, 0, 0, 0), false};
        // A day is regular when its start shows as 00:00:00 and its last second as 23:59:59.
        cached.regular = ShowsAs(cached.start, year, month, day, 0, 0, 0) &&
                         ShowsAs(cached.start + wxTimeSpan(23, 59, 59), year, month, day, 23, 59, 59);
    }
    if (cached.regular) return cached.start + wxTimeSpan(hour, minute, second);
    return FullLocalTime(year, month, day, hour, minute, second);
}

// The value of the decimal digits text[from, from + count), or -1 when one is not a digit.
int DigitsAt(const char* text, size_t from, size_t count) {
    int value = 0;
    for (size_t i = from; i < from + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// The fixed form "YYYY-MM-DD HH:MM:SS"; false for any other text.
bool ParseFixedForm(const char* text, size_t length, wxDateTime& result) {
    if (length != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return false;
    const int year = DigitsAt(text, 0, 4);
    const int month = DigitsAt(text, 5, 2);
    const int day = DigitsAt(text, 8, 2);
    const int hour = DigitsAt(text, 11, 2);
    const int minute = DigitsAt(text, 14, 2);
    const int second = DigitsAt(text, 17, 2);
    if (year >= 1 && month >= 1 && month <= 12 && day >= 1 &&
        day <= wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month - 1), year) && hour >= 0 &&
        hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60) {
        result = LocalTime(year, month, day, hour, minute, second);
        return true;
    }
    return false;
}

wxDateTime ParseGeneralForm(const wxString& text) {
    wxDateTime date;
    wxString::const_iterator end;
    if (!date.ParseDateTime(text, &end)) {
        return wxDateTime();
    }
    return date;
}

}  // namespace

wxDateTime ParseCacheDateTime(const wxString& text) {
    const wxScopedCharBuffer bytes = text.utf8_str();
    return ParseCacheDateTime(bytes.data(), bytes.length());
}

wxDateTime ParseCacheDateTime(const char* text, size_t length) {
    wxDateTime result;
    if (ParseFixedForm(text, length, result)) return result;
    return ParseGeneralForm(wxString::FromUTF8(text, length));
}
