/*
 * Feeds hand-made position records to the single-step functions of CounterStep and checks what
 * each leaves in a CounterArea. No pool, field or timer takes part, so the area is the only thing
 * carried from one step to the next and each test seeds the slots it depends on. Early tests call
 * one step function at a time, while the later ones go through accumulate, which picks the step
 * from the meaning, and cover values that are not finite and meanings that have no counter.
 */
#include "dashboard/CounterStep.h"

#include "dashboard/MeaningId.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using korv::CounterArea;
using korv::CounterStep;
using L = korv::CounterLayout;
using M = korv::MeaningId;

namespace {

// Only these three members are set, the rest keep what GPSInfo starts with. The speed is in knots
// and dt is the number of seconds the record stands for, which the averaging steps use as the
// weight.
GPSInfo recordWith(double speed, int32_t dt, double altitude = 0.0) {
    GPSInfo r;
    r.speedKnots = speed;
    r.fixInterval = dt;
    r.altitude = altitude;
    return r;
}

// The threshold is the longest standstill, in seconds, that still counts towards the average.
// Assigning the result to an existing area replaces all of it, not just this slot.
CounterArea withStops(int32_t threshold) {
    CounterArea a;
    a.set(L::AverageWithStops::restThreshold, threshold);
    return a;
}

// Elapsed time, mean speed and distance stay at their starting values, so a test that needs a run
// already under way sets those slots itself afterwards.
CounterArea armedTravel(double target) {
    CounterArea a;
    a.set(L::TravelTime::travelTarget, target);
    a.set(L::TravelTime::armed, 1);
    return a;
}

} // namespace

// One second at 10 and three at 20 make 70 / 4 = 17.5. A plain mean of the two records would be
// 15, so the expected value tells weighting by time from counting records.
TEST(CounterStep, AverageSpeedIsWeightedByFixTime) {
    CounterArea a;
    CounterStep::averageSpeed(a, recordWith(10.0, 1));
    CounterStep::averageSpeed(a, recordWith(20.0, 3));
    EXPECT_EQ(a.get(L::AverageSpeed::countedSeconds), 4);
    EXPECT_DOUBLE_EQ(a.get(L::AverageSpeed::meanSpeed), (10.0 + 60.0) / 4.0);
}

TEST(CounterStep, StepsWithoutFixTimeChangeNothing) {
    // dt = 0 with seconds already counted keeps the mean; with none counted there is nothing
    // to divide by and everything stays as it was; a negative interval is no time either.
    struct Case {
        int32_t countedBefore;
        int32_t dt;
    };
    // The cases pair an empty and a started counter with a zero and a negative interval, so both
    // the division by zero and a count that runs backwards would show.
    for (const Case c : {Case{0, 0}, Case{5, 0}, Case{0, -1}, Case{5, -3}}) {
        SCOPED_TRACE(testing::Message() << "counted " << c.countedBefore << " dt " << c.dt);
        CounterArea avg;
        avg.set(L::AverageSpeed::countedSeconds, c.countedBefore);
        // The mean is seeded even where no seconds are counted. An untouched 7.5 can then be told
        // from a mean that was reset to zero.
        avg.set(L::AverageSpeed::meanSpeed, 7.5);
        CounterStep::averageSpeed(avg, recordWith(30.0, c.dt));
        EXPECT_EQ(avg.get(L::AverageSpeed::countedSeconds), c.countedBefore);
        EXPECT_EQ(avg.get(L::AverageSpeed::meanSpeed), 7.5);

        CounterArea odo;
        // The odometer must be running here, otherwise the cleared flag alone would keep the slots
        // unchanged and the interval would not be tested.
        odo.set(L::Odometer::running, 1);
        odo.set(L::Odometer::countedSeconds, c.countedBefore);
        odo.set(L::Odometer::meanSpeed, 7.5);
        odo.set(L::Odometer::distance, 0.25);
        CounterStep::odometer(odo, recordWith(30.0, c.dt));
        EXPECT_EQ(odo.get(L::Odometer::countedSeconds), c.countedBefore);
        EXPECT_EQ(odo.get(L::Odometer::meanSpeed), 7.5);
        EXPECT_EQ(odo.get(L::Odometer::distance), 0.25);
    }
}

TEST(CounterStep, AverageWithStopsCountsStandstillUpToTheThreshold) {
    CounterArea a = withStops(1800);
    CounterStep::averageWithStops(a, recordWith(36.0, 1)); // one moving second
    for (int i = 0; i < 1800; ++i)
        CounterStep::averageWithStops(a, recordWith(0.0, 1));
    EXPECT_EQ(a.get(L::AverageWithStops::countedSeconds), 1801);
    // A standstill exactly as long as the threshold is still counted in full, hence 1 + 1800 =
    // 1801 counted seconds.
    EXPECT_EQ(a.get(L::AverageWithStops::stopSeconds), 1800);
    // A tolerance is needed because the mean is updated 1801 times and each update may round.
    EXPECT_NEAR(a.get(L::AverageWithStops::meanSpeed), 36.0 / 1801.0, 1e-12);

    // The 1801st standstill second and later ones are left out; the seconds stay.
    for (int i = 0; i < 100; ++i)
        CounterStep::averageWithStops(a, recordWith(0.0, 1));
    EXPECT_EQ(a.get(L::AverageWithStops::countedSeconds), 1801);
    // The standstill goes on being measured past the threshold, 1800 + 100, while the counted
    // seconds and the mean stay frozen.
    EXPECT_EQ(a.get(L::AverageWithStops::stopSeconds), 1900);
    EXPECT_NEAR(a.get(L::AverageWithStops::meanSpeed), 36.0 / 1801.0, 1e-12);

    // The first moving fix ends the standstill and is averaged in.
    CounterStep::averageWithStops(a, recordWith(18.0, 1));
    EXPECT_EQ(a.get(L::AverageWithStops::stopSeconds), 0);
    EXPECT_EQ(a.get(L::AverageWithStops::countedSeconds), 1802);
    // The left-out 100 seconds are not made up for later: (36 + 18) / 1802, with only the new
    // moving second added to the count.
    EXPECT_NEAR(a.get(L::AverageWithStops::meanSpeed), 54.0 / 1802.0, 1e-12);
}

TEST(CounterStep, AverageWithStopsSkipsFixIntervalsBelowOneSecond) {
    CounterArea a = withStops(1800);
    a.set(L::AverageWithStops::stopSeconds, 4);
    CounterStep::averageWithStops(a, recordWith(0.0, 0));
    // A moving record normally ends the standstill and clears stopSeconds. With no fix time it
    // must not, so the 4 has to survive this call as well as the one before it.
    CounterStep::averageWithStops(a, recordWith(12.0, 0));
    EXPECT_EQ(a.get(L::AverageWithStops::stopSeconds), 4);
    EXPECT_EQ(a.get(L::AverageWithStops::countedSeconds), 0);
}

TEST(CounterStep, OdometerCountsOnlyWhileRunning) {
    CounterArea a;
    a.set(L::Odometer::running, 1);
    for (int i = 0; i < 3600; ++i)
        CounterStep::odometer(a, recordWith(10.0, 1));
    // 10 knots held for 3600 seconds is one hour, and knots times hours gives nautical miles, so
    // 10.
    EXPECT_NEAR(a.get(L::Odometer::distance), 10.0, 1e-9);
    EXPECT_EQ(a.get(L::Odometer::countedSeconds), 3600);

    a.set(L::Odometer::running, 0);
    // One second at 50 knots would add about 0.0139, far more than the tolerance below, so a step
    // that ignored the flag would be noticed.
    CounterStep::odometer(a, recordWith(50.0, 1));
    EXPECT_NEAR(a.get(L::Odometer::distance), 10.0, 1e-9);
    EXPECT_EQ(a.get(L::Odometer::countedSeconds), 3600);
}

TEST(CounterStep, MaximaKeepTheHighestValueFromZero) {
    struct Case {
        std::vector<double> samples;
        double maximum;
    };
    const std::vector<Case> cases = {
        {{3.0, 9.5, 4.0}, 9.5},
        {{-12.0, -3.0}, 0.0}, // negative altitudes never show as a maximum
        {{0.0}, 0.0},
    };
    for (const Case& c : cases) {
        CounterArea speed;
        CounterArea altitude;
        for (double v : c.samples) {
            // The same samples go through both steps because the two maxima share one slot layout
            // and the same rule. A new area starts at zero, so a sample has to exceed zero before
            // it is stored.
            CounterStep::maxSpeed(speed, recordWith(v, 1));
            CounterStep::maxAltitude(altitude, recordWith(0.0, 1, v));
        }
        EXPECT_EQ(speed.get(L::Maximum::maximum), c.maximum);
        EXPECT_EQ(altitude.get(L::Maximum::maximum), c.maximum);
    }
}

TEST(CounterStep, TimersAdvanceAQuarterSecondWhileArmedAndMoving) {
    struct Case {
        int32_t armed;
        double speed;
        double elapsedAfter;
    };
    // The step is a fixed 0.25 for each call, although the record says its interval is one second:
    // 1.0 becomes 1.25. A speed of -2.0 counts as moving, 0.0 does not. These quarters are exact
    // in binary, so plain equality is enough.
    for (const Case c : {Case{1, 5.0, 1.25}, Case{1, 0.0, 1.0}, Case{0, 5.0, 1.0},
                         Case{1, -2.0, 1.25}}) {
        CounterArea accel;
        accel.set(L::TimeToAccel::armed, c.armed);
        accel.set(L::TimeToAccel::elapsed, 1.0);
        CounterStep::accelerationTime(accel, recordWith(c.speed, 1));
        EXPECT_EQ(accel.get(L::TimeToAccel::elapsed), c.elapsedAfter);

        CounterArea travel;
        travel.set(L::TravelTime::armed, c.armed);
        travel.set(L::TravelTime::elapsed, 1.0);
        CounterStep::travelTime(travel, recordWith(c.speed, 1));
        EXPECT_EQ(travel.get(L::TravelTime::elapsed), c.elapsedAfter);
    }
}

TEST(CounterStep, TravelDistanceFollowsTheRunsMeanSpeed) {
    CounterArea a = armedTravel(0.21708);
    a.set(L::TravelTime::elapsed, 3.0);
    a.set(L::TravelTime::meanSpeed, 20.0);
    CounterStep::travelDistance(a, recordWith(40.0, 1));
    // The time already elapsed is the weight of the old mean: 3 seconds at 20 plus 1 at 40 make
    // 100 / 4 = 25.
    EXPECT_DOUBLE_EQ(a.get(L::TravelTime::meanSpeed), (20.0 * 3.0 + 40.0) / 4.0);
    // The distance uses the 3.0 seconds in the elapsed slot, not 4, because this step leaves
    // elapsed alone and travelTime is the one that advances it. That gives 3 / 3600 * 25, about
    // 0.0208.
    EXPECT_DOUBLE_EQ(a.get(L::TravelTime::distance), 3.0 / 3600.0 * 25.0);

    // Without a fix interval nothing moves.
    CounterStep::travelDistance(a, recordWith(90.0, 0));
    EXPECT_DOUBLE_EQ(a.get(L::TravelTime::meanSpeed), 25.0);
}

TEST(CounterStep, CompletionNeedsTheTargetReachedAndAnArmedRun) {
    struct AccelCase {
        double speed;
        int32_t armed;
        bool reached;
    };
    // A speed equal to the target counts as reached. NAN compares false with any number, so an
    // armed run does not complete on it, and 60.0 is refused purely because the run is not armed.
    for (const AccelCase c : {AccelCase{53.99, 1, false}, AccelCase{54.0, 1, true},
                              AccelCase{54.7, 1, true}, AccelCase{60.0, 0, false},
                              AccelCase{NAN, 1, false}}) {
        SCOPED_TRACE(c.speed);
        CounterArea a;
        a.set(L::TimeToAccel::accelTarget, 54.0);
        a.set(L::TimeToAccel::armed, c.armed);
        EXPECT_EQ(CounterStep::accelerationReached(a, recordWith(c.speed, 1)), c.reached);
    }
    struct TravelCase {
        double distance;
        int32_t armed;
        bool covered;
    };
    // Unlike the speed target, the distance has to exceed its target: exactly 0.21708 is not
    // enough, 0.217081 is. The check takes no record and reads both values from the area.
    for (const TravelCase c : {TravelCase{0.21708, 1, false}, TravelCase{0.217081, 1, true},
                               TravelCase{1.0, 0, false}}) {
        SCOPED_TRACE(c.distance);
        CounterArea a = armedTravel(0.21708);
        a.set(L::TravelTime::armed, c.armed);
        a.set(L::TravelTime::distance, c.distance);
        EXPECT_EQ(CounterStep::travelCovered(a), c.covered);
    }
}

// Whatever the record holds, every counter value stays a number and nothing divides by zero.
TEST(CounterStep, RecordValuesThatAreNotNumbersLeaveNumbers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double huge = std::numeric_limits<double>::max();
    const int32_t bigDt = std::numeric_limits<int32_t>::max();
    struct Case {
        double speed;
        int32_t dt;
        double altitude;
    };
    // The largest double overflows to infinity as soon as it is multiplied by an interval above
    // one, and the largest interval leaves no room to add further seconds on the second step.
    // 1e-320 lies below the normal range of a double.
    const std::vector<Case> cases = {
        {nan, 1, nan},   {inf, 1, inf},     {-inf, 1, -inf}, {huge, 1, huge},
        {huge, bigDt, huge}, {0.0, 0, 0.0}, {nan, 0, 0.0},   {12.0, bigDt, 1.0},
        {-huge, 1, -huge}, {1e-320, 1, 1e-320},
    };
    const std::vector<int32_t> meanings = {M::AverageSpeed, M::AverageSpeedWithStops,
                                           M::Odometer,     M::MaxSpeed,
                                           M::MaxAltitude,  M::TimeToAccel,
                                           M::TravelTime};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " dt " << c.dt);
        const GPSInfo r = recordWith(c.speed, c.dt, c.altitude);
        // Each meaning starts from an area of its own, so a bad value left by one cannot hide or
        // cause a failure in the next.
        for (int32_t m : meanings) {
            CounterArea a;
            a.set(L::Odometer::running, 1); // the odometer's flag; harmless elsewhere
            if (m == M::AverageSpeedWithStops)
                a = withStops(1800);
            if (m == M::TimeToAccel)
                a.set(L::TimeToAccel::armed, 1);
            if (m == M::TravelTime)
                a = armedTravel(0.2);
            // Two steps: the second starts from whatever the first left.
            for (int i = 0; i < 2; ++i) {
                // The step is chosen by the meaning here. The distance of a travel run is a
                // separate step and has to be called in addition, after the time has advanced.
                CounterStep::accumulate(a, m, r);
                if (m == M::TravelTime)
                    CounterStep::travelDistance(a, r);
            }
            const auto isFinite = [&](korv::CounterSlot<double> s) {
                return std::isfinite(a.get(s));
            };
            SCOPED_TRACE(testing::Message() << "meaning " << m);
            // The slots belong to different layouts of one area, so only those of the meaning just
            // stepped are read. Seconds are checked for a negative value, which is how a sum past
            // the largest int32_t would typically show.
            switch (m) {
            case M::AverageSpeed:
                EXPECT_TRUE(isFinite(L::AverageSpeed::meanSpeed));
                EXPECT_GE(a.get(L::AverageSpeed::countedSeconds), 0);
                break;
            case M::Odometer:
                EXPECT_TRUE(isFinite(L::Odometer::distance));
                EXPECT_TRUE(isFinite(L::Odometer::meanSpeed));
                break;
            case M::AverageSpeedWithStops:
                EXPECT_TRUE(isFinite(L::AverageWithStops::meanSpeed));
                EXPECT_GE(a.get(L::AverageWithStops::stopSeconds), 0);
                break;
            case M::MaxSpeed:
            case M::MaxAltitude:
                EXPECT_TRUE(isFinite(L::Maximum::maximum));
                break;
            case M::TravelTime:
                EXPECT_TRUE(isFinite(L::TravelTime::meanSpeed));
                EXPECT_TRUE(isFinite(L::TravelTime::distance));
                EXPECT_TRUE(isFinite(L::TravelTime::elapsed));
                break;
            case M::TimeToAccel:
                EXPECT_TRUE(isFinite(L::TimeToAccel::elapsed));
                break;
            default:
                break;
            }
        }
    }
}

TEST(CounterStep, CountersThatAreNotNumbersStartOver) {
    CounterArea a;
    a.set(L::AverageSpeed::meanSpeed, std::numeric_limits<double>::quiet_NaN());
    a.set(L::AverageSpeed::countedSeconds, 40);
    CounterStep::averageSpeed(a, recordWith(12.0, 1));
    // Averaging with a NaN gives NaN again, so the counter would never recover by itself. The 40
    // seconds are dropped together with the bad mean, leaving 12.0 over 1 second instead of a mean
    // spread over 41.
    EXPECT_EQ(a.get(L::AverageSpeed::meanSpeed), 12.0);
    EXPECT_EQ(a.get(L::AverageSpeed::countedSeconds), 1);

    CounterArea m;
    m.set(L::Maximum::maximum, std::numeric_limits<double>::quiet_NaN());
    CounterStep::maxSpeed(m, recordWith(3.0, 1));
    // A test for a greater value is false against NaN, so the stored maximum needs its own check
    // before a new sample can replace it.
    EXPECT_EQ(m.get(L::Maximum::maximum), 3.0);
}

TEST(CounterStep, MeaningsWithoutACounterAreLeftAlone) {
    for (int32_t m : {M::Speed, M::MinTimeToAccel, M::MinTravelTime, M::StopWatch, M::Odometer2,
                      M::Odometer3, M::None}) {
        CounterArea a;
        // The bytes run 1, 8, 15 and so on, with the cast keeping the low eight bits, so
        // neighbours differ and clearing or shifting a slot would change the area.
        for (std::size_t i = 0; i < CounterArea::kSize; ++i)
            a.bytes[i] = static_cast<uint8_t>(i * 7 + 1);
        const CounterArea before = a;
        CounterStep::accumulate(a, m, recordWith(20.0, 1, 300.0));
        // The whole area is compared, not chosen slots, so a write anywhere in it fails the test.
        EXPECT_EQ(a, before) << "meaning " << m;
    }
}
