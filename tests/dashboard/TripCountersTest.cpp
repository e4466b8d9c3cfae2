/*
 * Feeds the trip counters speeds, positions, altitudes and 250 ms timer ticks through a
 * CounterRig, then checks where the results land: the counter area of each bound field, the
 * minimum times in the position record and the list of calls the display recorded. Values go into
 * the record before the refresh that reads them. The acceleration and travel timers need a fixed
 * sequence: a fix of speed zero, then a change of position that arms the run, then further fixes
 * that add a second each until the target is met. Each test builds its own rig.
 */
#include "CounterRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace countertest;

namespace {

constexpr double kLat = 0.97; // radians
constexpr double kLon = 0.65;
// In radians: one step north is about 6.4 m, one step east about 3.6 m, as the parallel shrinks
// with cos 0.97 = 0.57.
constexpr double kStep = 1e-6; // a few metres

// The two timers keep elapsed and armed in different layouts, so the slot is picked by the field's
// meaning. Any meaning but TimeToAccel is read with the TravelTime layout, so pass timer fields
// alone.
double elapsedOf(const Field& f) {
    return f.meaningId == M::TimeToAccel ? f.state.counterArea.get(L::TimeToAccel::elapsed)
                                         : f.state.counterArea.get(L::TravelTime::elapsed);
}
int32_t armedOf(const Field& f) {
    return f.meaningId == M::TimeToAccel ? f.state.counterArea.get(L::TimeToAccel::armed)
                                         : f.state.counterArea.get(L::TravelTime::armed);
}

} // namespace

TEST(TripCounters, RefreshWorksOnTheMeaningsFieldsInBindingOrderAndSkipsPressedOnes) {
    CounterRig rig;
    Field& a = rig.bind(M::MaxSpeed);
    Field& b = rig.bind(M::MaxSpeed);
    Field& c = rig.bind(M::MaxSpeed);
    // Unbinding and binding again moves a behind c. The order is now b, c, a, which is why c is
    // expected before a although its index is higher.
    rig.pool.unbind(a);
    rig.pool.bind(a, M::MaxSpeed, CounterRig::kCell, nullptr, Field::kNormal, 33011);
    b.pressed = 1;
    // Binding already refreshes a field and so records calls. They are dropped here to leave those
    // of the one refresh under test.
    rig.display.shown.clear();
    rig.record.speedKnots = 40.0;
    rig.counters.refresh(M::MaxSpeed);
    EXPECT_EQ(rig.display.shown, (std::vector<Shown>{{Shown::Format, c.index(), M::MaxSpeed},
                                                     {Shown::Draw, c.index(), M::MaxSpeed},
                                                     {Shown::Format, a.index(), M::MaxSpeed},
                                                     {Shown::Draw, a.index(), M::MaxSpeed}}));
    EXPECT_EQ(a.state.counterArea.get(L::Maximum::maximum), 40.0);
    EXPECT_EQ(b.state.counterArea.get(L::Maximum::maximum), 0.0) << "a held field takes no step";
}

TEST(TripCounters, BindingRefreshesTheNewFieldAtOnce) {
    CounterRig rig;
    // Set before binding, because the refresh at binding reads it: one second at 12 knots gives a
    // mean of 12 and a count of 1.
    rig.record.speedKnots = 12.0;
    Field& avg = rig.bind(M::AverageSpeed);
    EXPECT_EQ(avg.state.counterArea.get(L::AverageSpeed::meanSpeed), 12.0);
    EXPECT_EQ(avg.state.counterArea.get(L::AverageSpeed::countedSeconds), 1);
    EXPECT_EQ(rig.display.count(Shown::Format, avg.index()), 1);
}

TEST(TripCounters, TimersStayIdleUntilAStandstillHasBeenSeen) {
    CounterRig rig;
    Field& accel = rig.bind(M::TimeToAccel);
    Field& travel = rig.bind(M::TravelTime);
    // Moving from the start: the previous speed counts as 1.0, so nothing arms.
    for (int i = 0; i < 5; ++i)
        rig.fix(20.0, kLat + i * kStep, kLon);
    EXPECT_EQ(armedOf(accel), 0);
    EXPECT_EQ(armedOf(travel), 0);

    // A standstill where the position does not change: still nothing.
    rig.fix(0.0, kLat + 4 * kStep, kLon);
    // The last moving fix was at i = 4, so both standing fixes repeat its position. Zero speed
    // prepares a run, but without a change of position it does not arm one.
    rig.fix(0.0, kLat + 4 * kStep, kLon);
    EXPECT_EQ(armedOf(accel), 0);

    // The first change of position after the zero-speed fix starts both runs.
    rig.fix(3.0, kLat + 5 * kStep, kLon);
    EXPECT_EQ(armedOf(accel), 1);
    EXPECT_EQ(armedOf(travel), 1);
    // The refresh that follows arming counts the first quarter second of the run.
    EXPECT_EQ(elapsedOf(accel), 0.25);
    EXPECT_EQ(elapsedOf(travel), 0.25);
}

TEST(TripCounters, ALongitudeChangeAloneArmsAndARunInProgressRestarts) {
    CounterRig rig;
    Field& accel = rig.bind(M::TimeToAccel);
    rig.fix(0.0, kLat, kLon);
    rig.fix(5.0, kLat, kLon + kStep);
    ASSERT_EQ(armedOf(accel), 1);
    for (int i = 0; i < 3; ++i)
        rig.fix(10.0, kLat, kLon + (i + 2) * kStep);
    // 0.25 s from the arming fix plus one second for each of the three fixes after it. At 10 knots
    // the target is not reached, so the run is still armed when the next standstill comes.
    EXPECT_EQ(elapsedOf(accel), 3.25);
    rig.fix(0.0, kLat, kLon + 4 * kStep); // stands still at the same place...
    rig.fix(2.0, kLat, kLon + 5 * kStep); // ...and moves again: a fresh run
    EXPECT_EQ(armedOf(accel), 1);
    EXPECT_EQ(elapsedOf(accel), 0.25);
}

TEST(TripCounters, AccelerationRunCompletesAndLowersTheMinimum) {
    CounterRig rig;
    Field& accel = rig.bind(M::TimeToAccel);
    Field& minimum = rig.bind(M::MinTimeToAccel);
    // The leading fix of speed zero is what lets speeds[0] arm the run with its first step north.
    // The time at completion is therefore 0.25 s plus one second for each later speed up to the
    // one that reaches the target.
    auto run = [&](const std::vector<double>& speeds, double latitude) {
        rig.fix(0.0, latitude, kLon);
        for (std::size_t i = 0; i < speeds.size(); ++i)
            rig.fix(speeds[i], latitude + (i + 1) * kStep, kLon);
    };
    // 53.99 knots truncates to 53 and does not reach 54.
    run({10.0, 30.0, 50.0, 53.99, 54.0, 60.0}, kLat);
    EXPECT_EQ(armedOf(accel), 0);
    // Armed at 10 knots with 0.25 s, then 30, 50, 53.99 and 54 add a second each: 4.25 s. The fix
    // at 60 knots comes after completion and adds nothing.
    EXPECT_EQ(rig.record.minAccelTime, 4.25);
    EXPECT_EQ(elapsedOf(accel), 4.25) << "a completed run keeps its time";
    EXPECT_GE(rig.display.count(Shown::Format, minimum.index()), 2);

    // 20 knots arms at 0.25 s, 40 makes it 1.25 s and 55 completes at 2.25 s. The slower run below
    // needs 4.25 s.
    run({20.0, 40.0, 55.0}, kLat + 0.001); // faster: lowers the minimum
    EXPECT_EQ(rig.record.minAccelTime, 2.25);
    run({20.0, 30.0, 40.0, 50.0, 55.0}, kLat + 0.002); // slower: keeps it
    EXPECT_EQ(rig.record.minAccelTime, 2.25);
}

TEST(TripCounters, TravelRunCompletesOnlyPastItsTargetAndEqualTimesKeepTheMinimum) {
    CounterRig rig;
    Field& travel = rig.bind(M::TravelTime);
    Field& minimum = rig.bind(M::MinTravelTime);
    rig.outer.modified = 0;
    // 0.21708 nautical miles at 36 knots take about 21.7 s.
    rig.fix(0.0, kLat, kLon);
    int fixes = 0;
    // The record holds -1.0 until a first run completes. The number of fixes this takes is kept,
    // so that the same run can be repeated below.
    while (rig.record.minTravelTime == -1.0) {
        ++fixes;
        rig.fix(36.0, kLat + fixes * kStep, kLon);
        ASSERT_LT(fixes, 100);
    }
    EXPECT_EQ(armedOf(travel), 0);
    EXPECT_GT(travel.state.counterArea.get(L::TravelTime::distance), 0.21708);
    const double first = rig.record.minTravelTime;
    EXPECT_EQ(first, elapsedOf(travel));
    // 36 knots is 0.01 nautical miles a second, so the target takes 21.7 s. The distance comes
    // from the speed, not the positions: steps of 6.4 m would need over 60 fixes for these 402 m.
    // The tolerance allows for a run ending at a whole step.
    EXPECT_NEAR(first, 0.21708 / 36.0 * 3600.0, 1.5);
    EXPECT_EQ(rig.outer.modified, 1) << "a completed run that sets the minimum marks the layout";
    EXPECT_GE(rig.display.count(Shown::Format, minimum.index()), 1);

    // The same run again ends with the same time: the minimum stays, nothing is marked.
    rig.fix(0.0, kLat + 0.01, kLon);
    // The same speeds and number of fixes from another standstill repeat the same additions, so
    // the times can be compared exactly.
    for (int i = 1; i <= fixes; ++i)
        rig.fix(36.0, kLat + 0.01 + i * kStep, kLon);
    EXPECT_EQ(rig.record.minTravelTime, first);
    EXPECT_EQ(elapsedOf(travel), first);
    EXPECT_EQ(rig.outer.modified, 1);
}

TEST(TripCounters, TheStopWatchIsRedrawnOncePerSecond) {
    CounterRig rig;
    Field& watch = rig.bind(M::StopWatch);
    Field& stopped = rig.bind(M::StopWatch);
    watch.state.counterArea.set(L::StopWatch::running, 1);
    rig.display.shown.clear();
    std::vector<int> redrawnAt;
    for (int tick = 1; tick <= 12; ++tick) {
        const int before = rig.display.count(Shown::Draw, watch.index());
        rig.schedule.tick();
        if (rig.display.count(Shown::Draw, watch.index()) > before)
            redrawnAt.push_back(tick);
    }
    // Each tick adds 250 ms, so every fourth one completes a second: 1000, 2000 and 3000 ms. After
    // the twelfth, the previous value is the one before that tick, 2750.
    EXPECT_EQ(redrawnAt, (std::vector<int>{4, 8, 12}));
    EXPECT_EQ(watch.state.counterArea.get(L::StopWatch::milliseconds), 3000u);
    EXPECT_EQ(watch.state.counterArea.get(L::StopWatch::previousMilliseconds), 2750u);
    EXPECT_EQ(stopped.state.counterArea.get(L::StopWatch::milliseconds), 0u);
    EXPECT_EQ(rig.display.count(Shown::Draw, stopped.index()), 0);
}

TEST(TripCounters, TheStopWatchKeepsCountingPastThirtyTwoBits) {
    CounterRig rig;
    Field& watch = rig.bind(M::StopWatch);
    watch.state.counterArea.set(L::StopWatch::running, 1);
    watch.state.counterArea.set(L::StopWatch::milliseconds, uint64_t{0xFFFFFF00});
    rig.schedule.tick();
    EXPECT_EQ(watch.state.counterArea.get(L::StopWatch::milliseconds), uint64_t{0xFFFFFF00} + 250);
}

TEST(TripCounters, TravelCaptionsFollowTheirTargetsWhenRedrawnTogether) {
    CounterRig rig;
    Field& quarter = rig.bind(M::TravelTime);
    Field& hundred = rig.bind(M::TravelTime);
    // 0.054 nautical miles is about 100 m. The other field keeps the target it was bound with, so
    // one redraw has to give the two fields different captions.
    hundred.state.counterArea.set(L::TravelTime::travelTarget, 100 * 0.00054);
    rig.counters.redrawTravelFields();
    EXPECT_EQ(quarter.state.captionEnglish, "1/4 mile        ");
    EXPECT_EQ(quarter.state.captionRussian, "1/4 мили       ");
    EXPECT_EQ(hundred.state.captionEnglish, "Traveling time");
    EXPECT_EQ(hundred.state.captionRussian, "Вр.прохожд.");
}

TEST(TripCounters, RefreshStoresNoNanWhateverTheRecordHolds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double huge = std::numeric_limits<double>::max();
    struct Case {
        double speed;
        double altitude;
        int32_t dt;
    };
    // The cases aim at arithmetic that leaves the finite range: a NaN passes through sums, 0 / 0
    // and infinity minus infinity give NaN, and the largest double times 15 or added to itself
    // overflows to infinity. The intervals include zero, a negative and the largest int32_t.
    for (const Case c : {Case{nan, nan, 1}, Case{0.0, 0.0, 0}, Case{huge, huge, 1},
                         Case{inf, -inf, 15}, Case{huge, huge, std::numeric_limits<int32_t>::max()},
                         Case{-huge, nan, -7}}) {
        SCOPED_TRACE(testing::Message() << c.speed << " " << c.altitude << " " << c.dt);
        CounterRig rig(16);
        std::vector<Field*> fields;
        // The checks below pick fields by their place in this list, so a new meaning belongs at
        // its end.
        for (int32_t m : {M::AverageSpeed, M::AverageSpeedWithStops, M::Odometer, M::MaxSpeed,
                          M::MaxAltitude, M::TimeToAccel, M::TravelTime, M::MinTimeToAccel,
                          M::MinTravelTime, M::StopWatch})
            fields.push_back(&rig.bind(m));
        // A standstill first, so that the change of position in the loop arms both timers and the
        // odd values reach their running state too.
        rig.fix(0.0, kLat, kLon);
        for (int i = 0; i < 3; ++i) {
            for (int t = 0; t < 4; ++t)
                rig.schedule.tick();
            // A fix written out by hand, so that the interval can be set as well. The record must
            // be complete before afterPoll, which makes the counters read it.
            rig.record.speedKnots = c.speed;
            rig.record.altitude = c.altitude;
            rig.record.fixInterval = c.dt;
            rig.setPosition(kLat + (i + 1) * kStep, kLon);
            rig.schedule.afterPoll(0x1F);
        }
        // Stricter than the test's name: infinities fail as well as NaN. The record's two minima
        // are checked for NaN alone.
        auto finite = [](const Field* f, korv::CounterSlot<double> s) {
            return std::isfinite(f->state.counterArea.get(s));
        };
        EXPECT_TRUE(finite(fields[0], L::AverageSpeed::meanSpeed));
        EXPECT_TRUE(finite(fields[1], L::AverageWithStops::meanSpeed));
        EXPECT_TRUE(finite(fields[2], L::Odometer::meanSpeed));
        EXPECT_TRUE(finite(fields[2], L::Odometer::distance));
        EXPECT_TRUE(finite(fields[3], L::Maximum::maximum));
        EXPECT_TRUE(finite(fields[4], L::Maximum::maximum));
        EXPECT_TRUE(finite(fields[5], L::TimeToAccel::elapsed));
        EXPECT_TRUE(finite(fields[6], L::TravelTime::meanSpeed));
        EXPECT_TRUE(finite(fields[6], L::TravelTime::distance));
        EXPECT_TRUE(finite(fields[6], L::TravelTime::elapsed));
        EXPECT_FALSE(std::isnan(rig.record.minAccelTime));
        EXPECT_FALSE(std::isnan(rig.record.minTravelTime));
    }
}
