/*
 * Checks which meanings the refresh schedule formats, and in what order, after a poll, on a timer
 * tick and after the settings are loaded. The fixture binds one field per refreshed meaning in a
 * counter rig, whose display records each format call. A test sets counter state directly in a
 * field, clears the recording, calls the schedule and compares what was recorded. The clearing
 * matters because the recording keeps growing from call to call.
 */
#include "CounterRig.h"

#include <gtest/gtest.h>

#include <vector>

using namespace countertest;

namespace {

// Separate bits, so one poll can report several sentences: GSA with RMC is 0x14.
constexpr int32_t GLL = 0x01, GGA = 0x02, GSA = 0x04, GSV = 0x08, RMC = 0x10;
// Stands in the recording for the vertical speed callback; being negative, it can't be mistaken
// for a meaning, which count from 0.
constexpr int32_t kVerticalSpeedMark = -100;

// In these lists the order counts, as they are compared as whole vectors.
const std::vector<int32_t> kGll = {M::Longitude, M::Latitude, M::Coordinates, M::GpsTime,
                                   M::GpsTimeAndDate};
const std::vector<int32_t> kGga = {M::Altitude,  M::MaxAltitude, M::Variometer, M::Dop,
                                   M::Longitude, M::Latitude,    M::Coordinates, M::GpsTime,
                                   M::GpsTimeAndDate, M::SatsInUse};
const std::vector<int32_t> kGsa = {M::Status, M::UnionInformation};
const std::vector<int32_t> kGsv = {M::SatsInView};
// Odometer belongs here only because a newly bound one is running; a stopped one drops out.
const std::vector<int32_t> kRmc = {
    M::Track,       M::Waypoint,   M::Speed,        M::MaxSpeed,       M::AverageSpeed,
    M::AverageSpeedWithStops,      M::Odometer,     M::Course,         M::CourseText,
    M::Compass,     M::CourseCompass, M::FlatCompass, M::Longitude,    M::Latitude,
    M::Coordinates, M::GpsTime,    M::GpsTimeAndDate, M::GpsDate};

// Keeps repeats: Longitude is in the GLL, GGA and RMC lists, so a poll with all three formats it
// three times.
std::vector<int32_t> joined(std::initializer_list<std::vector<int32_t>> rows) {
    std::vector<int32_t> out;
    for (const auto& row : rows)
        out.insert(out.end(), row.begin(), row.end());
    return out;
}

// One field for each meaning a poll refreshes, and the counters the tick drives.
class RefreshScheduleTest : public ::testing::Test {
protected:
    // The pool needs room for one field per refreshed meaning and for the second odometer that a
    // test binds later.
    RefreshScheduleTest() : rig(48) {
        for (int32_t m = 0; m < M::kCount; ++m) {
            // These have names, so the name check below would let them through.
            if (m == M::Sats || m == M::Test || m == M::Odometer2 || m == M::Odometer3)
                continue;
            if (rig.table.rows()[static_cast<std::size_t>(m)].nameEnglish[0] == '\0' &&
                m != M::UnionInformation)
                continue; // buttons are not refreshed by the schedule
            fields[m] = &rig.bind(m);
        }
        rig.display.shown.clear();
    }

    std::vector<int32_t> afterPoll(int32_t flags) {
        rig.display.shown.clear();
        // The callback writes its mark into the same recording as the formats, so its place among
        // them can be checked. Field 0 is only a filler, as formattedMeanings() returns meanings
        // alone.
        rig.schedule.afterPoll(flags, [this] {
            rig.display.shown.push_back({Shown::Format, 0, kVerticalSpeedMark});
        });
        return rig.display.formattedMeanings();
    }

    CounterRig rig;
    // Stays null for the meanings the constructor skips, so a test may only use entries that were
    // bound.
    Field* fields[M::kCount] = {};
};

} // namespace

TEST_F(RefreshScheduleTest, EachSentenceRefreshesItsMeaningsInOrder) {
    struct Case {
        int32_t flags;
        std::vector<int32_t> meanings;
    };
    // The vertical speed must be worked out before the GGA fields are formatted, and only when GGA
    // arrived: no other list contains the mark.
    std::vector<int32_t> gga = {kVerticalSpeedMark};
    gga.insert(gga.end(), kGga.begin(), kGga.end());
    // The order comes from the schedule, not from the flags: RMC with GSA still gives GSA first.
    const std::vector<Case> cases = {
        {GLL, kGll},
        {GGA, gga},
        {GSA, kGsa},
        {GSV, kGsv},
        {RMC, kRmc},
        {0, {}},
        {0x20, {}}, // PGRMZ alone refreshes nothing
        {GLL | GGA | GSA | GSV | RMC, joined({kGll, gga, kGsa, kGsv, kRmc})},
        {RMC | GSA, joined({kGsa, kRmc})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags);
        EXPECT_EQ(afterPoll(c.flags), c.meanings);
    }
}

TEST_F(RefreshScheduleTest, StoppedOdometersAreNotRefreshedByAFix) {
    Field& second = rig.bind(M::Odometer);
    // Stops one of two odometers. Both have the same meaning, so the counts below tell them apart
    // by field index.
    fields[M::Odometer]->state.counterArea.set(L::Odometer::running, 0);
    rig.display.shown.clear();
    rig.schedule.afterRmc();
    EXPECT_EQ(rig.display.count(Shown::Format, fields[M::Odometer]->index()), 0);
    EXPECT_EQ(rig.display.count(Shown::Format, second.index()), 1);
}

TEST_F(RefreshScheduleTest, TickDrivesStopWatchesAndTimers) {
    Field& watch = *fields[M::StopWatch];
    // The stop-watch has to be started here, whereas the acceleration timer is expected on each
    // tick without any preparation.
    watch.state.counterArea.set(L::StopWatch::running, 1);
    // Ticks 1-3: only the acceleration timer; tick 4 crosses a whole second.
    for (int tick = 1; tick <= 4; ++tick) {
        rig.display.shown.clear();
        rig.schedule.tick();
        const std::vector<int32_t> expected =
            tick == 4 ? std::vector<int32_t>{M::StopWatch, M::TimeToAccel}
                      : std::vector<int32_t>{M::TimeToAccel};
        EXPECT_EQ(rig.display.formattedMeanings(), expected) << "tick " << tick;
    }
    // An armed travel timer is refreshed on every tick, after the acceleration timers.
    fields[M::TravelTime]->state.counterArea.set(L::TravelTime::armed, 1);
    rig.display.shown.clear();
    // This is the fifth tick, 1.25 s in, so the running stop-watch is not due.
    rig.schedule.tick();
    EXPECT_EQ(rig.display.formattedMeanings(),
              (std::vector<int32_t>{M::TimeToAccel, M::TravelTime}));
}

TEST_F(RefreshScheduleTest, SettingsLoadRefreshesInItsOwnOrder) {
    fields[M::TravelTime]->state.counterArea.set(L::TravelTime::armed, 1);
    // Elapsed time and speed are non-zero so that a distance step, if one ran, would change the
    // mean speed from 0.
    fields[M::TravelTime]->state.counterArea.set(L::TravelTime::elapsed, 10.0);
    rig.record.fixInterval = 1;
    rig.record.speedKnots = 30.0;
    rig.display.shown.clear();
    rig.schedule.afterSettingsLoad();
    // The order differs from a poll's, and no mark appears as no callback is passed. The five
    // direction meanings are already in the RMC list and so are formatted twice.
    const std::vector<int32_t> expected =
        joined({kGsa, kGll, kRmc, kGga, kGsv,
                {M::Waypoint, M::Compass, M::CourseCompass, M::FlatCompass, M::Track},
                {M::MinTimeToAccel, M::MinTravelTime}});
    EXPECT_EQ(rig.display.formattedMeanings(), expected);
    // No travel-distance step: the run's mean speed is untouched.
    EXPECT_EQ(fields[M::TravelTime]->state.counterArea.get(L::TravelTime::meanSpeed), 0.0);
}

TEST_F(RefreshScheduleTest, TheTravelDistanceStepRunsForArmedAndIdleTimersAlike) {
    Field& travel = *fields[M::TravelTime];
    travel.state.counterArea.set(L::TravelTime::elapsed, 4.0);
    rig.record.speedKnots = 36.0;
    rig.schedule.afterRmc();
    // Elapsed 4 s plus the 1 s fix interval gives 5 s, and 36 / 5 = 7.2. The timer was never armed
    // here.
    EXPECT_DOUBLE_EQ(travel.state.counterArea.get(L::TravelTime::meanSpeed), 36.0 / 5.0);
    // Passing false leaves the step out, so the mean stays at 7.2.
    rig.schedule.afterRmc(false);
    EXPECT_DOUBLE_EQ(travel.state.counterArea.get(L::TravelTime::meanSpeed), 36.0 / 5.0);
}
