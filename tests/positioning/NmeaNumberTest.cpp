/*
 * Checks the two readers of numbers in NMEA fields, integer and decimal, on texts given as a begin
 * and an end pointer. Reading stops at the first character that does not belong to the number, a
 * text without digits gives 0, and values out of range end at the nearest limit. Decimals are also
 * compared with std::from_chars, to show that they are rounded correctly and do not depend on the
 * locale.
 */
#include "positioning/NmeaNumber.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <clocale>
#include <cstring>
#include <string>
#include <vector>

namespace sentrel {
namespace {

int32_t integerOf(const std::string& text) {
    return NmeaNumber::integer(text.data(), text.data() + text.size());
}

double decimalOf(const std::string& text) {
    return NmeaNumber::decimal(text.data(), text.data() + text.size());
}

// from_chars gives the nearest double and ignores the locale, which makes it a fit yardstick. It
// too stops at the first character it cannot use.
double reference(const std::string& text) {
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

TEST(NmeaNumberTest, IntegersStopAtTheFirstOtherCharacter) {
    // One past the largest value stays at 2147483647. The smallest is written as -2147483647 - 1
    // because 2147483648 does not fit an int literal.
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"46*75", 46},       {"08,", 8},          {"", 0},
        {",12", 0},          {"-12", -12},        {"+12", 12},
        {"12.7", 12},        {"abc", 0},          {"-", 0},
        {" 5", 0},           {"2147483647", 2147483647},
        {"2147483648", 2147483647},               {"-2147483648", -2147483647 - 1},
        {"-99999999999999999999", -2147483647 - 1},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(integerOf(text), expected) << '"' << text << '"';
}

TEST(NmeaNumberTest, IntegersReadOnlyTheirRange) {
    // Digits go on behind the given end, so a reader that ran past it would return 12345 and not
    // 12.
    const char text[] = "12345";
    EXPECT_EQ(NmeaNumber::integer(text, text + 2), 12);
    EXPECT_EQ(NmeaNumber::integer(text, text), 0);
}

TEST(NmeaNumberTest, DecimalsReadFixedPointNotationOnly) {
    const std::vector<std::pair<std::string, double>> cases = {
        {"2.1*39", 2.1},    {"545.4,M", 545.4}, {"", 0.0},        {",1", 0.0},
        {"-0.5", -0.5},     {"+3.25", 3.25},    {".5", 0.5},      {"7.", 7.0},
        {"1.2.3", 1.2},     {"1e5", 1.0},       {"inf", 0.0},     {"nan", 0.0},
        {"0x1A", 0.0},      {"-", 0.0},         {"00012.500", 12.5},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(decimalOf(text), expected) << '"' << text << '"';
}

// Every result must be the double nearest to the decimal, as a correct reader gives it.
TEST(NmeaNumberTest, DecimalsAreCorrectlyRounded) {
    // 9007199254740993 is 2^53 + 1, halfway between two doubles, and the last case has 309 digits
    // at the very top of the double range.
    const std::vector<std::string> cases = {
        "4807.038",           "0.0166666666667",        "16.45",
        "37.0200",            "0.1",                    "123456789012345.6",
        "9007199254740993",   "0.000000000000000000000000001234",
        "12345678901234567890123.5", "179.99999999999999",  "3.14159265358979323846264338",
        "1797693134862315708145274237317043567981" + std::string(269, '0'),
    };
    for (const std::string& text : cases)
        EXPECT_EQ(decimalOf(text), reference(text)) << text;
}

TEST(NmeaNumberTest, HugeAndTinyDecimalsStayFinite) {
    // 400 nines exceed the range and end at DBL_MAX, not at infinity; a value too small for a
    // double becomes 0.
    EXPECT_EQ(decimalOf(std::string(400, '9')), DBL_MAX);
    EXPECT_EQ(decimalOf("-" + std::string(400, '9')), -DBL_MAX);
    EXPECT_EQ(decimalOf("0." + std::string(400, '0') + "1"), 0.0);
}

TEST(NmeaNumberTest, DecimalsIgnoreTheLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string it returned.
    const std::string saved = previous ? previous : "C";
    // Any installed locale with a decimal comma will do; without one the test still runs.
    for (const char* name : {"ru_RU.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr)
            break;
    }
    EXPECT_EQ(decimalOf("2.5"), 2.5);
    // Under a locale with a decimal comma a locale-bound reader would give 2.5 here.
    EXPECT_EQ(decimalOf("2,5"), 2.0);
    // The locale is shared by the whole process, so later tests need the old one back.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

} // namespace
} // namespace sentrel
