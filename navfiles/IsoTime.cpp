/*
 * Turns ISO 8601 date-time text into UTC seconds and back with plain integer arithmetic. Parsing
 * trims the text, reads the date and time at fixed positions, steps over a fraction, gives the
 * rest to the zone reader and checks the ranges last; a failure at any step yields no value. Both
 * directions take the day count from CivilDays, so no system time zone takes part.
 */
#include "navfiles/IsoTime.h"

#include "geo/CivilDays.h"

#include <cstdio>

namespace korv {

namespace {

// Takes exactly count decimal digits, with no sign or space among them. The length test comes
// first, so a caller may ask beyond the end and simply get false. After a false result value may
// hold part of a number.
bool digits(std::string_view t, std::size_t at, std::size_t count, int& value) {
    if (at + count > t.size())
        return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (t[i] < '0' || t[i] > '9')
            return false;
        value = value * 10 + (t[i] - '0');
    }
    return true;
}

std::string_view trimmed(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.front() == '\n' ||
                          t.front() == '\r'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\n' ||
                          t.back() == '\r'))
        t.remove_suffix(1);
    return t;
}

// The zone designator at the end: seconds east of UTC; false when it is malformed.
bool zoneOffset(std::string_view z, int64_t& offset) {
    offset = 0;
    if (z.empty() || z == "Z" || z == "z")
        return true;
    if (z[0] != '+' && z[0] != '-')
        return false;
    int hours = 0;
    int minutes = 0;
    if (!digits(z, 1, 2, hours))
        return false;
    if (z.size() == 6 && z[3] == ':') {
        if (!digits(z, 4, 2, minutes))
            return false;
    } else if (z.size() == 5) {
        if (!digits(z, 3, 2, minutes))
            return false;
    } else if (z.size() != 3) {
        return false;
    }
    if (hours > 23 || minutes > 59)
        return false;
    // The sign covers hours and minutes together: "-05:30" gives -(5 * 60 + 30) * 60 = -19800.
    offset = (int64_t(hours) * 60 + minutes) * 60 * (z[0] == '-' ? -1 : 1);
    return true;
}

} // namespace

std::optional<int64_t> IsoTime::parse(std::string_view text) {
    const std::string_view t = trimmed(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The length test must stay first: it keeps the fixed indexes up to 18 inside the text.
    if (t.size() < 19 || !digits(t, 0, 4, year) || t[4] != '-' || !digits(t, 5, 2, month) ||
        t[7] != '-' || !digits(t, 8, 2, day) || (t[10] != 'T' && t[10] != 't') ||
        !digits(t, 11, 2, hour) || t[13] != ':' || !digits(t, 14, 2, minute) || t[16] != ':' ||
        !digits(t, 17, 2, second))
        return std::nullopt;
    std::size_t at = 19;
    if (at < t.size() && (t[at] == '.' || t[at] == ',')) {
        ++at;
        const std::size_t first = at;
        while (at < t.size() && t[at] >= '0' && t[at] <= '9')
            ++at;
        // A point or comma with no digit after it is refused.
        if (at == first)
            return std::nullopt;
    }
    int64_t offset = 0;
    if (!zoneOffset(t.substr(at), offset))
        return std::nullopt;
    // Second 60 is let through for leap seconds; it simply adds up, so 23:59:60 becomes the next
    // day's 00:00:00.
    if (!CivilDays::isValidDate(year, month, day) || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    const int64_t days = CivilDays::fromCivil(year, month, day);
    return days * 86400 + hour * 3600 + minute * 60 + second - offset;
}

std::string IsoTime::format(int64_t utc) {
    // Rounding down keeps inDay within 0 to 86399 before 1970 too: -1 gives day -1 and second
    // 86399, which is 1969-12-31T23:59:59Z.
    const int64_t days = CivilDays::floorDiv(utc, 86400);
    const int64_t inDay = utc - days * 86400;
    int64_t year = 0;
    int month = 1;
    int day = 1;
    CivilDays::toCivil(days, year, month, day);
    char text[48];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02dZ",
                  static_cast<long long>(year), month, day, static_cast<int>(inDay / 3600),
                  static_cast<int>(inDay / 60 % 60), static_cast<int>(inDay % 60));
    return text;
}

} // namespace korv
