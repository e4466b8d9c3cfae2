/*
 * Converts between a count of seconds and calendar fields, and from those to text. Parsing checks
 * the shape, then the digits, then the ranges before it computes the count. The writers all go
 * through calendar(), which splits the count into days and seconds of the day and leaves the date
 * to CivilDays.
 */
#include "tools/sim/UtcInstant.h"

#include "geo/CivilDays.h"

#include <cstdio>

namespace korv::sim {

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Accepts digits only, so a sign or a blank fails. On failure value may hold part of the number.
bool readDigits(std::string_view text, size_t at, size_t count, int& value) {
    if (at + count > text.size())
        return false;
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// Holds for 0 to 99 only; a larger value would push a character that is not a digit.
void appendTwoDigits(std::string& out, int value) {
    out.push_back(static_cast<char>('0' + value / 10));
    out.push_back(static_cast<char>('0' + value % 10));
}

void civilFromDays(int64_t days, int& year, int& month, int& day) {
    int64_t y = 0;
    CivilDays::toCivil(days, y, month, day);
    year = static_cast<int>(y);
}

} // namespace

int64_t UtcInstant::daysFromCivil(int year, int month, int day) {
    return CivilDays::fromCivil(year, month, day);
}

bool UtcInstant::isValidDate(int year, int month, int day) {
    return CivilDays::isValidDate(year, month, day);
}

std::optional<UtcInstant> UtcInstant::parseIso(std::string_view text) {
    if (!text.empty() && text.back() == 'Z')
        text.remove_suffix(1);
    // The length is tested first, which keeps the fixed indexes that follow in range.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    CalendarTime c;
    if (!readDigits(text, 0, 4, c.year) || !readDigits(text, 5, 2, c.month) ||
        !readDigits(text, 8, 2, c.day) || !readDigits(text, 11, 2, c.hour) ||
        !readDigits(text, 14, 2, c.minute) || !readDigits(text, 17, 2, c.second))
        return std::nullopt;
    // Second 60 is refused, as the count has no leap seconds.
    if (c.year < kFirstYear || c.year > kLastYear || !isValidDate(c.year, c.month, c.day) ||
        c.hour > 23 || c.minute > 59 || c.second > 59)
        return std::nullopt;
    const int64_t days = daysFromCivil(c.year, c.month, c.day);
    return UtcInstant(days * kSecondsPerDay + c.hour * 3600 + c.minute * 60 + c.second);
}

CalendarTime UtcInstant::calendar() const {
    CalendarTime c;
    int64_t days = seconds_ / kSecondsPerDay;
    int64_t rest = seconds_ % kSecondsPerDay;
    // Division rounds towards zero, so times before 1970 need a correction: -1 gives day 0 and
    // rest -1, which becomes day -1 and 86399, or 23:59:59.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    civilFromDays(days, c.year, c.month, c.day);
    c.hour = static_cast<int>(rest / 3600);
    c.minute = static_cast<int>(rest / 60 % 60);
    c.second = static_cast<int>(rest % 60);
    return c;
}

std::string UtcInstant::iso() const {
    const CalendarTime c = calendar();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", c.year, c.month, c.day,
                  c.hour, c.minute, c.second);
    return text;
}

void UtcInstant::appendNmeaTime(std::string& out) const {
    const CalendarTime c = calendar();
    appendTwoDigits(out, c.hour);
    appendTwoDigits(out, c.minute);
    appendTwoDigits(out, c.second);
    out += ".00";
}

void UtcInstant::appendNmeaDate(std::string& out) const {
    const CalendarTime c = calendar();
    appendTwoDigits(out, c.day);
    appendTwoDigits(out, c.month);
    // 2026 gives 26 and 1970 gives 70.
    appendTwoDigits(out, c.year % 100);
}

} // namespace korv::sim
