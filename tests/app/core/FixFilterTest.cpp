// The fix filter: which fixes move the shown position and course, and what is held.

#include "app/core/FixFilter.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

namespace {

using korv::FixFilter;

// The library's own record: the program filters that one in place.
GPSInfo& fixAt(double latitude, double longitude, double course) {
    // Each call overwrites the library's single record and returns a reference to it, so two
    // results of fixAt in one test are the same object. The values filled in make a good fix, and
    // a test then spoils the one it is about.
    GPSInfo* record = nullptr;
    NMEA_GetGPSInfo(&record);
    record->position.latitude.value = latitude;
    record->position.longitude.value = longitude;
    // The coordinates are assigned directly, so the valid bit has to be set by hand. The
    // assignment also wipes other flags left by the test before.
    record->position.flags = 1u << korv::GeoPoint::kValidBit;
    record->course = course;
    record->speedKnots = 10.0;
    record->status = 'A';
    record->hdop = 1.0;
    return *record;
}

struct Shown {
    double latitude;
    double longitude;
    double course;
    bool valid;
};

// Copies the values out, because the record itself is shared and changes with the next fixAt.
Shown shown(const GPSInfo& record) {
    return {record.position.latitude.value, record.position.longitude.value, record.course,
            record.position.isValid()};
}

struct FixCase {
    const char* what;
    double speedKnots;
    char status;
    bool valid;
    double hdop;
    bool good;
    // Last and with a default, so that the rows which aren't about the course can leave it out.
    double course = 90.0;
};

class FixFilterCaseTest : public ::testing::TestWithParam<FixCase> {};

TEST_P(FixFilterCaseTest, HoldsTheLastGoodPositionAndCourseUnlessTheFixIsGood) {
    const FixCase c = GetParam();
    FixFilter filter;
    // This good fix is what the filter remembers, and so what a rejected fix must show.
    filter.apply(fixAt(0.9, 0.6, 45.0));

    // Overwrites the same record. The earlier position now survives only inside the filter, so a
    // hold can't pass by finding old values in place.
    GPSInfo& next = fixAt(0.91, 0.61, 90.0);
    next.speedKnots = c.speedKnots;
    next.status = c.status;
    next.hdop = c.hdop;
    next.course = c.course;
    if (!c.valid)
        next.position.flags = 0;
    // Must be asked before apply, which changes the record in place: after a hold, the course
    // would be the remembered 45 and not the one under test.
    EXPECT_EQ(FixFilter::isGood(next), c.good);
    filter.apply(next);

    // A held fix is expected to be valid even in the row that clears the flags, because the filter
    // puts back the position's validity together with its coordinates.
    const Shown expected =
        c.good ? Shown{0.91, 0.61, c.course, c.valid} : Shown{0.9, 0.6, 45.0, true};
    const Shown got = shown(next);
    EXPECT_EQ(got.latitude, expected.latitude);
    EXPECT_EQ(got.longitude, expected.longitude);
    EXPECT_EQ(got.course, expected.course);
    EXPECT_EQ(got.valid, expected.valid);
    // NaN compares unequal to itself, so that row needs its own check that the speed is left as it
    // came.
    if (std::isnan(c.speedKnots))
        EXPECT_TRUE(std::isnan(next.speedKnots));
    else
        EXPECT_EQ(next.speedKnots, c.speedKnots) << "only position and course are held";
}

// The limits are tried from both sides. 0.1 km/h is 0.1 / 1.852 = 0.05400 knots, so 0.0539 is held
// and 0.054 passes. An hdop of 25.0, a speed of 1000.0 and a course of 360.0 still pass. A blank
// status passes too, while 'V' does not.
INSTANTIATE_TEST_SUITE_P(
    Fixes, FixFilterCaseTest,
    ::testing::Values(FixCase{"moving", 10.0, 'A', true, 1.0, true},
                      FixCase{"standing", 0.0, 'A', true, 1.0, false},
                      FixCase{"just under 0.1 km/h", 0.0539, 'A', true, 1.0, false},
                      FixCase{"exactly 0.1 km/h", 0.054, 'A', true, 1.0, true},
                      FixCase{"warning", 10.0, 'V', true, 1.0, false},
                      FixCase{"no status yet", 10.0, ' ', true, 1.0, true},
                      FixCase{"no position", 10.0, 'A', false, 1.0, false},
                      FixCase{"hdop at the limit", 10.0, 'A', true, 25.0, true},
                      FixCase{"hdop over the limit", 10.0, 'A', true, 25.5, false},
                      FixCase{"backwards", -20.0, 'A', true, 1.0, false},
                      FixCase{"a twenty digit speed", 12345678901234567890.0, 'A', true, 1.0,
                              false},
                      FixCase{"speed not a number", std::nan(""), 'A', true, 1.0, false},
                      FixCase{"speed at the ceiling", 1000.0, 'A', true, 1.0, true},
                      FixCase{"speed over the ceiling", 1000.1, 'A', true, 1.0, false},
                      FixCase{"course due north", 10.0, 'A', true, 1.0, true, 0.0},
                      FixCase{"course a full turn", 10.0, 'A', true, 1.0, true, 360.0},
                      FixCase{"course past a full turn", 10.0, 'A', true, 1.0, false, 360.5},
                      FixCase{"course off the compass", 10.0, 'A', true, 1.0, false, 99999999.0},
                      FixCase{"course negative", 10.0, 'A', true, 1.0, false, -1.0}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique: "just under 0.1 km/h" becomes "just_under_0_1_km_h". Two descriptions that
        // differ only in punctuation would collide.
        std::string name = info.param.what;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    });

TEST(FixFilterTest, TheFirstRecordIsRememberedEvenWhenItIsNotGood) {
    FixFilter filter;
    GPSInfo& standing = fixAt(0.5, 0.5, 10.0);
    // Zero speed makes the very first record a bad fix. With nothing remembered there is nothing
    // to hold, so it is shown and remembered as it is, and the drift that follows is pinned to it.
    standing.speedKnots = 0.0;
    filter.apply(standing);

    GPSInfo& drifted = fixAt(0.50001, 0.50002, 200.0);
    drifted.speedKnots = 0.0;
    filter.apply(drifted);
    EXPECT_EQ(drifted.position.latitude.value, 0.5);
    EXPECT_EQ(drifted.position.longitude.value, 0.5);
    EXPECT_EQ(drifted.course, 10.0);
}

TEST(FixFilterTest, AGoodFixAfterAHoldMovesOnFromTheNewFix) {
    FixFilter filter;
    filter.apply(fixAt(0.1, 0.2, 1.0));
    GPSInfo& warned = fixAt(0.3, 0.4, 2.0);
    // The warned fix is shown at the first position (0.1, 0.2) and must not be remembered. The
    // next good one at (0.5, 0.6) replaces the memory, and that is where the standing fix is held.
    warned.status = 'V';
    filter.apply(warned);
    filter.apply(fixAt(0.5, 0.6, 3.0));
    GPSInfo& still = fixAt(0.7, 0.8, 4.0);
    still.speedKnots = 0.0;
    filter.apply(still);
    EXPECT_EQ(still.position.latitude.value, 0.5);
    EXPECT_EQ(still.position.longitude.value, 0.6);
    EXPECT_EQ(still.course, 3.0);
}

} // namespace

namespace {

// The home position that an attach puts in the record is not the receiver's: the filter
// neither remembers it nor lets it replace what it remembers, even when the speed, status and
// precision left from the previous source make it look like a moving fix.
TEST(FixFilterTest, TheHomePositionOfAnAttachIsNeverRemembered) {
    struct Case {
        const char* what;
        bool memoryBefore; // a position was remembered before the attach
        double speedKnots; // left in the record from the previous source
        bool heldAfterwards; // the record shows the remembered position, not the home position
    };
    const Case cases[] = {
        {"first attach, standing", false, 0.0, false},
        {"first attach, speed left over", false, 10.0, false},
        {"after a drive, standing", true, 0.0, true},
        {"after a drive, speed left over", true, 10.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new filter for each row, since a position remembered in one row would decide the
        // result of the next.
        FixFilter filter;
        if (c.memoryBefore) {
            EXPECT_TRUE(filter.apply(fixAt(0.9, 0.6, 45.0)));
        }

        GPSInfo& home = fixAt(0.97, 0.65, 30.0);
        home.speedKnots = c.speedKnots;
        // The second argument tells the filter that the position is not the receiver's. The result
        // says whether the record now shows a position of the receiver: the remembered 0.9 after a
        // drive, but on a first attach false, with the home latitude 0.97 left as it was.
        EXPECT_EQ(filter.apply(home, false), c.heldAfterwards);
        EXPECT_EQ(home.position.latitude.value, c.heldAfterwards ? 0.9 : 0.97);

        // The receiver's first position after the attach, standing: held at what was
        // remembered before, else remembered itself; never at the home position.
        GPSInfo& standing = fixAt(0.5, 0.5, 10.0);
        standing.speedKnots = 0.0;
        // True in every row, even standing: the position shown is either the one remembered before
        // the attach or this first one, which is now remembered.
        EXPECT_TRUE(filter.apply(standing, true));
        EXPECT_EQ(standing.position.latitude.value, c.memoryBefore ? 0.9 : 0.5);
        GPSInfo& drifted = fixAt(0.50001, 0.50002, 200.0);
        drifted.speedKnots = 0.0;
        filter.apply(drifted, true);
        // The drift is the proof of what was remembered: a latitude of 0.97 here would mean that
        // the home position had got into the filter's memory.
        EXPECT_EQ(drifted.position.latitude.value, c.memoryBefore ? 0.9 : 0.5);
    }
}

} // namespace
