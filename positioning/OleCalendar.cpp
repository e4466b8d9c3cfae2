#include "positioning/OleCalendar.h"

#include <cmath>

namespace sentrel {

namespace {

constexpr int64_t kMsPerDay = 86400000;
constexpr int64_t kOleEpochFromUnixDays = -25569; // 1899-12-30 counted from 1970-01-01
constexpr double kFirstValue = -657434.0;         // 0100-01-01
constexpr double kEndValue = 2958466.0;           // 10000-01-01

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t daysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, CalendarTime& out) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    out.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    out.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    out.year = static_cast<int>(yoe + era * 400 + (out.month <= 2));
}

int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

} // namespace

bool OleCalendar::isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int OleCalendar::daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool OleCalendar::toCalendar(double value, CalendarTime& out) {
    if (!(value >= kFirstValue && value < kEndValue))
        return false;
    const double wholeDays = std::trunc(value);
    const double fraction = std::fabs(value - wholeDays);
    // The instant on a linear scale: the day's midnight plus the time of day.
    const int64_t ms = static_cast<int64_t>(wholeDays) * kMsPerDay +
                       static_cast<int64_t>(std::llround(fraction * static_cast<double>(kMsPerDay)));
    const int64_t day = floorDiv(ms, kMsPerDay);
    int64_t msOfDay = ms - day * kMsPerDay;
    civilFromDays(day + kOleEpochFromUnixDays, out);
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
    const int64_t days = daysFromCivil(t.year, t.month, t.day) - kOleEpochFromUnixDays;
    const int64_t msOfDay = ((t.hour * 60 + t.minute) * 60 + t.second) * int64_t{1000} + t.millisecond;
    const double fraction = static_cast<double>(msOfDay) / static_cast<double>(kMsPerDay);
    const double whole = static_cast<double>(days);
    value = days >= 0 ? whole + fraction : whole - fraction;
    return true;
}

int64_t OleCalendar::toUnixSeconds(const CalendarTime& t) {
    return daysFromCivil(t.year, t.month, t.day) * 86400 + (t.hour * 60 + t.minute) * 60 + t.second;
}

} // namespace sentrel
