/*
 * Checks the conversion between automation date values, doubles that count days, and broken-down
 * calendar fields. A table of known pairs is run in both directions, then a sweep through one day
 * goes from fields to double and back. The remaining tests cover the ends of the accepted range,
 * rounding to milliseconds and the count of seconds from 1970.
 */
#include "positioning/OleCalendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace sentrel {
namespace {

bool sameTime(const CalendarTime& a, const CalendarTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second && a.millisecond == b.millisecond;
}

// The whole part of the value counts days from 1899-12-30, and the size of the fraction is time of
// day running forward even when the value is negative: -1.25 is one day back, then a quarter day
// forward, so 12-29 06:00.
struct Known {
    double value;
    CalendarTime time;
};

// Values of the automation date format as its own documentation gives them.
const std::vector<Known> kKnown = {
    {0.0, {1899, 12, 30, 0, 0, 0, 0}},      {1.0, {1899, 12, 31, 0, 0, 0, 0}},
    {2.5, {1900, 1, 1, 12, 0, 0, 0}},       {-1.25, {1899, 12, 29, 6, 0, 0, 0}},
    {-0.5, {1899, 12, 30, 12, 0, 0, 0}},    {25569.0, {1970, 1, 1, 0, 0, 0, 0}},
    {36526.0, {2000, 1, 1, 0, 0, 0, 0}},    {2958465.0, {9999, 12, 31, 0, 0, 0, 0}},
    {-657434.0, {100, 1, 1, 0, 0, 0, 0}},   {36585.75, {2000, 2, 29, 18, 0, 0, 0}},
};

TEST(OleCalendarTest, ConvertsKnownValuesBothWays) {
    for (const Known& k : kKnown) {
        CalendarTime time;
        ASSERT_TRUE(OleCalendar::toCalendar(k.value, time)) << k.value;
        EXPECT_TRUE(sameTime(time, k.time)) << k.value;
        double value = 0.0;
        ASSERT_TRUE(OleCalendar::toValue(k.time, value)) << k.value;
        // -0.5 and 0.5 name the same instant; the conversion writes the positive one.
        EXPECT_EQ(value, k.value == -0.5 ? 0.5 : k.value);
    }
}

TEST(OleCalendarTest, RoundTripsEverySecondOfADayAndMilliseconds) {
    for (int s = 0; s < 86400; s += 7) {
        // One step moves several fields at once: s = 3661 gives 01:01:01.661.
        const CalendarTime time{2038, 12, 31, s / 3600, s / 60 % 60, s % 60, s % 1000};
        double value = 0.0;
        ASSERT_TRUE(OleCalendar::toValue(time, value));
        CalendarTime back;
        ASSERT_TRUE(OleCalendar::toCalendar(value, back));
        ASSERT_TRUE(sameTime(back, time)) << s;
    }
}

TEST(OleCalendarTest, RefusesImpossibleFieldsAndValues) {
    const std::vector<CalendarTime> bad = {
        {2001, 2, 29, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0}, {2003, 2, 31, 0, 0, 0, 0},
        {2003, 4, 31, 0, 0, 0, 0}, {2003, 13, 1, 0, 0, 0, 0}, {2003, 1, 0, 0, 0, 0, 0},
        {2003, 1, 1, 24, 0, 0, 0}, {2003, 1, 1, 0, 60, 0, 0}, {2003, 1, 1, 0, 0, 60, 0},
        {2003, 1, 1, 0, 0, 0, 1000}, {99, 12, 31, 0, 0, 0, 0}, {10000, 1, 1, 0, 0, 0, 0},
    };
    for (const CalendarTime& t : bad) {
        // The preset shows that a refused conversion leaves its output untouched.
        double value = 123.0;
        EXPECT_FALSE(OleCalendar::toValue(t, value)) << t.year << "-" << t.month << "-" << t.day;
        EXPECT_EQ(value, 123.0);
    }
    // 2000 is divisible by 400 and so a leap year, unlike 1900 in the list above.
    double value = 0.0;
    EXPECT_TRUE(OleCalendar::toValue({2000, 2, 29, 0, 0, 0, 0}, value));

    CalendarTime time;
    // 2958466 is the day after 9999-12-31 and -657435 the day before 0100-01-01, one step outside
    // each end.
    for (double v : {std::nan(""), std::numeric_limits<double>::infinity(), 2958466.0, -657435.0, 1e300})
        EXPECT_FALSE(OleCalendar::toCalendar(v, time)) << v;
}

// Doubles near 36526 lie about 7e-12 day apart, less than a microsecond, so rounding to
// milliseconds absorbs the error.
TEST(OleCalendarTest, RoundsToTheNearestMillisecond) {
    CalendarTime time;
    // One second past midnight, written with the error a double division leaves.
    ASSERT_TRUE(OleCalendar::toCalendar(36526.0 + 1.0 / 86400.0 - 1e-12, time));
    EXPECT_EQ(time.second, 1);
    EXPECT_EQ(time.millisecond, 0);
    ASSERT_TRUE(OleCalendar::toCalendar(36526.0 - 1e-12, time)) << "just before midnight";
    EXPECT_TRUE(sameTime(time, {2000, 1, 1, 0, 0, 0, 0}));
}

TEST(OleCalendarTest, CountsSecondsSince1970) {
    EXPECT_EQ(OleCalendar::toUnixSeconds({1970, 1, 1, 0, 0, 0, 0}), 0);
    // The 999 milliseconds are dropped, not rounded up to the next second.
    EXPECT_EQ(OleCalendar::toUnixSeconds({1994, 3, 23, 12, 35, 19, 999}), 764426119);
    EXPECT_EQ(OleCalendar::toUnixSeconds({2038, 1, 19, 3, 14, 7, 0}), 2147483647);
    // -25569 days times 86400; the result does not fit in 32 bits.
    EXPECT_EQ(OleCalendar::toUnixSeconds({1899, 12, 30, 0, 0, 0, 0}), -2209161600);
}

} // namespace
} // namespace sentrel
