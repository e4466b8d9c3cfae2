#pragma once

#include <cstdint>

namespace korv {

// Days since 1970-01-01 of proleptic Gregorian dates and back (H. Hinnant's algorithms,
// exact for every date), for the calendar conversions of the parser, the files and the tools.
class CivilDays {
public:
    // Month 1..12; a day past the month's end simply counts on into the next.
    static int64_t fromCivil(int64_t year, int month, int day);
    static void toCivil(int64_t days, int64_t& year, int& month, int& day);
    static bool isValidDate(int64_t year, int month, int day);
    static int64_t floorDiv(int64_t a, int64_t b);
};

} // namespace korv
