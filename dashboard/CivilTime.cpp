/*
 * Converts between calendar fields, Unix seconds and OLE dates with the chrono calendar. Both
 * directions split a time into whole days since 1970 and seconds of the day. An OLE date becomes
 * Unix seconds first and is then split by the same routine; no time zone is applied.
 */
#include "dashboard/CivilTime.h"

#include "positioning/sentrel2.h"

#include <chrono>
#include <cmath>

namespace korv {

namespace {

using namespace std::chrono;

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kMsPerDay = kSecondsPerDay * 1000;
constexpr int64_t kOleEpochDays = -25569;  // 1899-12-30 counted from 1970-01-01
constexpr double kFirstOleValue = -657434.0; // 0100-01-01
constexpr double kEndOleValue = 2958466.0;   // 10000-01-01

// Rounds down where / cuts towards zero: second -1 falls on day -1, which leaves 86399 seconds,
// 23:59:59 on 1969-12-31.
int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

} // namespace

CivilTime CivilTime::fromUnixSeconds(int64_t seconds) {
    const int64_t days = floorDiv(seconds, kSecondsPerDay);
    int64_t ofDay = seconds - days * kSecondsPerDay;
    const sys_days date{std::chrono::days{days}};
    const year_month_day ymd{date};
    CivilTime t;
    t.year = static_cast<int>(ymd.year());
    t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    t.weekday = static_cast<int>(std::chrono::weekday{date}.c_encoding());
    t.hour = static_cast<int>(ofDay / 3600);
    ofDay %= 3600;
    t.minute = static_cast<int>(ofDay / 60);
    t.second = static_cast<int>(ofDay % 60);
    return t;
}

int64_t CivilTime::toUnixSeconds() const {
    const year_month_day ymd{std::chrono::year{year},
                             std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{static_cast<unsigned>(day)}};
    // The month must be 1..12. A day past the month's end rolls over: 30 February 2023 counts as 2
    // March.
    const int64_t days = sys_days{ymd}.time_since_epoch().count();
    return days * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

std::optional<CivilTime> CivilTime::fromOleDate(double value) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(value >= kFirstOleValue && value < kEndOleValue))
        return std::nullopt;
    const double wholeDays = std::trunc(value);
    // The fraction counts forward even below zero: -1.25 is day -1 at 06:00, 1899-12-29.
    const double fraction = std::fabs(value - wholeDays);
    // Rounded to the millisecond, as the receiver's records are, then cut to the second.
    const int64_t ms = static_cast<int64_t>(wholeDays) * kMsPerDay +
                       std::llround(fraction * static_cast<double>(kMsPerDay));
    const int64_t seconds = floorDiv(ms, 1000) + kOleEpochDays * kSecondsPerDay;
    CivilTime t = fromUnixSeconds(seconds);
    // A value less than half a millisecond before the end passes the range check but rounds up to
    // 10000-01-01.
    if (t.year > 9999)
        return std::nullopt;
    return t;
}

std::optional<CivilTime> CivilTime::fromOleDate(const OleDateTime& value) {
    return fromOleDate(value.value);
}

} // namespace korv
