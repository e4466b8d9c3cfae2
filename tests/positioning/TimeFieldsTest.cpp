/*
 * Checks how the time and date fields of a sentence are merged into the fix time of a GPSInfo
 * record. A time field replaces the time of day and keeps the date, a date field does the reverse,
 * and both must keep the OLE date value and the Unix seconds in fixTime in step. A refused field
 * must leave both untouched. The tests build a small sentence around each field, apply it, and
 * turn the stored value back into calendar parts to compare.
 */
#include "positioning/TimeFields.h"

#include "positioning/FieldCursor.h"
#include "positioning/OleCalendar.h"
#include "positioning/SentenceFrame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sentrel {
namespace {

enum class Field { Time, Date };

bool apply(Field which, const std::string& field, GPSInfo& record) {
    // The field stands second, between a dummy name and a further field, so the cursor must stop
    // at the comma and not read on into the A.
    const std::string text = "X," + field + ",A\r\n";
    const SentenceFrame frame(text.data(), text.data() + text.size());
    FieldCursor cursor(frame);
    // ASSERT_TRUE cannot be used here, as it returns without a value.
    EXPECT_TRUE(cursor.move(1));
    return which == Field::Time ? TimeFields::applyTime(cursor, record)
                                : TimeFields::applyDate(cursor, record);
}

CalendarTime calendarOf(const GPSInfo& record) {
    CalendarTime time;
    EXPECT_TRUE(OleCalendar::toCalendar(record.fixDateTime.value, time));
    return time;
}

class TimeFieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(OleCalendar::toValue({2005, 3, 15, 10, 20, 30, 250}, record.fixDateTime.value));
        // This count deliberately does not match the date above, so finding 12345 later proves
        // that fixTime was not written.
        record.fixTime = 12345;
    }
    GPSInfo record;
};

TEST_F(TimeFieldsTest, TimeReplacesHourMinuteAndSecondOnly) {
    ASSERT_TRUE(apply(Field::Time, "235959.87", record));
    const CalendarTime t = calendarOf(record);
    EXPECT_EQ(t.year, 2005);
    EXPECT_EQ(t.month, 3);
    EXPECT_EQ(t.day, 15);
    EXPECT_EQ(t.hour, 23);
    EXPECT_EQ(t.minute, 59);
    EXPECT_EQ(t.second, 59);
    EXPECT_EQ(t.millisecond, 250) << "milliseconds stay, fractions of the field are ignored";
    // This is 2005-03-15 23:59:59 UTC: 12857 days of 86400 seconds plus 86399.
    EXPECT_EQ(record.fixTime, 1110931199);
    EXPECT_EQ(record.fixDateTime.status, OleDateTime::Valid);
}

TEST_F(TimeFieldsTest, RefusedOrEmptyTimesChangeNothing) {
    const double before = record.fixDateTime.value;
    // An empty field counts as success but changes nothing, unlike the refused ones below.
    EXPECT_TRUE(apply(Field::Time, "", record));
    for (const std::string field : {"240000", "126000", "120060", "-10000", "12-100", "1200-1"}) {
        EXPECT_FALSE(apply(Field::Time, field, record)) << field;
    }
    EXPECT_EQ(record.fixDateTime.value, before);
    EXPECT_EQ(record.fixTime, 12345);
}

TEST_F(TimeFieldsTest, OddTimesReadPartByPart) {
    struct Case {
        std::string field;
        int hour;
        int minute;
        int second;
    };
    // Each pair of characters is read as a number of its own, up to the first character that does
    // not fit: "a0" gives 0 and "+1" gives 1. Missing seconds count as 0.
    const std::vector<Case> cases = {
        {"1200", 12, 0, 0}, {"12a000", 12, 0, 0}, {"+10000", 1, 0, 0}, {"000000", 0, 0, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(apply(Field::Time, c.field, record)) << c.field;
        const CalendarTime t = calendarOf(record);
        EXPECT_EQ(t.hour, c.hour) << c.field;
        EXPECT_EQ(t.minute, c.minute) << c.field;
        EXPECT_EQ(t.second, c.second) << c.field;
    }
}

TEST_F(TimeFieldsTest, ATimeOnAnUnusableDateStartsFromTheFirstDay) {
    record.fixDateTime.status = OleDateTime::Invalid;
    ASSERT_TRUE(apply(Field::Time, "060000", record));
    // Day 0 of OLE dates is 1899-12-30, and 6 of 24 hours are 0.25. The old milliseconds are
    // dropped too, or the value would not be exact.
    EXPECT_EQ(record.fixDateTime.value, 0.25);
    EXPECT_EQ(record.fixDateTime.status, OleDateTime::Valid);
    // The status is Valid again by now, so here it is the value itself, far out of range, that
    // makes the date unusable.
    record.fixDateTime.value = 1e300;
    ASSERT_TRUE(apply(Field::Time, "120000", record));
    EXPECT_EQ(record.fixDateTime.value, 0.5);
}

TEST_F(TimeFieldsTest, DateUsesTheTwoDigitYearWindow) {
    struct Case {
        std::string field;
        int year;
        int month;
        int day;
    };
    // Years 70 to 99 fall in the 1900s and 00 to 38 in the 2000s. The "-1" reads as a number below
    // the window's split and gives 2000 - 1 = 1999. Characters after the sixth are ignored.
    const std::vector<Case> cases = {
        {"311299", 1999, 12, 31}, {"010170", 1970, 1, 1},  {"010100", 2000, 1, 1},
        {"290200", 2000, 2, 29},  {"311238", 2038, 12, 31}, {"150305xyz", 2005, 3, 15},
        {"290204", 2004, 2, 29},  {"2208-1", 1999, 8, 22},  {"3a0105", 2005, 1, 3},
    };
    // The record is not reset between rows, so the time of day has to survive every change of
    // date.
    for (const Case& c : cases) {
        ASSERT_TRUE(apply(Field::Date, c.field, record)) << c.field;
        const CalendarTime t = calendarOf(record);
        EXPECT_EQ(t.year, c.year) << c.field;
        EXPECT_EQ(t.month, c.month) << c.field;
        EXPECT_EQ(t.day, c.day) << c.field;
        EXPECT_EQ(t.hour, 10) << "the time of day stays";
        EXPECT_EQ(t.millisecond, 250);
        // Seconds late in 2038 no longer fit a signed 32-bit number, so the expected value goes
        // through uint32_t to keep the same bits.
        EXPECT_EQ(record.fixTime, static_cast<int32_t>(static_cast<uint32_t>(
                                      OleCalendar::toUnixSeconds(t))));
    }
}

TEST_F(TimeFieldsTest, RefusedDatesLeaveARealDate) {
    const double before = record.fixDateTime.value;
    EXPECT_TRUE(apply(Field::Date, "", record));
    // 39 and 69 are the edges of the gap in the year window. Days are checked against the month
    // and leap year: 29 February is refused for 2001, though 2000 and 2004 accept it.
    for (const std::string field : {"010139", "010169", "000105", "320105", "011305", "010005",
                                    "310205", "290201", "310405", "3102", "-10105"}) {
        EXPECT_FALSE(apply(Field::Date, field, record)) << field;
    }
    EXPECT_EQ(record.fixDateTime.value, before);
    EXPECT_EQ(record.fixDateTime.status, OleDateTime::Valid);
    EXPECT_EQ(record.fixTime, 12345);
}

TEST_F(TimeFieldsTest, LateIn2038TheCountKeepsItsUnsignedBits) {
    ASSERT_TRUE(apply(Field::Date, "311238", record));
    ASSERT_TRUE(apply(Field::Time, "000000", record));
    // Midnight on 2038-12-31 is above 2147483647, so fixTime itself is negative here and must be
    // read as unsigned.
    EXPECT_EQ(static_cast<uint32_t>(record.fixTime), 2177366400u);
}

TEST_F(TimeFieldsTest, SecondsOfTheFixTime) {
    // The result is the second within the minute, 30 of 10:20:30, and -1 could not pass for it.
    int seconds = -1;
    ASSERT_TRUE(TimeFields::secondsOf(record.fixDateTime, seconds));
    EXPECT_EQ(seconds, 30);
    record.fixDateTime.status = OleDateTime::Invalid;
    EXPECT_FALSE(TimeFields::secondsOf(record.fixDateTime, seconds));
}

} // namespace
} // namespace sentrel
