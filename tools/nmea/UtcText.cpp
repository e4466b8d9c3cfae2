#include "tools/nmea/UtcText.h"

#include "geo/CFormat.h"

#include <cmath>
#include <cstdint>

namespace korv::nmea {

namespace {

constexpr int64_t kMsPerDay = 86400000;
// OLE day 0 is 1899-12-30; 1970-01-01 is day 25569.
constexpr int64_t kUnixEpochOleDay = 25569;

// Proleptic Gregorian date of a count of days since 1970-01-01 (Howard Hinnant's algorithm).
void civilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

} // namespace

std::optional<CalendarTime> UtcText::split(double oleDate) {
    // Keeps the arithmetic below far from overflow; year 9999 ends near day 2958466.
    if (!std::isfinite(oleDate) || std::fabs(oleDate) > 3.0e6)
        return std::nullopt;
    // Before day 0 the integer part counts days backwards but the fraction still counts the
    // time of day forwards: -1.25 is 1899-12-29 06:00.
    double dayPart = std::trunc(oleDate);
    double fraction = std::fabs(oleDate - dayPart);
    int64_t days = static_cast<int64_t>(dayPart);
    int64_t ms = std::llround(fraction * static_cast<double>(kMsPerDay));
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        ++days;
    }
    CalendarTime t;
    civilFromDays(days - kUnixEpochOleDay, t.year, t.month, t.day);
    if (t.year < 0 || t.year > 9999)
        return std::nullopt;
    t.hour = static_cast<int>(ms / 3600000);
    t.minute = static_cast<int>(ms / 60000 % 60);
    t.second = static_cast<int>(ms / 1000 % 60);
    t.millisecond = static_cast<int>(ms % 1000);
    return t;
}

std::optional<std::string> UtcText::iso8601(const OleDateTime& dateTime) {
    if (dateTime.status != OleDateTime::Valid)
        return std::nullopt;
    const std::optional<CalendarTime> t = split(dateTime.value);
    if (!t || t->year == 1899)
        return std::nullopt;
    return CFormat::format("%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", t->year, t->month, t->day,
                           t->hour, t->minute, t->second, t->millisecond);
}

} // namespace korv::nmea
