#pragma once
// Device time: a cash register stamps records and medium files with an unsigned 32-bit count of
// seconds since 2000-01-01 00:00 of its own clock, without time zone or daylight saving. DeviceTime
// splits such a count by plain calendar arithmetic; DateTimeFromDeviceSeconds gives the same
// wall-clock time as a local wxDateTime, in whatever time zone the computer is set to.

#include <cstdint>

#include <wx/datetime.h>
#include <wx/string.h>

// A count split into calendar fields, laid out like the C library's broken-down time.
struct DeviceTime {
    explicit DeviceTime(std::uint32_t seconds);

    wxString FormatDate() const;  // "%04d-%02d-%02d": 2013-05-01
    wxString FormatTime() const;  // "%02d:%02d": 10:15 (seconds are not shown)

    std::int32_t second = 0;        // 0..59
    std::int32_t minute = 0;        // 0..59
    std::int32_t hour = 0;          // 0..23
    std::int32_t day = 0;           // day of the month, 1..31
    std::int32_t month = 0;         // 0 (January)..11
    std::int32_t year = 0;          // years since 1900
    std::int32_t weekday = 0;       // never filled
    std::int32_t dayOfYear = 0;     // never filled
    std::int32_t daylightFlag = 0;  // never filled
    std::uint64_t count = 0;        // the seconds since 2000-01-01 00:00 given to the constructor
};

// 2000-01-01 00:00 + seconds as a local wall-clock time. Every 32-bit count gives a valid date
// (the last is 2136-02-07 06:28:15); a wall-clock time that a daylight-saving change skips in the
// local zone moves forward by that change.
wxDateTime DateTimeFromDeviceSeconds(std::uint32_t seconds);
