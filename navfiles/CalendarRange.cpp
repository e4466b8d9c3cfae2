/*
 * Replaces date and time fields that are out of range with fixed defaults and turns a calendar
 * time into a 32-bit UTC instant. A bad value does not move to the nearest limit: hour 25 becomes
 * 4, not 24.
 */
#include "navfiles/CalendarRange.h"

#include <limits>

namespace korv {

namespace {

int within(int value, int low, int high, int otherwise) {
    return value >= low && value <= high ? value : otherwise;
}

} // namespace

CalendarTime CalendarRange::clampTimeOfDay(int hour, int minute, int second) {
    CalendarTime t;
    t.hour = within(hour, 0, 24, 4);
    t.minute = within(minute, 0, 60, 0);
    t.second = within(second, 0, 60, 0);
    return t;
}

void CalendarRange::clampDate(CalendarTime& t, int day, int month, int year) {
    t.day = within(day, 1, 31, 1);
    t.month = within(month, 1, 12, 1);
    t.year = within(year, 1970, 2038, 1970);
}

int32_t CalendarRange::instant(CalendarTime t, const LocalCalendar& calendar) {
    int64_t utc = calendar.toUtc(t);
    if (utc > std::numeric_limits<int32_t>::max() || utc < std::numeric_limits<int32_t>::min()) {
        // Month, day and time of day are kept: 20 January 2038 becomes 20 January 1970.
        t.year = 1970;
        utc = calendar.toUtc(t);
    }
    return static_cast<int32_t>(utc);
}

} // namespace korv
