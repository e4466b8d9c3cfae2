/*
 * Converts dates to day numbers and back by splitting time into 400-year eras of 146097 days and
 * counting years from March, which puts the leap day last.
 */
#include "geo/CivilDays.h"

namespace korv {

int64_t CivilDays::floorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    // Division truncates toward zero, so -1 / 400 gives 0 and is lowered to -1 here; the callers
    // then get a non-negative remainder for dates before era 0 too.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int64_t CivilDays::fromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = floorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, and 584388 + 135080
    // - 719468 gives 0.
    return era * 146097 + doe - 719468;
}

void CivilDays::toCivil(int64_t z, int64_t& year, int& month, int& day) {
    z += 719468;
    const int64_t era = floorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = yoe + era * 400 + (month <= 2);
}

bool CivilDays::isValidDate(int64_t year, int month, int day) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1)
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

} // namespace korv
