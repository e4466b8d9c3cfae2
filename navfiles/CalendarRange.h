#pragma once

#include "navfiles/LocalCalendar.h"

#include <cstdint>

namespace korv {

// The range rules the files apply to the date and time fields they read, and the 32-bit
// instant of a point. An hour outside 0..24 reads as 4, a minute or second outside 0..60 as 0,
// a day outside 1..31 and a month outside 1..12 as 1, a year outside 1970..2038 as 1970; an
// instant past the 32-bit end of time (2038-01-19 03:14:07 UTC) counts as a year out of range
// too, rather than wrapping to 1901.
class CalendarRange {
public:
    static CalendarTime clampTimeOfDay(int hour, int minute, int second);
    static void clampDate(CalendarTime& t, int day, int month, int year);
    static int32_t instant(CalendarTime t, const LocalCalendar& calendar);
};

} // namespace korv
