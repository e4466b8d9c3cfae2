#pragma once

#include <cstdint>

namespace sentrel {

struct CalendarTime {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// Converts between OLE automation dates (days since 1899-12-30 00:00, time of day as the
// fraction) and calendar fields, for the years 100 to 9999 that the format covers. Before
// 1899-12-30 the value is negative while its fraction still counts forward from midnight:
// -1.25 is 1899-12-29 06:00.
class OleCalendar {
public:
    // False when the value is not a number or lies outside the years 100..9999. The time is
    // rounded to the nearest millisecond.
    static bool toCalendar(double value, CalendarTime& out);

    // False when a field is out of its range or the day does not exist in its month.
    static bool toValue(const CalendarTime& time, double& value);

    // Seconds since 1970-01-01 00:00:00 (negative before); the milliseconds are dropped.
    static int64_t toUnixSeconds(const CalendarTime& time);

    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);
};

} // namespace sentrel
