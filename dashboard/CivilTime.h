#pragma once

#include <cstdint>
#include <optional>

struct OleDateTime;

namespace korv {

// A calendar date and time of day, in whatever zone the one who made it meant.
struct CivilTime {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 4; // 0 Sunday .. 6 Saturday

    bool operator==(const CivilTime&) const = default;

    // The UTC calendar time of seconds since 1970-01-01 00:00:00 UTC.
    static CivilTime fromUnixSeconds(int64_t seconds);
    // Seconds since 1970-01-01 00:00:00 of the fields read as UTC; the weekday is not read.
    int64_t toUnixSeconds() const;
    // An OLE automation date (days since 1899-12-30, time of day as the fraction, counted
    // forward from midnight also for negative values); none outside the years 100..9999 or
    // for a value that is not a number.
    static std::optional<CivilTime> fromOleDate(double value);
    static std::optional<CivilTime> fromOleDate(const OleDateTime& value);
};

} // namespace korv
