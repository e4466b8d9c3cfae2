/*
 * Pins the byte layout of a stored field state and checks reading it back. A sample state is
 * written to bytes, compared with a hand-made record, and then read over other states, both whole
 * and cut short. Reading leaves alone what the record does not hold, and changes nothing when the
 * record ends early.
 */
#include "dashboard/FieldStateRecord.h"

#include <gtest/gtest.h>

#include <vector>

using korv::ByteReader;
using korv::ByteWriter;
using korv::FieldState;
using korv::FieldStateRecord;
using Bytes = std::vector<uint8_t>;

namespace {

FieldState sample() {
    FieldState s;
    s.unitFactor = 1.0;
    s.unitLabelEnglish = "m";
    s.unitLabelRussian = "м";
    s.valueText = "12";
    // Each byte holds its own index, so a piece written from the wrong place shows up in the
    // comparison.
    for (std::size_t i = 0; i < s.counterArea.bytes.size(); ++i)
        s.counterArea.bytes[i] = static_cast<uint8_t>(i);
    return s;
}

Bytes recordOf(const FieldState& s) {
    ByteWriter w;
    FieldStateRecord::write(s, w);
    return w.take();
}

} // namespace

// Texts are stored as FF FE FF, a length, then two bytes per character, low byte first. The
// counter pieces are not in memory order, and bytes 12 to 15 are not stored, so 36 of 40 appear.
TEST(FieldStateRecordTest, GoldenBytes) {
    Bytes expected = {
        0, 0, 0, 0, 0, 0, 0xF0, 0x3F,          // unitFactor 1.0
        0xFF, 0xFE, 0xFF, 0x01, 'm', 0,        // unitLabelEnglish
        0xFF, 0xFE, 0xFF, 0x01, 0x3C, 0x04,    // unitLabelRussian "м"
    };
    for (int text = 0; text < 4; ++text) // target waypoint: four empty texts
        expected.insert(expected.end(), {0xFF, 0xFE, 0xFF, 0x00});
    expected.insert(expected.end(), 17 + 8 + 4 + 4, 0); // no position, altitude, both times
    expected.insert(expected.end(), {0xFF, 0xFE, 0xFF, 0x02, '1', 0, '2', 0}); // valueText
    expected.insert(expected.end(), {0xFF, 0xFE, 0xFF, 0x00, 0xFF, 0xFE, 0xFF, 0x00}); // captions
    // Counter area pieces: bytes 16-23, 24-31, 8-11, 0-7, 32-39.
    for (int b : {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 8, 9, 10, 11,
                  0, 1, 2, 3, 4, 5, 6, 7, 32, 33, 34, 35, 36, 37, 38, 39})
        expected.push_back(static_cast<uint8_t>(b));
    EXPECT_EQ(recordOf(sample()), expected);
}

TEST(FieldStateRecordTest, ReadOverAStateKeepsTheUnstoredBytes) {
    FieldState target;
    // 0xCC differs from every index 0 to 39, so an untouched byte cannot pass for a stored one.
    target.counterArea.bytes.fill(0xCC);
    target.targetWaypoint.data.name = "old";
    const Bytes bytes = recordOf(sample());
    ByteReader r(bytes);
    ASSERT_TRUE(FieldStateRecord::read(target, r));
    EXPECT_EQ(r.remaining(), 0u);
    for (std::size_t i = 0; i < target.counterArea.bytes.size(); ++i) {
        const bool stored = i < 12 || i >= 16;
        EXPECT_EQ(target.counterArea.bytes[i], stored ? i : 0xCC) << i;
    }
    EXPECT_EQ(target.unitLabelRussian, "м");
    EXPECT_EQ(target.valueText, "12");
    EXPECT_TRUE(target.targetWaypoint.data.name.empty());
}

TEST(FieldStateRecordTest, CutShortRecordChangesNothing) {
    const Bytes bytes = recordOf(sample());
    // Tries every cut from empty to one byte short, so a failure in the last piece must also leave
    // the earlier ones unapplied.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        FieldState target;
        target.valueText = "kept";
        ByteReader r(std::span<const uint8_t>(bytes.data(), length));
        EXPECT_FALSE(FieldStateRecord::read(target, r)) << length;
        EXPECT_EQ(target.valueText, "kept");
        EXPECT_EQ(target.counterArea, korv::CounterArea{});
    }
}
