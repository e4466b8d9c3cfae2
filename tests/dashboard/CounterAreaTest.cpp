/*
 * Pins the byte layout of CounterArea, a 40-byte block whose slots are read and written through
 * typed get and set calls. The layout tests write values through slots and compare the whole block
 * with literal little-endian bytes, so a moved offset, a changed width or a stray write shows up.
 * The others check that slots of one meaning don't collide and that clear stays within its range.
 * Different meanings reuse the same bytes, so what a byte stands for depends on the field that
 * owns the block.
 */
#include "dashboard/CounterArea.h"

#include <gtest/gtest.h>

#include <cmath>

using korv::CounterArea;
using L = korv::CounterLayout;

namespace {

// A nonzero fill makes the bytes that no set call wrote stand out in a comparison.
CounterArea::Bytes filled(uint8_t value) {
    CounterArea::Bytes b;
    b.fill(value);
    return b;
}

} // namespace

TEST(CounterAreaTest, TravelTimeLayoutBytes) {
    CounterArea a;
    a.bytes = filled(0xEE);
    a.set(L::TravelTime::travelTarget, 0.21708);
    a.set(L::TravelTime::armed, 1);
    a.set(L::TravelTime::meanSpeed, 2.0);
    a.set(L::TravelTime::distance, -1.5);
    a.set(L::TravelTime::elapsed, 0.5);
    const CounterArea::Bytes expected = {
        0x9A, 0xCE, 0x4E, 0x06, 0x47, 0xC9, 0xCB, 0x3F, // travelTarget 0.21708
        0x01, 0x00, 0x00, 0x00, 0xEE, 0xEE, 0xEE, 0xEE, // armed; 12-15 untouched
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, // meanSpeed 2.0
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0xBF, // distance -1.5
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F, // elapsed 0.5
    };
    EXPECT_EQ(a.bytes, expected);
    EXPECT_EQ(a.get(L::TravelTime::travelTarget), 0.21708);
    EXPECT_EQ(a.get(L::TravelTime::armed), 1);
    EXPECT_EQ(a.get(L::TravelTime::distance), -1.5);
}

TEST(CounterAreaTest, IntegerMeaningsLayoutBytes) {
    CounterArea a;
    a.bytes = filled(0xEE);
    // 1800 is 0x0708 and is stored low byte first, as 08 07. The -2 below becomes FE FF FF FF and
    // must come back as -2, so that slot is signed.
    a.set(L::AverageWithStops::restThreshold, 1800);
    a.set(L::AverageWithStops::countedSeconds, -2);
    a.set(L::AverageWithStops::stopSeconds, 0x01020304);
    a.set(L::AverageWithStops::meanSpeed, 1.0);
    const CounterArea::Bytes expected = {
        0x08, 0x07, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, // restThreshold, countedSeconds
        0x04, 0x03, 0x02, 0x01, 0xEE, 0xEE, 0xEE, 0xEE, // stopSeconds
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F, // meanSpeed
        0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE,
    };
    EXPECT_EQ(a.bytes, expected);
    EXPECT_EQ(a.get(L::AverageWithStops::countedSeconds), -2);
}

TEST(CounterAreaTest, StopWatchAndOdometerLayoutBytes) {
    // Not filled first, so the zeros expected in the gaps, such as bytes 4 to 7, also pin that a
    // new area starts out zeroed.
    CounterArea watch;
    watch.set(L::StopWatch::running, 1);
    // Wider than 32 bits: a slot cut to four bytes would lose the 02 01 expected in bytes 12 and
    // 13.
    watch.set(L::StopWatch::milliseconds, uint64_t{0x0000010203040506});
    watch.set(L::StopWatch::previousMilliseconds, uint64_t{0xFFFFFFFFFFFFFFFF});
    const CounterArea::Bytes watchBytes = {
        0x01, 0, 0, 0, 0, 0, 0, 0,
        0x06, 0x05, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00,
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    };
    EXPECT_EQ(watch.bytes, watchBytes);
    EXPECT_EQ(watch.get(L::StopWatch::previousMilliseconds), 0xFFFFFFFFFFFFFFFFull);

    CounterArea odo;
    odo.set(L::Odometer::running, 1);
    odo.set(L::Odometer::distance, 4.0);
    odo.set(L::Odometer::meanSpeed, 8.0);
    // 256 has its only set bit in the second byte, so bytes 24 and 25 must read 00 01.
    odo.set(L::Odometer::countedSeconds, 256);
    const CounterArea::Bytes odoBytes = {
        0x01, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0x10, 0x40,
        0, 0, 0, 0, 0, 0, 0x20, 0x40,
        0x00, 0x01, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0,
    };
    EXPECT_EQ(odo.bytes, odoBytes);
}

TEST(CounterAreaTest, SlotsOfOneMeaningDoNotOverlapAndFitTheArea) {
    struct Slot {
        std::size_t offset, size;
    };
    // The sizes are written by hand, 4 or 8 bytes to match each slot's type. A new slot has to be
    // added to its meaning's row, or an overlap goes unnoticed.
    const std::vector<std::vector<Slot>> meanings = {
        {{L::GpsTime::dateOrderCopy.offset, 4}, {L::GpsTime::spareCopy.offset, 4}, {L::GpsTime::gmt.offset, 4}},
        {{L::AverageSpeed::countedSeconds.offset, 4}, {L::AverageSpeed::meanSpeed.offset, 8}},
        {{L::AverageWithStops::restThreshold.offset, 4}, {L::AverageWithStops::countedSeconds.offset, 4},
         {L::AverageWithStops::stopSeconds.offset, 4}, {L::AverageWithStops::meanSpeed.offset, 8}},
        {{L::Odometer::running.offset, 4}, {L::Odometer::distance.offset, 8},
         {L::Odometer::meanSpeed.offset, 8}, {L::Odometer::countedSeconds.offset, 4}},
        {{L::TimeToAccel::accelTarget.offset, 8}, {L::TimeToAccel::armed.offset, 4}, {L::TimeToAccel::elapsed.offset, 8}},
        {{L::TravelTime::travelTarget.offset, 8}, {L::TravelTime::armed.offset, 4}, {L::TravelTime::meanSpeed.offset, 8},
         {L::TravelTime::distance.offset, 8}, {L::TravelTime::elapsed.offset, 8}},
        {{L::StopWatch::running.offset, 4}, {L::StopWatch::milliseconds.offset, 8},
         {L::StopWatch::previousMilliseconds.offset, 8}},
    };
    for (std::size_t m = 0; m < meanings.size(); ++m) {
        // Starts afresh for each meaning, since only slots of the same meaning must keep apart.
        std::array<int, CounterArea::kSize> used{};
        for (const Slot& s : meanings[m]) {
            // Has to end the test on failure, because the loop below would otherwise index past
            // the end of used.
            ASSERT_LE(s.offset + s.size, CounterArea::kSize) << m;
            for (std::size_t i = s.offset; i < s.offset + s.size; ++i)
                EXPECT_EQ(used[i]++, 0) << "meaning group " << m << " byte " << i;
        }
    }
}

TEST(CounterAreaTest, ClearTouchesOnlyItsRange) {
    CounterArea a;
    a.bytes = filled(0x11);
    a.clear(0, 8);
    for (std::size_t i = 0; i < CounterArea::kSize; ++i)
        EXPECT_EQ(a.bytes[i], i < 8 ? 0 : 0x11) << i;
    // The range would run to byte 136 but is cut at the end of the block: byte 39 is zeroed and
    // byte 35 keeps its 0x11.
    a.clear(36, 100); // never past the end
    EXPECT_EQ(a.bytes[35], 0x11);
    EXPECT_EQ(a.bytes[39], 0);
}
