// A recorder's rules in the settings file: their archive form and what reading takes.

#include "recording/RecordingRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using korv::RecordingRules;

// The expected bytes are put together value by value with the same writer, so the test pins the
// order and the width of each value. The turn threshold is not among them: it follows from the
// angle and has no place in the archive.
TEST(RecordingRulesTest, ArchiveFormIsAngleStepAnywaySwitch) {
    korv::ByteWriter out;
    RecordingRules::make(5.0, 30.0, 200.0, 1).write(out);
    korv::ByteWriter expected;
    expected.writeDouble(5.0);
    expected.writeDouble(30.0);
    expected.writeDouble(200.0);
    expected.writeInt32(1);
    EXPECT_EQ(out.bytes(), expected.bytes());
}

// For 120 degrees k is cos 60 = 0.5 and the threshold 0.25; for 0 degrees k is -1, and multiplying
// by |k| keeps the minus sign that a plain square would lose. An angle out of range is kept
// clamped, while its expected threshold comes from the angle as given: -10 is kept as 0 with about
// -0.970, not -1.
TEST(RecordingRulesTest, AngleSetsItsThresholdAndIsClamped) {
    struct Case {
        double angle;
        double kept;
        double threshold;
    };
    // k = cos((180 - angle) degrees), threshold k * |k|
    const Case cases[] = {
        {90.0, 90.0, 0.0},
        {0.0, 0.0, -1.0},
        {180.0, 180.0, 1.0},
        {120.0, 120.0, 0.25},
        {-10.0, 0.0, -std::pow(std::cos(190.0 * M_PI / 180.0), 2)},
        {200.0, 180.0, std::pow(std::cos(-20.0 * M_PI / 180.0), 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        RecordingRules rules;
        rules.setTurnAngle(c.angle);
        EXPECT_EQ(rules.turnAngle, c.kept);
        EXPECT_NEAR(rules.turnThreshold, c.threshold, 1e-12);
    }
}

// Each number is judged by itself: in the last row a NaN angle is refused while step 1 and
// distance 2 beside it are taken. The ends 0 and 180 are refused here, although setTurnAngle keeps
// both.
TEST(RecordingRulesTest, ReadingTakesOnlyAcceptableValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double angle, step, anyway;
        int32_t write;
        double angleAfter, stepAfter, anywayAfter;
    };
    // The rules read over start at angle 5, step 30, anyway 200, switch 0.
    const Case cases[] = {
        {45.0, 12.0, 80.0, 1, 45.0, 12.0, 80.0},
        {0.0, 0.0, 0.0, 1, 5.0, 30.0, 200.0},
        {180.0, -1.0, -5.0, 0, 5.0, 30.0, 200.0},
        {179.5, 0.001, 1e6, 7, 179.5, 0.001, 1e6},
        {-3.0, nan, nan, 0, 5.0, 30.0, 200.0},
        {nan, 1.0, 2.0, 0, 5.0, 1.0, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        korv::ByteWriter out;
        out.writeDouble(c.angle);
        out.writeDouble(c.step);
        out.writeDouble(c.anyway);
        out.writeInt32(c.write);
        RecordingRules rules = RecordingRules::make(5.0, 30.0, 200.0, 0);
        const double thresholdBefore = rules.turnThreshold;
        korv::ByteReader in(out.bytes());
        ASSERT_TRUE(rules.read(in));
        EXPECT_EQ(rules.turnAngle, c.angleAfter);
        EXPECT_EQ(rules.stepDistance, c.stepAfter);
        EXPECT_EQ(rules.anywayDistance, c.anywayAfter);
        EXPECT_EQ(rules.writeToFile, c.write); // the switch is always taken
        // A refused angle must leave the threshold alone too, since the two belong together.
        if (c.angleAfter == 5.0) {
            EXPECT_EQ(rules.turnThreshold, thresholdBefore);
        }
    }
}

// Tries each length from nothing to one byte short of a whole record. Some of these prefixes
// already hold a complete angle, so read must not change a field before the whole record has
// proved to be there.
TEST(RecordingRulesTest, ShortRecordChangesNothing) {
    korv::ByteWriter out;
    RecordingRules::make(45.0, 12.0, 80.0, 1).write(out);
    const RecordingRules before = RecordingRules::make(5.0, 30.0, 200.0, 0);
    for (std::size_t length = 0; length < out.bytes().size(); ++length) {
        SCOPED_TRACE(length);
        RecordingRules rules = before;
        korv::ByteReader in(std::span<const uint8_t>(out.bytes()).first(length));
        EXPECT_FALSE(rules.read(in));
        EXPECT_EQ(rules, before);
    }
}

} // namespace
