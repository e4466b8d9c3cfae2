/*
 * Converts between fractional day numbers and calendar fields, leaving the year, month and day
 * arithmetic to korv::CivilDays. toCalendar goes through a linear millisecond count, while toValue
 * checks the fields and rebuilds the signed number. toUnixSeconds checks nothing, so its caller
 * must pass fields that are already in range.
 */
#include "positioning/OleCalendar.h"

#include "geo/CivilDays.h"

#include <cmath>

namespace sentrel {

namespace {

constexpr int64_t kMsPerDay = 86400000;
constexpr int64_t kOleEpochFromUnixDays = -25569; // 1899-12-30 counted from 1970-01-01
constexpr double kFirstValue = -657434.0;         // 0100-01-01
constexpr double kEndValue = 2958466.0;           // 10000-01-01

void civilFromDays(int64_t z, CalendarTime& out) {
    int64_t year = 0;
    korv::CivilDays::toCivil(z, year, out.month, out.day);
    out.year = static_cast<int>(year);
}

} // namespace

bool OleCalendar::isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int OleCalendar::daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // With 0 days, toValue refuses every day of such a month, and kDays is not indexed out of
    // bounds.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool OleCalendar::toCalendar(double value, CalendarTime& out) {
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!(value >= kFirstValue && value < kEndValue))
        return false;
    // Truncation, not floor: -1.25 must split into day -1 and 0.25 of a day, not -2 and 0.75.
    const double wholeDays = std::trunc(value);
    const double fraction = std::fabs(value - wholeDays);
    // The instant on a linear scale: the day's midnight plus the time of day.
    const int64_t ms = static_cast<int64_t>(wholeDays) * kMsPerDay +
                       static_cast<int64_t>(std::llround(fraction * static_cast<double>(kMsPerDay)));
    // For -1.25, ms is -64800000; flooring gives day -1 and leaves 21600000 ms, which is 06:00.
    // Division towards zero would leave a negative time of day.
    const int64_t day = korv::CivilDays::floorDiv(ms, kMsPerDay);
    int64_t msOfDay = ms - day * kMsPerDay;
    civilFromDays(day + kOleEpochFromUnixDays, out);
    // Rounding can carry the last instant of 9999 into the next year; out has been overwritten by
    // then.
    if (out.year > 9999)
        return false;
    out.hour = static_cast<int>(msOfDay / 3600000);
    msOfDay %= 3600000;
    out.minute = static_cast<int>(msOfDay / 60000);
    msOfDay %= 60000;
    out.second = static_cast<int>(msOfDay / 1000);
    out.millisecond = static_cast<int>(msOfDay % 1000);
    return true;
}

bool OleCalendar::toValue(const CalendarTime& t, double& value) {
    if (t.year < 100 || t.year > 9999 || t.day < 1 || t.day > daysInMonth(t.year, t.month) ||
        t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 ||
        t.second > 59 || t.millisecond < 0 || t.millisecond > 999)
        return false;
    const int64_t days = korv::CivilDays::fromCivil(t.year, t.month, t.day) - kOleEpochFromUnixDays;
    const int64_t msOfDay = ((t.hour * 60 + t.minute) * 60 + t.second) * int64_t{1000} + t.millisecond;
    const double fraction = static_cast<double>(msOfDay) / static_cast<double>(kMsPerDay);
    const double whole = static_cast<double>(days);
    // Before the epoch the fraction is subtracted: day -1 at 06:00 becomes -1 - 0.25 = -1.25.
    value = days >= 0 ? whole + fraction : whole - fraction;
    return true;
}

int64_t OleCalendar::toUnixSeconds(const CalendarTime& t) {
    return korv::CivilDays::fromCivil(t.year, t.month, t.day) * 86400 + (t.hour * 60 + t.minute) * 60 + t.second;
}

} // namespace sentrel
