/*
 * Converts between the system's seconds and CivilTime through the C library's local-time
 * functions, and sets the system clock from a local time.
 */
#include "dashboard/SystemDeviceClock.h"

#include <ctime>

namespace korv {

namespace {

CivilTime fromTm(const std::tm& tm) {
    CivilTime t;
    // std::tm counts years from 1900 and months from 0: 102 and 0 become 2002 and 1.
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    t.weekday = tm.tm_wday;
    return t;
}

} // namespace

CivilTime SystemDeviceClock::localNow() const {
    return toLocal(static_cast<int64_t>(std::time(nullptr)));
}

CivilTime SystemDeviceClock::toLocal(int64_t utcSeconds) const {
    const auto seconds = static_cast<std::time_t>(utcSeconds);
    std::tm tm{};
    // If the library cannot convert the value, the result is built from the UTC seconds without a
    // zone shift.
    if (!localtime_r(&seconds, &tm))
        return CivilTime::fromUnixSeconds(utcSeconds);
    return fromTm(tm);
}

bool SystemDeviceClock::setLocalTime(const CivilTime& local) {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = -1; // the zone's rules decide
    const std::time_t utc = std::mktime(&tm);
    // mktime reports failure as -1; the clock is then left as it was.
    if (utc == static_cast<std::time_t>(-1))
        return false;
    const timespec ts{utc, 0};
    return clock_settime(CLOCK_REALTIME, &ts) == 0;
}

} // namespace korv
