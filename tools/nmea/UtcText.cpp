/*
 * Turns automation dates into calendar fields and ISO text, with an empty optional where there is
 * none.
 */
#include "tools/nmea/UtcText.h"

#include "geo/CFormat.h"

namespace korv::nmea {

std::optional<CalendarTime> UtcText::split(double oleDate) {
    CalendarTime t;
    if (!sentrel::OleCalendar::toCalendar(oleDate, t))
        return std::nullopt;
    return t;
}

std::optional<std::string> UtcText::iso8601(const OleDateTime& dateTime) {
    if (dateTime.status != OleDateTime::Valid)
        return std::nullopt;
    const std::optional<CalendarTime> t = split(dateTime.value);
    // Day 0 is 1899-12-30, so a bare time such as 0.5 lands in 1899.
    if (!t || t->year == 1899)
        return std::nullopt;
    return CFormat::format("%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", t->year, t->month, t->day,
                           t->hour, t->minute, t->second, t->millisecond);
}

} // namespace korv::nmea
