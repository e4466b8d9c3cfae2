/*
 * Turns courses, weekday numbers and fix modes into fixed display texts. A course is first reduced
 * to an index from 0 to 15, which then selects a row of the compass table, and the language
 * selects the column. Numbers outside a table give an empty string, so callers get a pointer to a
 * string literal that is never null and must not be freed.
 */
#include "dashboard/ValueTexts.h"

#include <cmath>

namespace korv {

namespace {

struct TwoLanguages {
    const char* english;
    const char* russian;
};

// The padding keeps the texts of one field about as wide as each other in the field's
// proportional font.
constexpr TwoLanguages kCompassPoints[16] = {
    {" N       ", " С      "}, {" NNE  ", " ССВ  "}, {" NE     ", " СВ     "},
    {" ENE  ", " ВСВ  "},     {" E      ", " В       "}, {" ESE  ", " ВЮВ   "},
    {" SE     ", " ЮВ     "}, {" SSE  ", " ЮЮВ  "}, {" S      ", " Ю       "},
    {" SSW  ", " ЮЮЗ   "},    {" SW     ", " ЮЗ     "}, {" WSW  ", " ЗЮЗ  "},
    {" W       ", " З       "}, {" WNW ", " ЗСЗ"},    {" NW     ", " СЗ     "},
    {" NNW  ", " ССЗ  "},
};

// Row order is the weekday number, starting with Sunday at 0.
constexpr TwoLanguages kWeekdays[7] = {
    {"Sunday", "воскресенье"},   {"Monday", "понедельник"}, {"Tuesday", "вторник"},
    {"Wednesday", "среда"},      {"Thursday", "четверг"},   {"Friday", "пятница"},
    {"Saturday", "суббота"},
};

const char* pick(const TwoLanguages& texts, Language language) {
    return language == Language::Russian ? texts.russian : texts.english;
}

} // namespace

int ValueTexts::compassPointIndex(double course) {
    // Cutting to whole degrees moves the border between points: 11.25 becomes 22 and is still
    // north, and NNE starts at 11.75, which becomes 23.
    const double whole = std::trunc(course + 11.25);
    // Infinity is caught here as well, since fmod would turn it into NaN, which cannot be cast to
    // int.
    if (!std::isfinite(whole))
        return 0;
    double degrees = std::fmod(whole, 360.0);
    // fmod keeps the sign of its first argument: a course of -90 gives -78, then 282, which is
    // index 12, west.
    if (degrees < 0.0)
        degrees += 360.0;
    // 0.0444... = 16 / 360: the whole degrees of the shifted course to the point's number.
    const int index = static_cast<int>(degrees * 0.044444444444444446);
    return index < 16 ? index : 15;
}

const char* ValueTexts::compassPoint(int index, Language language) {
    if (index < 0 || index >= 16)
        return "";
    return pick(kCompassPoints[index], language);
}

const char* ValueTexts::compassPointOf(double course, Language language) {
    return compassPoint(compassPointIndex(course), language);
}

const char* ValueTexts::weekdayName(int weekday, Language language) {
    if (weekday < 0 || weekday >= 7)
        return "";
    return pick(kWeekdays[weekday], language);
}

// The status words take no language and read the same in both.
const char* ValueTexts::statusText(int fixMode) {
    switch (fixMode) {
    case 1:
        return "Acquiring Sats";
    case 2:
        return "2D Navigation  ";
    case 3:
        return "3D Navigation  ";
    default:
        return "";
    }
}

const char* ValueTexts::shortStatusText(int fixMode) {
    switch (fixMode) {
    case 1:
        return "Acq";
    case 2:
        return "2D  ";
    case 3:
        return "3D  ";
    default:
        return "";
    }
}

} // namespace korv
