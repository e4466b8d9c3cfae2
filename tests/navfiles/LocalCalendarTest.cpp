// The time-zone seam: local calendar times of the files against instants, in a zone without
// daylight saving and across New York's change to summer time.

#include "navfiles/LocalCalendar.h"

#include <QDateTime>

#include <cstdlib>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

namespace {

using korv::CalendarTime;
using korv::LocalCalendar;

// Takes an IANA zone name; QTimeZone makes an invalid zone of a name it does not know.
LocalCalendar zone(const char* id) {
    return LocalCalendar(QTimeZone(QByteArray(id)));
}

TEST(LocalCalendarTest, MoscowIsThreeHoursAhead) {
    const LocalCalendar moscow = zone("Europe/Moscow");
    const CalendarTime t = moscow.toLocal(1714563005); // 2024-05-01 11:30:05 UTC
    EXPECT_EQ(t.year, 2024);
    EXPECT_EQ(t.month, 5);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.hour, 14);
    EXPECT_EQ(t.minute, 30);
    EXPECT_EQ(t.second, 5);
    EXPECT_EQ(moscow.toUtc(t), 1714563005);
}

TEST(LocalCalendarTest, NewYorkAcrossTheChangeToSummerTime) {
    // 2024-03-10: at 07:00 UTC the clocks go from 02:00 EST to 03:00 EDT.
    const LocalCalendar ny = zone("America/New_York");
    struct Case {
        int64_t utc;
        int hour, minute;
    };
    // The first two instants are one hour apart but read 01:30 and 03:30. The clock skips 02:30
    // that day, so each local time listed has exactly one instant to return to.
    const Case cases[] = {
        {1710052200, 1, 30}, // 06:30 UTC, winter time (-5)
        {1710055800, 3, 30}, // 07:30 UTC, summer time (-4)
        {1710046800, 0, 0},  // 05:00 UTC
        {1710061200, 5, 0},  // 09:00 UTC
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utc);
        const CalendarTime t = ny.toLocal(c.utc);
        EXPECT_EQ(t.day, 10);
        EXPECT_EQ(t.hour, c.hour);
        EXPECT_EQ(t.minute, c.minute);
        EXPECT_EQ(ny.toUtc(t), c.utc);
    }
}

TEST(LocalCalendarTest, AgreesWithQtEveryHourOfAYear) {
    // Warm stretches and cold look-ups must give the same answers as the zone itself.
    const QTimeZone qtZone(QByteArray("America/New_York"));
    const LocalCalendar ny(qtZone);
    const int64_t start = 1704067200; // 2024-01-01 00:00 UTC
    // 2024 is a leap year, hence 366 days. The extra 17 seconds shift each sample within the hour,
    // so the minutes and seconds vary too.
    for (int64_t utc = start; utc < start + 366 * 86400; utc += 3600 + 17) {
        const QDateTime expected = QDateTime::fromSecsSinceEpoch(utc, qtZone);
        const CalendarTime t = ny.toLocal(utc);
        ASSERT_EQ(t.hour, expected.time().hour()) << utc;
        ASSERT_EQ(t.day, expected.date().day()) << utc;
        // When the clocks go back in autumn, one local hour happens twice and its fields cannot
        // tell which instant was meant. The expected value is therefore Qt's own answer for the
        // same fields, not utc.
        const QDateTime back(expected.date(), expected.time(), qtZone);
        ASSERT_EQ(ny.toUtc(t), back.toSecsSinceEpoch()) << utc;
    }
}

TEST(LocalCalendarTest, FieldsBeyondTheirRangesAddUp) {
    const LocalCalendar utc(QTimeZone::utc());
    // February 2024 has 29 days, so day 31 runs two days over, to 2 March. Below, 10:60:60 is
    // 11:00 plus 60 seconds, 11:01:00.
    EXPECT_EQ(utc.toUtc({2024, 2, 31, 0, 0, 0}), utc.toUtc({2024, 3, 2, 0, 0, 0}));
    EXPECT_EQ(utc.toUtc({2024, 5, 31, 24, 0, 0}), utc.toUtc({2024, 6, 1, 0, 0, 0}));
    EXPECT_EQ(utc.toUtc({2024, 5, 1, 10, 60, 60}), utc.toUtc({2024, 5, 1, 11, 1, 0}));
    EXPECT_EQ(utc.toUtc({1970, 1, 1, 0, 0, 0}), 0);
    // One second before the epoch must fall into the previous day; division that rounds towards
    // zero would keep it in 1970.
    const CalendarTime before = utc.toLocal(-1);
    EXPECT_EQ(before.year, 1969);
    EXPECT_EQ(before.hour, 23);
    EXPECT_EQ(before.second, 59);
}

} // namespace

namespace {

TEST(LocalCalendarTest, TheSystemZoneFollowsTz) {
    const char* before = std::getenv("TZ");
    // Copied because setenv() may invalidate the pointer that getenv() returned.
    const std::string saved = before ? before : "";
    setenv("TZ", "Europe/Moscow", 1);
    // The C library takes up a changed TZ when tzset() runs.
    tzset();
    const int moscowHour = LocalCalendar::system().toLocal(1714563005).hour;
    setenv("TZ", "America/New_York", 1);
    tzset();
    const int newYorkHour = LocalCalendar::system().toLocal(1714563005).hour;
    // An unset TZ is removed again, since an empty value would not mean the same as none.
    if (before)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    // Checked once TZ is restored. The instant is 11:30:05 UTC, and New York is four hours behind
    // in May.
    EXPECT_EQ(moscowHour, 14);
    EXPECT_EQ(newYorkHour, 7);
}

} // namespace
