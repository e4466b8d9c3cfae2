/*
 * Pins the binary record of a RoutePoint from both sides: one fixed point is written and compared
 * with literal bytes, then read back and compared with the original. Reading must also be all or
 * nothing, so a record cut short leaves the target point as it was.
 */
#include "navdata/RoutePointRecord.h"

#include <gtest/gtest.h>

#include <vector>

using korv::ByteReader;
using korv::ByteWriter;
using korv::RoutePoint;
using korv::RoutePointRecord;
using Bytes = std::vector<uint8_t>;

namespace {

RoutePoint sample() {
    RoutePoint p;
    p.data.name = "Tarnwhelm";
    p.data.symbol = "Дом";
    p.data.voiceFile = "v.wav";
    p.data.position.set(1.0, 0.5);
    p.data.altitude = 145.0;
    p.data.time = 1009843200;
    p.data.insideTime = -1;
    return p;
}

} // namespace

TEST(RoutePointRecordTest, GoldenBytes) {
    ByteWriter w;
    RoutePointRecord::write(sample(), w);
    // Strings are UTF-16 little-endian behind FF FE FF and a count of code units, so "Дом" counts
    // 3 though it takes six bytes. Longitude 0.5 goes before latitude 1.0, the reverse of set()'s
    // argument order.
    const Bytes expected = {
        0xFF, 0xFE, 0xFF, 0x09, 'T', 0, 'a', 0, 'r', 0, 'n', 0, 'w', 0, 'h', 0, 'e', 0, 'l', 0,
        'm', 0,                                                      // name
        0xFF, 0xFE, 0xFF, 0x03, 0x14, 0x04, 0x3E, 0x04, 0x3C, 0x04, // symbol "Дом"
        0xFF, 0xFE, 0xFF, 0x00,                                      // sourceFile
        0xFF, 0xFE, 0xFF, 0x05, 'v', 0, '.', 0, 'w', 0, 'a', 0, 'v', 0, // voiceFile
        0, 0, 0, 0, 0, 0, 0xE0, 0x3F, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0x01, // position
        0, 0, 0, 0, 0, 0x20, 0x62, 0x40,                             // altitude 145.0
        0x00, 0xFC, 0x30, 0x3C,                                      // time
        0xFF, 0xFF, 0xFF, 0xFF,                                      // insideTime
    };
    EXPECT_EQ(w.bytes(), expected);
}

TEST(RoutePointRecordTest, RoundTripAndTruncation) {
    ByteWriter w;
    RoutePointRecord::write(sample(), w);
    const Bytes bytes = w.take();

    RoutePoint back;
    // An offset is planted first, so the check after read() can show that a newly read position
    // drops the old cache.
    back.computeOffsetFrom(korv::GeoPoint{}, RoutePoint::kCurrentFixKey);
    ByteReader r(bytes);
    ASSERT_TRUE(RoutePointRecord::read(back, r));
    EXPECT_TRUE(back == sample());
    EXPECT_FALSE(back.hasOffset(RoutePoint::kCurrentFixKey));

    // The full record is 83 bytes, so this tries lengths 0 to 82.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        RoutePoint kept;
        kept.data.name = "kept";
        ByteReader cut(std::span<const uint8_t>(bytes.data(), length));
        EXPECT_FALSE(RoutePointRecord::read(kept, cut)) << length;
        EXPECT_EQ(kept.data.name, "kept");
    }
}
