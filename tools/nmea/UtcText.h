#pragma once

#include "positioning/OleCalendar.h"
#include "positioning/sentrel2.h"

#include <optional>
#include <string>

namespace korv::nmea {

// Calendar fields of an OLE automation date, rounded to the millisecond.
using CalendarTime = sentrel::CalendarTime;

class UtcText {
public:
    // Empty when the value is no representable date (not finite, outside the years 100..9999
    // that automation dates cover).
    static std::optional<CalendarTime> split(double oleDate);

    // "YYYY-MM-DDThh:mm:ss.sssZ"; empty when the date-time is marked invalid, is no date,
    // or still lies in 1899 (the time of day arrived but no date yet).
    static std::optional<std::string> iso8601(const OleDateTime& dateTime);
};

} // namespace korv::nmea
