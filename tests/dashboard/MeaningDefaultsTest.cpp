/*
 * Checks what a field's state looks like after the defaults for a meaning are applied to it. A
 * state full of recognisable old values goes through applyTo, and the result is compared with a
 * table of expected factors, labels and counter bytes. Because the old values are known, the tests
 * catch both a missing write and a write that should not happen. Captions, the target waypoint and
 * the GMT flag follow rules of their own and are checked apart from the table.
 */
#include "dashboard/MeaningDefaults.h"

#include "dashboard/MeaningId.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

using korv::CounterArea;
using korv::FieldState;
using korv::MeaningDefaults;
using korv::MeaningId;
using L = korv::CounterLayout;

namespace {

constexpr double kKmh = 1.8518518518518519;
// Differs from the factors in the table (1.85..., 1.0 and 0.001), so finding it afterwards proves
// that the factor was not written.
constexpr double kUntouchedFactor = 7.0;

// Defaults that differ from the first-start values, so that a value taken from a constant
// instead of the defaults shows.
MeaningDefaults changedDefaults() {
    // spareValue is not changed here and stays 3, while localTimeSpare becomes 5. The table can
    // therefore tell a GPS time field, which expects 3, from a local time field, which expects 5.
    MeaningDefaults d;
    d.restThreshold = 600;
    d.accelTarget = 27.0;
    d.travelTarget = 1.0;
    d.odometerRunning = 0;
    d.accelArmed = 1;
    d.travelArmed = 1;
    d.gpsDateOrder = 1;
    d.localDateOrder = 1;
    d.courseLanguage = 1;
    d.localTimeSpare = 5;
    d.targetWaypoint.data.name = "Home";
    return d;
}

FieldState usedState() {
    FieldState s;
    // Zero would be a poor filler, because many defaults are zero and a forgotten write would then
    // pass.
    s.counterArea.bytes.fill(0xAA);
    s.unitFactor = kUntouchedFactor;
    s.unitLabelEnglish = "old";
    s.unitLabelRussian = "old";
    s.valueText = "123";
    s.captionEnglish = "capE";
    s.captionRussian = "capR";
    return s;
}

using Writes = std::function<void(CounterArea&)>;

// Factor and labels differ when a meaning has none: the old factor stays, but the old labels are
// emptied. That is why the label fields need no marker for untouched.
struct Case {
    int32_t meaning;
    double factor;            // kUntouchedFactor when the meaning takes no factor
    const char* labelEnglish; // "" when the meaning takes no labels
    const char* labelRussian;
    Writes writes;            // the counter bytes the meaning sets, over 0xAA
};

// Stands for no counter write at all, so the bytes must still be 0xAA afterwards, not zero.
const Writes kNone = [](CounterArea&) {};

// Holds only the meanings with something to expect beyond emptied texts; the loop in the first
// test supplies a plain case for the rest. A meaning that gains a factor, a label or a counter
// default needs a row here.
std::vector<Case> cases() {
    return {
        {MeaningId::Speed, kKmh, "k\n h", "км\n ч", kNone},
        {MeaningId::Altitude, 1.0, "m", "м", [](CounterArea& c) { c.set(L::Altitude::shift, 0.0); }},
        {MeaningId::GpsTime, kUntouchedFactor, "", "",
         [](CounterArea& c) { c.set(L::GpsTime::dateOrderCopy, 1); c.set(L::GpsTime::spareCopy, 3); }},
        {MeaningId::GpsDate, kUntouchedFactor, "", "", [](CounterArea& c) { c.set(L::GpsDate::dateOrder, 1); }},
        {MeaningId::AverageSpeed, kKmh, "k\n h", "км\n ч",
         [](CounterArea& c) { c.set(L::AverageSpeed::countedSeconds, 0); c.set(L::AverageSpeed::meanSpeed, 0.0); }},
        {MeaningId::TimeToAccel, kUntouchedFactor, "s", "с",
         [](CounterArea& c) {
             // The target and the armed flag come from changedDefaults, where first start would
             // give 54.0 and 0. The elapsed time starts from zero whatever the defaults are.
             c.set(L::TimeToAccel::accelTarget, 27.0);
             c.set(L::TimeToAccel::armed, 1);
             c.set(L::TimeToAccel::elapsed, 0.0);
         }},
        {MeaningId::Odometer, kKmh, "km", "км",
         [](CounterArea& c) {
             // Zero here is the changed default, not a reset: first start has the odometer
             // running.
             c.set(L::Odometer::running, 0);
             c.set(L::Odometer::distance, 0.0);
             c.set(L::Odometer::meanSpeed, 0.0);
             c.set(L::Odometer::countedSeconds, 0);
         }},
        {MeaningId::TravelTime, kUntouchedFactor, "s", "с",
         [](CounterArea& c) {
             // Target and flag are again the changed defaults; the three measured values below
             // them restart at zero.
             c.set(L::TravelTime::travelTarget, 1.0);
             c.set(L::TravelTime::armed, 1);
             c.set(L::TravelTime::meanSpeed, 0.0);
             c.set(L::TravelTime::distance, 0.0);
             c.set(L::TravelTime::elapsed, 0.0);
         }},
        {MeaningId::CourseText, kUntouchedFactor, "", "", [](CounterArea& c) { c.set(L::CourseText::language, 1); }},
        {MeaningId::Time, kUntouchedFactor, "", "",
         [](CounterArea& c) { c.set(L::LocalTime::dateOrderCopy, 1); c.set(L::LocalTime::spareCopy, 5); }},
        {MeaningId::Date, kUntouchedFactor, "", "", [](CounterArea& c) { c.set(L::LocalDate::dateOrder, 1); }},
        {MeaningId::TimeAndDate, kUntouchedFactor, "", "", [](CounterArea& c) { c.set(L::LocalDate::dateOrder, 1); }},
        {MeaningId::Variometer, 1.0, "m\n s", "м\n с", [](CounterArea& c) { c.clear(0, 8); }},
        {MeaningId::AverageSpeedWithStops, kKmh, "k\n h", "км\n ч",
         [](CounterArea& c) {
             // 600 is the changed threshold, against 1800 at first start; both second counts and
             // the mean restart together.
             c.set(L::AverageWithStops::restThreshold, 600);
             c.set(L::AverageWithStops::countedSeconds, 0);
             c.set(L::AverageWithStops::stopSeconds, 0);
             c.set(L::AverageWithStops::meanSpeed, 0.0);
         }},
        {MeaningId::GpsTimeAndDate, kUntouchedFactor, "", "",
         [](CounterArea& c) { c.set(L::GpsTimeAndDate::dateOrder, 1); c.set(L::GpsTimeAndDate::spareCopy, 3); }},
        {MeaningId::MaxSpeed, kKmh, "k\n h", "км\n ч", [](CounterArea& c) { c.set(L::Maximum::maximum, 0.0); }},
        {MeaningId::MaxAltitude, 1.0, "m", "м", [](CounterArea& c) { c.set(L::Maximum::maximum, 0.0); }},
        {MeaningId::MinTimeToAccel, kUntouchedFactor, "s", "с", [](CounterArea& c) { c.set(L::Minimum::none, -1.0); }},
        {MeaningId::MinTravelTime, kUntouchedFactor, "s", "с", [](CounterArea& c) { c.set(L::Minimum::none, -1.0); }},
        {MeaningId::Waypoint, 0.001, "km", "км", kNone},
        {MeaningId::Track, 0.001, "km", "км", kNone},
        {MeaningId::StopWatch, kUntouchedFactor, "", "",
         [](CounterArea& c) {
             // The millisecond values are 64 bits wide. Clearing only half of one would leave 0xAA
             // bytes in the other half and fail the comparison.
             c.set(L::StopWatch::running, 0);
             c.set(L::StopWatch::milliseconds, uint64_t{0});
             c.set(L::StopWatch::previousMilliseconds, uint64_t{0});
         }},
    };
}

} // namespace

TEST(MeaningDefaultsTest, EachMeaningTakesExactlyItsDefaults) {
    const MeaningDefaults defaults = changedDefaults();
    // emplace keeps the first row for a meaning, so a second row for the same one would be ignored
    // without a failure.
    std::map<int32_t, Case> byMeaning;
    for (const Case& c : cases())
        byMeaning.emplace(c.meaning, c);

    // Runs through every id below kCount, so a newly added meaning is tested even without a row:
    // it must then keep its factor and counters and lose its labels.
    for (int32_t m = 0; m < MeaningId::kCount; ++m) {
        SCOPED_TRACE(m);
        const auto it = byMeaning.find(m);
        const Case c = it != byMeaning.end() ? it->second : Case{m, kUntouchedFactor, "", "", kNone};
        FieldState s = usedState();
        defaults.applyTo(s, m);

        CounterArea expected;
        // Must be the same filler as in usedState. The whole area is compared, so for Altitude the
        // shift must be zero and every byte outside it still 0xAA.
        expected.bytes.fill(0xAA);
        c.writes(expected);
        EXPECT_EQ(s.counterArea, expected);
        EXPECT_EQ(s.unitFactor, c.factor);
        EXPECT_EQ(s.unitLabelEnglish, c.labelEnglish);
        EXPECT_EQ(s.unitLabelRussian, c.labelRussian);
        EXPECT_TRUE(s.valueText.empty());
        // These two replace the captions, which the next test checks; the others must leave the
        // user's captions alone.
        if (m != MeaningId::Waypoint && m != MeaningId::Track) {
            EXPECT_EQ(s.captionEnglish, "capE");
            EXPECT_EQ(s.captionRussian, "capR");
        }
    }
}

TEST(MeaningDefaultsTest, GuidanceMeaningsTakeTheTargetWaypointAndTheirCaptions) {
    const MeaningDefaults defaults = changedDefaults();
    FieldState waypoint = usedState();
    defaults.applyTo(waypoint, MeaningId::Waypoint);
    EXPECT_EQ(waypoint.targetWaypoint.data.name, "Home");
    // Waypoint shows the target's name in both languages, whereas Track below takes the same
    // target but a fixed word in each language.
    EXPECT_EQ(waypoint.captionEnglish, "Home");
    EXPECT_EQ(waypoint.captionRussian, "Home");

    FieldState track = usedState();
    defaults.applyTo(track, MeaningId::Track);
    EXPECT_EQ(track.targetWaypoint.data.name, "Home");
    EXPECT_EQ(track.captionEnglish, "Track");
    EXPECT_EQ(track.captionRussian, "Трек");
}

TEST(MeaningDefaultsTest, GmtFlagOfTimeMeaningsIsKept) {
    const MeaningDefaults defaults;
    for (int32_t m : {MeaningId::GpsTime, MeaningId::GpsDate, MeaningId::GpsTimeAndDate}) {
        FieldState s;
        // The flag is set through the GpsDate slot and read back through it for all three
        // meanings, so their layouts must keep it in the same place. Applying defaults must not
        // reset it.
        s.counterArea.set(L::GpsDate::gmt, 1);
        defaults.applyTo(s, m);
        EXPECT_EQ(s.counterArea.get(L::GpsDate::gmt), 1) << m;
    }
}

TEST(MeaningDefaultsTest, FirstStartValues) {
    // Pins the values a new installation begins with. The other tests change most of them on
    // purpose, so a changed constant would show up here.
    const MeaningDefaults d;
    EXPECT_EQ(d.restThreshold, 1800);
    EXPECT_EQ(d.accelTarget, 54.0);
    EXPECT_EQ(d.travelTarget, 0.21708);
    EXPECT_EQ(d.odometerRunning, 1);
    EXPECT_EQ(d.accelArmed, 0);
    EXPECT_EQ(d.travelArmed, 0);
    EXPECT_EQ(d.spareValue, 3);
    EXPECT_EQ(d.targetWaypoint.data.name, "Tarnwhelm");
    EXPECT_EQ(d.targetWaypoint.data.altitude, 145.0);
    EXPECT_EQ(d.targetWaypoint.data.time, 1009843200);
    EXPECT_EQ(d.targetWaypoint.data.insideTime, 1009843200);
    EXPECT_FALSE(d.targetWaypoint.isValid()); // until start-up gives it the home position

    // A fresh object, so that the position can only have come from setHomePosition.
    MeaningDefaults withHome;
    korv::GeoPoint home;
    home.set(0.97, 0.65);
    withHome.setHomePosition(home);
    EXPECT_TRUE(withHome.targetWaypoint.data.position.equals(home));
}
