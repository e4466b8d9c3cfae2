/*
 * Checks that counters read back from a saved field state become usable again once they are
 * settled. States go from one rig through the record's bytes into freshly bound fields of a second
 * rig, and are compared with the originals with and without settling. Further tests skip the file
 * and put bad text or bad numbers straight into a field before settling it. Settling must come
 * after the read, since it works on what the read left in the field.
 */
#include "CounterRig.h"

#include "dashboard/FieldStateRecord.h"
#include "dashboard/LoadedCounters.h"
#include "geo/CFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace countertest;
using korv::ByteReader;
using korv::ByteWriter;
using korv::FieldStateRecord;
using korv::LoadedCounters;

namespace {

constexpr uint64_t kLongWatch = (uint64_t{3} << 32) + 123456; // past 32 bits: about 149 days

// Saves the fields' states as a layout file keeps them, then binds fresh fields of the same
// meanings on another dashboard, reads the states over them and settles them.
std::vector<korv::FieldState> saveAndReload(const std::vector<CField*>& saved, CounterRig& into,
                                            bool settle) {
    // Results keep the order of saved, so the callers' states[0] is the first field they passed.
    // They are copies, taken after settling if that was asked for.
    std::vector<korv::FieldState> out;
    for (const CField* f : saved) {
        ByteWriter w;
        FieldStateRecord::write(f->state, w);
        // Binding has to come before the read: it fills the counters from the rig's current
        // record, and the read then replaces only what the file holds.
        CField& fresh = into.bind(f->meaningId);
        const std::vector<uint8_t> bytes = w.take();
        ByteReader r(bytes);
        EXPECT_TRUE(FieldStateRecord::read(fresh.state, r));
        if (settle)
            LoadedCounters::settle(fresh);
        out.push_back(fresh.state);
    }
    return out;
}

} // namespace

TEST(LoadedCounters, CountersSurviveALayoutSaveAndReload) {
    CounterRig before;
    CField& average = before.bind(M::AverageSpeed);
    CField& odometer = before.bind(M::Odometer);
    CField& watch = before.bind(M::StopWatch);
    // A factor other than 1 shows whether settling turns the displayed text back into the
    // counter's own unit.
    average.state.unitFactor = 1.8518518518518519;
    for (int i = 0; i < 600; ++i)
        before.fix(20.0 + (i % 7), 0.97, 0.65);
    // The value text as the field shows it.
    average.state.valueText = korv::CFormat::format(
        "%05.1f", average.state.unitFactor * average.state.counterArea.get(L::AverageSpeed::meanSpeed));
    watch.state.counterArea.set(L::StopWatch::milliseconds, kLongWatch);

    CounterRig after;
    after.record.speedKnots = 55.0; // the refresh at binding leaves other values behind
    const auto states = saveAndReload({&average, &odometer, &watch}, after, true);

    const double mean = average.state.counterArea.get(L::AverageSpeed::meanSpeed);
    // The mean comes back from text with one decimal, so it may be off by half a tenth in the
    // shown unit, about 0.027 before the factor. A mean of 23 shows as 42.6, which gives 23.004
    // back.
    EXPECT_NEAR(states[0].counterArea.get(L::AverageSpeed::meanSpeed), mean,
                0.05 / average.state.unitFactor);
    EXPECT_EQ(states[0].counterArea.get(L::AverageSpeed::countedSeconds),
              average.state.counterArea.get(L::AverageSpeed::countedSeconds));
    // Unlike the mean, the distance must return exactly, with no rounding allowed.
    EXPECT_EQ(states[1].counterArea.get(L::Odometer::distance),
              odometer.state.counterArea.get(L::Odometer::distance));
    EXPECT_EQ(states[1].counterArea.get(L::Odometer::running), 1);
    // Only the low 32 bits come back: the three whole multiples of 2^32 are lost and 123456 ms
    // remain.
    EXPECT_EQ(states[2].counterArea.get(L::StopWatch::milliseconds), kLongWatch & 0xFFFFFFFFu);
}

TEST(LoadedCounters, WithoutSettlingTheCutValuesAreWrong) {
    // The fault settling mends: the file keeps four of the eight bytes of these values.
    CounterRig before;
    CField& average = before.bind(M::AverageSpeed);
    CField& odometer = before.bind(M::Odometer);
    for (int i = 0; i < 100; ++i)
        before.fix(20.0, 0.97, 0.65);
    average.state.counterArea.set(L::AverageSpeed::meanSpeed, 20.123456789);
    average.state.valueText = "020.1";
    CounterRig after;
    // A speed far from the saved 20 keeps the bytes left by binding from matching the saved ones
    // by chance.
    after.record.speedKnots = 3.0;
    const auto states = saveAndReload({&average, &odometer}, after, false);
    EXPECT_NE(states[0].counterArea.get(L::AverageSpeed::meanSpeed), 20.123456789);
    EXPECT_NE(states[1].counterArea.get(L::Odometer::distance),
              odometer.state.counterArea.get(L::Odometer::distance));
}

TEST(LoadedCounters, AnAverageWhoseTextHoldsNoNumberStartsOver) {
    for (const char* text : {"", "------  ", "abc"}) {
        CounterRig rig;
        CField& f = rig.bind(M::AverageSpeed);
        // The seconds must go along with the mean: a zero mean kept with 500 counted seconds would
        // stand for 500 seconds at rest.
        f.state.counterArea.set(L::AverageSpeed::countedSeconds, 500);
        f.state.valueText = text;
        LoadedCounters::settle(f);
        EXPECT_EQ(f.state.counterArea.get(L::AverageSpeed::meanSpeed), 0.0) << text;
        EXPECT_EQ(f.state.counterArea.get(L::AverageSpeed::countedSeconds), 0) << text;
    }
}

TEST(LoadedCounters, DamagedCounterBytesBecomeNumbers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        int32_t meaning;
        std::vector<korv::CounterSlot<double>> doubles;
    };
    // Each row lists floating-point counters of one meaning. They are all damaged at once, so
    // settling cannot lean on an intact one among them.
    const std::vector<Case> cases = {
        {M::AverageSpeedWithStops, {L::AverageWithStops::meanSpeed}},
        {M::Odometer, {L::Odometer::meanSpeed, L::Odometer::distance}},
        {M::MaxSpeed, {L::Maximum::maximum}},
        {M::MaxAltitude, {L::Maximum::maximum}},
        {M::TimeToAccel, {L::TimeToAccel::accelTarget, L::TimeToAccel::elapsed}},
        {M::TravelTime,
         {L::TravelTime::travelTarget, L::TravelTime::meanSpeed, L::TravelTime::distance,
          L::TravelTime::elapsed}},
    };
    for (const Case& c : cases) {
        for (double bad : {nan, inf, -inf}) {
            CounterRig rig;
            CField& f = rig.bind(c.meaning);
            for (auto slot : c.doubles)
                f.state.counterArea.set(slot, bad);
            LoadedCounters::settle(f);
            // Only finiteness is required here, not a particular value. isfinite rejects NaN as
            // well as both infinities.
            for (auto slot : c.doubles)
                EXPECT_TRUE(std::isfinite(f.state.counterArea.get(slot)))
                    << "meaning " << c.meaning << " offset " << slot.offset;
        }
    }
}
