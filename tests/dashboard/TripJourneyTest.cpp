// The trip counters over simulated journeys whose truth is known: korvantix-sim's epochs
// drive the position record as a 1 s receiver would, with the four 250 ms timer ticks between
// fixes, and the counters are compared with the simulated vehicle's true motion.

#include "CounterRig.h"

#include "geo/GeoPoint.h"
#include "tools/sim/Simulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace countertest;
using korv::sim::EpochRecord;

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kMetresPerNauticalMile = 1852.0; // the simulator's knot
// This is 1 / 0.00054, about 0.008 % less than 1852.
constexpr double kSystemMetresPerMile = 1851.851851851852;

// Runs the simulator until next returns false. Epochs without a fix are kept, so an index into the
// result counts seconds; drive and truthOf each deal with the gaps.
std::vector<EpochRecord> journey(int64_t seconds, uint64_t seed) {
    korv::sim::SimOptions options;
    options.durationSeconds = seconds;
    options.seed = seed;
    korv::sim::Simulator sim(options);
    std::vector<EpochRecord> epochs;
    EpochRecord e;
    while (sim.next(e))
        epochs.push_back(e);
    return epochs;
}

korv::GeoPoint truePoint(const EpochRecord& e) {
    korv::GeoPoint p;
    p.set(e.trueLatitude * kDegToRad, e.trueLongitude * kDegToRad);
    return p;
}

// Runs the epochs through the dashboard; after each fix the observer sees its index.
template <class Observer>
void drive(CounterRig& rig, const std::vector<EpochRecord>& epochs, Observer observe) {
    for (std::size_t i = 0; i < epochs.size(); ++i) {
        const EpochRecord& e = epochs[i];
        // Time goes on without a fix: the four ticks still reach the running timers, but the
        // record keeps its old values and the observer is not called.
        if (!e.fix) {
            for (int t = 0; t < 4; ++t)
                rig.schedule.tick();
            continue;
        }
        // The position is the true one, while speed and altitude are the reported ones. Expected
        // maxima are therefore exact against reported values and need a tolerance against true
        // ones.
        rig.fix(e.speedKnots, e.trueLatitude * kDegToRad, e.trueLongitude * kDegToRad, e.altitude);
        observe(i);
    }
}

void drive(CounterRig& rig, const std::vector<EpochRecord>& epochs) {
    drive(rig, epochs, [](std::size_t) {});
}

// Binds without the refresh at binding counting a second of its own.
Field& bindQuietly(CounterRig& rig, int32_t meaning) {
    // With an interval of 1 the refresh at binding would count a second, and countedSeconds would
    // end one above the number of fixes. The old value is put back for the fixes that follow.
    const int32_t interval = rig.record.fixInterval;
    rig.record.fixInterval = 0;
    Field& f = rig.bind(meaning);
    rig.record.fixInterval = interval;
    return f;
}

struct Truth {
    double metres = 0.0;      // driven between consecutive fixes
    int fixSeconds = 0;       // fixes seen, one second each
    double maxSpeed = 0.0;    // reported, knots
    double maxAltitude = 0.0; // reported, metres, from 0
    double trueMaxAltitude = 0.0;
    std::vector<int> stops;   // lengths of the standstills, in fixes
};

// Distance is summed between neighbouring fixes and standstills are collected as runs of reported
// speed zero. Speeds of 5, 0, 0, 0, 7, 0 give stops of 3 and 1.
Truth truthOf(const std::vector<EpochRecord>& epochs) {
    Truth t;
    const EpochRecord* previous = nullptr;
    int standing = 0;
    for (const EpochRecord& e : epochs) {
        if (!e.fix) {
            // No distance is measured across a gap in the fixes. The standstill count is kept, so
            // a stop with a gap inside stays one stop, and its missing seconds are not counted.
            previous = nullptr;
            continue;
        }
        ++t.fixSeconds;
        if (previous)
            t.metres += truePoint(*previous).distanceTo(truePoint(e));
        previous = &e;
        t.maxSpeed = std::max(t.maxSpeed, e.speedKnots);
        t.maxAltitude = std::max(t.maxAltitude, e.altitude);
        t.trueMaxAltitude = std::max(t.trueMaxAltitude, e.trueAltitude);
        if (e.speedKnots == 0.0) {
            ++standing;
        } else if (standing > 0) {
            t.stops.push_back(standing);
            standing = 0;
        }
    }
    // A journey may end standing, with no moving fix to close the last stop.
    if (standing > 0)
        t.stops.push_back(standing);
    return t;
}

// The hour's journey and its truth are made once for the suite and handed out as const references,
// so the tests can share them. Each test drives the epochs through a rig of its own.
class TripJourneyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        epochs_ = new std::vector<EpochRecord>(journey(3600, 7));
        truth_ = new Truth(truthOf(*epochs_));
    }
    static void TearDownTestSuite() {
        delete epochs_;
        delete truth_;
    }
    static const std::vector<EpochRecord>& epochs() { return *epochs_; }
    static const Truth& truth() { return *truth_; }

private:
    static std::vector<EpochRecord>* epochs_;
    static Truth* truth_;
};

std::vector<EpochRecord>* TripJourneyTest::epochs_ = nullptr;
Truth* TripJourneyTest::truth_ = nullptr;

} // namespace

// Guards the other tests: their relative tolerances and their checks on stops and runs mean little
// on a short journey or one without standstills.
TEST_F(TripJourneyTest, TheJourneyHasStopsAndDistance) {
    ASSERT_GT(truth().metres, 10000.0);
    ASSERT_GE(truth().stops.size(), 3u);
}

TEST_F(TripJourneyTest, OdometerMatchesTheDrivenDistance) {
    CounterRig rig;
    Field& odometer = bindQuietly(rig, M::Odometer);
    drive(rig, epochs());
    const double metres =
        odometer.state.counterArea.get(L::Odometer::distance) * kMetresPerNauticalMile;
    EXPECT_NEAR(metres, truth().metres, truth().metres * 0.005);
    // Exact, because each fix counts one second and the quiet binding counted none.
    EXPECT_EQ(odometer.state.counterArea.get(L::Odometer::countedSeconds), truth().fixSeconds);
    // On screen the system converts with its own factor; it differs by under 0.01 %.
    EXPECT_NEAR(odometer.state.counterArea.get(L::Odometer::distance) * kSystemMetresPerMile,
                truth().metres, truth().metres * 0.006);
}

TEST_F(TripJourneyTest, AverageSpeedsWithAndWithoutStops) {
    CounterRig rig;
    Field& average = bindQuietly(rig, M::AverageSpeed);
    Field& longRest = bindQuietly(rig, M::AverageSpeedWithStops); // 1800 s: every stop counts
    Field& shortRest = bindQuietly(rig, M::AverageSpeedWithStops);
    const int32_t threshold = 10;
    shortRest.state.counterArea.set(L::AverageWithStops::restThreshold, threshold);
    drive(rig, epochs());

    // Nautical miles over hours: 18520 m in 3600 fixes would be 10 knots.
    const double knots = truth().metres / kMetresPerNauticalMile / (truth().fixSeconds / 3600.0);
    const double mean = average.state.counterArea.get(L::AverageSpeed::meanSpeed);
    EXPECT_NEAR(mean, knots, knots * 0.005);
    EXPECT_EQ(longRest.state.counterArea.get(L::AverageWithStops::meanSpeed), mean)
        << "no stop of the journey is longer than 30 minutes";

    // A stop counts towards the mean up to the threshold, and what goes beyond is left out. With a
    // threshold of 10, stops of 25 and 8 fixes leave out 15 and 0.
    int leftOut = 0;
    for (int stop : truth().stops)
        leftOut += std::max(0, stop - threshold);
    // Without a stop longer than the threshold, both means would be equal and the comparison below
    // would show nothing.
    ASSERT_GT(leftOut, 0);
    const double movingKnots = truth().metres / kMetresPerNauticalMile /
                               ((truth().fixSeconds - leftOut) / 3600.0);
    const double withStops = shortRest.state.counterArea.get(L::AverageWithStops::meanSpeed);
    EXPECT_NEAR(withStops, movingKnots, movingKnots * 0.005);
    EXPECT_GT(withStops, mean);
    EXPECT_EQ(shortRest.state.counterArea.get(L::AverageWithStops::countedSeconds),
              truth().fixSeconds - leftOut);
}

TEST_F(TripJourneyTest, MaximumSpeedAndAltitude) {
    CounterRig rig;
    Field& speed = bindQuietly(rig, M::MaxSpeed);
    Field& altitude = bindQuietly(rig, M::MaxAltitude);
    drive(rig, epochs());
    EXPECT_EQ(speed.state.counterArea.get(L::Maximum::maximum), truth().maxSpeed);
    EXPECT_EQ(altitude.state.counterArea.get(L::Maximum::maximum), truth().maxAltitude);
    EXPECT_NEAR(altitude.state.counterArea.get(L::Maximum::maximum), truth().trueMaxAltitude, 10.0);
}

// Each run starts at a standstill: the timer's time lies between the time since the last
// standing fix and the time since the first moving one.
TEST_F(TripJourneyTest, AccelerationRunsCompleteAndTheMinimumOnlyFalls) {
    CounterRig rig;
    Field& accel = bindQuietly(rig, M::TimeToAccel);
    // The answer must be in place before the command asks for it. The 50 km/h are stored as 27.0
    // knots, the limit that the observer below uses.
    rig.chooser.answer = 50; // km/h
    ASSERT_TRUE(accel.handleCommand(korv::CounterCommands::kChooseAccelTarget));
    ASSERT_EQ(accel.state.counterArea.get(L::TimeToAccel::accelTarget), 27.0);

    struct Run {
        std::size_t start = 0; // the first moving fix
        double time = -1.0;    // the timer's time at completion
        std::size_t done = 0;
    };
    std::vector<Run> runs;
    std::vector<double> minima;
    // Starts at 1.0 like the counters' own previous speed, so a journey that begins moving is not
    // taken for a run.
    double lastSpeed = 1.0;
    drive(rig, epochs(), [&](std::size_t i) {
        const double v = epochs()[i].speedKnots;
        // A new standstill before the target starts a new entry. The abandoned one keeps its time
        // of -1.0 and is skipped in the evaluation.
        if (lastSpeed == 0.0 && v != 0.0)
            runs.push_back({i});
        lastSpeed = v;
        // Follows the counter's truncation: 26.99 knots becomes 26 and does not complete, 27.0
        // does. The check for a negative time takes the first such fix alone, not the faster ones
        // after it.
        if (!runs.empty() && runs.back().time < 0 && std::trunc(v) >= 27.0) {
            runs.back().time = accel.state.counterArea.get(L::TimeToAccel::elapsed);
            runs.back().done = i;
            EXPECT_EQ(accel.state.counterArea.get(L::TimeToAccel::armed), 0);
            minima.push_back(rig.record.minAccelTime);
        }
    });
    int completed = 0;
    double best = -1.0;
    for (const Run& r : runs) {
        if (r.time < 0)
            continue;
        ++completed;
        // Indices are seconds, also across epochs without a fix. The timer starts with a quarter
        // second at the first moving fix, so four seconds later it shows 4.25, between 4 and 5.
        const double sinceMoving = static_cast<double>(r.done - r.start);
        EXPECT_GE(r.time, sinceMoving);
        EXPECT_LE(r.time, sinceMoving + 1.0);
        best = best < 0 ? r.time : std::min(best, r.time);
    }
    ASSERT_GE(completed, 2);
    EXPECT_EQ(rig.record.minAccelTime, best);
    // Read backwards, the minima must not fall, so read forwards they never rise. Equal
    // neighbours, left by slower runs, are allowed.
    EXPECT_TRUE(std::is_sorted(minima.rbegin(), minima.rend())) << "the minimum never rises";
}

TEST_F(TripJourneyTest, QuarterMileRunsCompleteNearFourHundredMetres) {
    CounterRig rig;
    Field& travel = bindQuietly(rig, M::TravelTime);
    std::size_t standing = 0;
    int completed = 0;
    int armings = 0;
    double lastSpeed = 1.0;
    int32_t armedBefore = 0;
    drive(rig, epochs(), [&](std::size_t i) {
        const double v = epochs()[i].speedKnots;
        // Ends up as the last standing fix before the run, from which the driven distance is
        // measured.
        if (v == 0.0)
            standing = i;
        const int32_t armed = travel.state.counterArea.get(L::TravelTime::armed);
        if (armedBefore == 0 && armed == 1) {
            ++armings;
            // A run starts at the first change of position after a fix of speed zero.
            EXPECT_EQ(lastSpeed, 0.0) << "armed without a standstill before, at fix " << i;
        }
        // Armed going from 1 to 0 marks a completed run. A change directly after a standing fix is
        // not counted as one.
        if (armedBefore == 1 && armed == 0 && lastSpeed != 0.0) {
            ++completed;
            // Summed over all epochs since the standstill, also those without a fix, as the
            // simulator knows the true position there too.
            double metres = 0.0;
            for (std::size_t k = standing + 1; k <= i; ++k)
                metres += truePoint(epochs()[k - 1]).distanceTo(truePoint(epochs()[k]));
            // The target of 0.21708 nautical miles is 402 m. A run ends at the first fix past it,
            // so at 15 m/s it may overshoot by up to 15 m.
            EXPECT_NEAR(metres, 402.0, 25.0) << "run ending at fix " << i;
            EXPECT_LE(rig.record.minTravelTime,
                      travel.state.counterArea.get(L::TravelTime::elapsed));
        }
        // Updated last, since the checks above compare this fix with the one before.
        armedBefore = armed;
        lastSpeed = v;
    });
    EXPECT_GE(completed, 2);
    EXPECT_GE(armings, completed) << "every run was armed at a standstill first";
    EXPECT_GT(rig.record.minTravelTime, 0.0);
}
