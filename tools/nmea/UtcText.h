#pragma once

#include "positioning/sentrel2.h"

#include <optional>
#include <string>

namespace korv::nmea {

// Calendar fields of an OLE automation date (days since 1899-12-30 00:00, time of day as the
// fraction), rounded to the millisecond.
struct CalendarTime {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

class UtcText {
public:
    // Empty when the value is no representable date (not finite, beyond year 0..9999).
    static std::optional<CalendarTime> split(double oleDate);

    // "YYYY-MM-DDThh:mm:ss.sssZ"; empty when the date-time is marked invalid, is no date,
    // or still lies in 1899 (the time of day arrived but no date yet).
    static std::optional<std::string> iso8601(const OleDateTime& dateTime);
};

} // namespace korv::nmea
