// Tests of device time: the calendar split (leap years, the last 32-bit count) and the local
// wxDateTime, which must show the device's wall-clock time in every time zone.

#include "medium/device_time.h"

#include <string>

#include <gtest/gtest.h>

#include "support/scoped_time_zone.h"

namespace {

constexpr std::uint32_t kDay = 86400;

// Days from 2000-01-01 to the first of January of a year (reference for the tests).
std::uint32_t DaysBefore(int year) {
    std::uint32_t days = 0;
    for (int y = 2000; y < year; ++y) days += (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) ? 366 : 365;
    return days;
}

// The wall-clock reading of a wxDateTime in the local zone, as the cache writes it.
std::string LocalText(const wxDateTime& t) {
    return (t.FormatISODate() + " " + t.FormatISOTime()).ToStdString();
}

std::string CalendarText(std::uint32_t seconds) {
    const DeviceTime t(seconds);
    return wxString::Format("%s %02d:%02d:%02d", t.FormatDate(), t.hour, t.minute, t.second)
        .ToStdString();
}

}  // namespace

TEST(DeviceTime, SplitsByCalendar) {
    struct Case {
        std::uint32_t seconds;
        const char* date;
        const char* time;
        int second;
    } cases[] = {
        {0, "2000-01-01", "00:00", 0},
        {kDay - 1, "2000-01-01", "23:59", 59},
        {59 * kDay, "2000-02-29", "00:00", 0},
        {60 * kDay, "2000-03-01", "00:00", 0},
        {366 * kDay, "2001-01-01", "00:00", 0},
        {(DaysBefore(2100) + 59) * kDay, "2100-03-01", "00:00", 0},  // 2100 is not a leap year
        {(DaysBefore(2024) + 365) * kDay + 3600 * 10 + 60 * 15 + 30, "2024-12-31", "10:15", 30},
        {0xFFFFFFFFu, "2136-02-07", "06:28", 15},
    };
    for (const Case& c : cases) {
        const DeviceTime t(c.seconds);
        EXPECT_EQ(t.FormatDate(), c.date) << c.seconds;
        EXPECT_EQ(t.FormatTime(), c.time) << c.seconds;
        EXPECT_EQ(t.second, c.second) << c.seconds;
        EXPECT_EQ(t.count, c.seconds);
        EXPECT_EQ(t.weekday, 0);
        EXPECT_EQ(t.dayOfYear, 0);
        EXPECT_EQ(t.daylightFlag, 0);
    }
    const DeviceTime last(0xFFFFFFFFu);
    EXPECT_EQ(last.year, 236);
    EXPECT_EQ(last.month, 1);
    EXPECT_EQ(last.hour, 6);
}

// The wxDateTime shows the calendar sum in every zone, summer and winter, including dates past
// 2038 and the last count.
TEST(DeviceTime, DateTimeIsTheCalendarSumInEveryZone) {
    const std::uint32_t counts[] = {
        0,
        (DaysBefore(2013) + 120) * kDay + 10 * 3600 + 15 * 60,  // 2013-05-01 10:15 (summer)
        (DaysBefore(2023) + 13) * kDay + 23 * 3600 + 30 * 60,   // 2023-01-14 23:30 (winter)
        (DaysBefore(2024) + 181) * kDay + 23 * 3600 + 59 * 60 + 59,
        (DaysBefore(2050) + 200) * kDay + 12 * 3600,
        0xFFFFFFFFu,
    };
    for (const char* zone : {"UTC", "America/New_York", "Europe/Warsaw", "Australia/Sydney",
                             "Asia/Kolkata", "Pacific/Kiritimati"}) {
        ScopedTimeZone scoped(zone);
        for (std::uint32_t seconds : counts) {
            const wxDateTime t = DateTimeFromDeviceSeconds(seconds);
            ASSERT_TRUE(t.IsValid()) << zone << " " << seconds;
            EXPECT_EQ(LocalText(t), CalendarText(seconds)) << zone << " " << seconds;
        }
    }
}

// The instant behind the wall-clock time is the local one: in UTC it is the Unix time of the
// calendar sum, in New York (winter, UTC-5; summer, UTC-4) hours later.
TEST(DeviceTime, DateTimeIsLocalWallClock) {
    constexpr time_t kUnix2000 = 946684800;
    const std::uint32_t winter = (DaysBefore(2023) + 13) * kDay + 23 * 3600 + 30 * 60;
    const std::uint32_t summer = (DaysBefore(2013) + 120) * kDay + 10 * 3600;
    {
        ScopedTimeZone utc("UTC");
        EXPECT_EQ(DateTimeFromDeviceSeconds(winter).GetTicks(), kUnix2000 + winter);
        EXPECT_EQ(DateTimeFromDeviceSeconds(winter).FormatISODate(), "2023-01-14");
    }
    {
        ScopedTimeZone newYork("America/New_York");
        EXPECT_EQ(DateTimeFromDeviceSeconds(winter).GetTicks(), kUnix2000 + winter + 5 * 3600);
        EXPECT_EQ(DateTimeFromDeviceSeconds(summer).GetTicks(), kUnix2000 + summer + 4 * 3600);
    }
    {
        // 02:30 on the day summer time starts does not exist in Warsaw: it moves forward an hour.
        ScopedTimeZone warsaw("Europe/Warsaw");
        const std::uint32_t gap = (DaysBefore(2013) + 89) * kDay + 2 * 3600 + 30 * 60;
        ASSERT_EQ(CalendarText(gap), "2013-03-31 02:30:00");
        const wxDateTime t = DateTimeFromDeviceSeconds(gap);
        ASSERT_TRUE(t.IsValid());
        EXPECT_EQ(LocalText(t), "2013-03-31 03:30:00");
    }
}
