// Device time: splitting a count of seconds since 2000-01-01 00:00 into calendar fields, and the
// same wall-clock time as a wxDateTime. The split walks whole years and months (at most 137 years),
// so it needs neither the C library's time functions nor the computer's time zone.

#include "medium/device_time.h"

namespace {

constexpr std::uint32_t kSecondsPerDay = 86400;

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int month, int year) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 1 && IsLeapYear(year) ? 29 : kDays[month];
}

}  // namespace

DeviceTime::DeviceTime(std::uint32_t seconds) : count(seconds) {
    const std::uint32_t r = seconds % kSecondsPerDay;
    second = static_cast<std::int32_t>(r % 60);
    minute = static_cast<std::int32_t>(r % 3600 / 60);
    hour = static_cast<std::int32_t>(r / 3600);

    std::uint32_t days = seconds / kSecondsPerDay;
    int y = 2000;
    for (std::uint32_t length = 366; days >= length; length = IsLeapYear(y) ? 366 : 365) {
        days -= length;
        ++y;
    }
    int m = 0;
    while (days >= static_cast<std::uint32_t>(DaysInMonth(m, y))) {
        days -= static_cast<std::uint32_t>(DaysInMonth(m, y));
        ++m;
    }
    day = static_cast<std::int32_t>(days) + 1;
    month = m;
    year = y - 1900;
}

wxString DeviceTime::FormatDate() const {
    return wxString::Format("%04d-%02d-%02d", year + 1900, month + 1, day);
}

wxString DeviceTime::FormatTime() const { return wxString::Format("%02d:%02d", hour, minute); }

wxDateTime DateTimeFromDeviceSeconds(std::uint32_t seconds) {
    // The device clock has no zone: its wall-clock reading is taken as local time as it stands.
    const DeviceTime t(seconds);
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(t.day),
                      static_cast<wxDateTime::Month>(t.month), t.year + 1900,
                      static_cast<wxDateTime::wxDateTime_t>(t.hour),
                      static_cast<wxDateTime::wxDateTime_t>(t.minute),
                      static_cast<wxDateTime::wxDateTime_t>(t.second));
}
