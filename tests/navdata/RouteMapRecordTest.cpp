/*
 * Tests how RouteMapRecord saves the settings of a route map as a binary record and restores them.
 * The golden bytes and fillSample describe the same map, so writing and reading are each checked
 * against a fixed layout. Further tests write one map and read it into another to see which values
 * are corrected, kept or dropped on the way. The last ones feed a wrong tag, a short record and a
 * damaged length, and expect read to fail and leave the checked fields of the map as they were.
 */
#include "navdata/RouteMapRecord.h"

#include "NavTestPoints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using korv::ByteReader;
using korv::ByteWriter;
using korv::CalibrationEntry;
using korv::RouteMap;
using korv::RouteMapRecord;
using Bytes = std::vector<uint8_t>;

namespace {

// The route map behind the golden record below.
void fillSample(RouteMap& map) {
    // Several values, such as the colour depth 8 and the waypoint radius 100, differ from the 16
    // and 160 of a new map, so a field that was not read shows up.
    map.waypoints().hidden = 1;
    map.accompaniment = 1;
    map.currentTrack().hidden = 0;
    map.hideImage = 1;
    map.imagePath = "/Ж";
    map.colourDepth = 8;
    map.waypoints().nameHidden = 0;
    CalibrationEntry first;
    first.pixelX = 10;
    first.pixelY = 20;
    first.position.set(0.5, 1.0);
    // The record has room for two entries; with one given, the second is written as an invalid
    // point at pixel 0, 0.
    map.calibration = {first};
    map.mapScale = 2.0;
    map.mapCentre.set(0.25, -0.5);
    map.waypoints().soundRadius = 100.0;
    map.waypoints().soundEnabled = 0;
    map.orientatingTrack().soundRadius = 160.0;
    map.orientatingTrack().soundEnabled = 1;
}

// Later tests cut this array by offset: the tag fills bytes 0 to 9, four flags follow, and
// imagePath fills bytes 26 to 33. A change of layout must be carried over to them. Longitude comes
// before latitude, and both calibration points come before both pixel pairs.
const Bytes kGolden = {
    0xFF, 0xFE, 0xFF, 0x03, 0x61, 0x00, 0x57, 0x00, 0x32, 0x00, // "aW2"
    0x01, 0x00, 0x00, 0x00,                                     // waypoints hidden
    0x01, 0x00, 0x00, 0x00,                                     // accompaniment
    0x00, 0x00, 0x00, 0x00,                                     // current track hidden
    0x01, 0x00, 0x00, 0x00,                                     // hideImage
    0xFF, 0xFE, 0xFF, 0x02, 0x2F, 0x00, 0x16, 0x04,             // imagePath "/Ж"
    0x08, 0x00, 0x00, 0x00,                                     // colourDepth
    0x00, 0x00, 0x00, 0x00,                                     // waypoints nameHidden
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,             // entry 1: longitude 1.0
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F, 0x01,       //   latitude 0.5, valid
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,             // entry 2: missing
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,       //   invalid point
    0x0A, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00,             // entry 1 pixel 10, 20
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,             // entry 2 pixel 0, 0
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40,             // mapScale 2.0
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0xBF,             // mapCentre: longitude -0.5
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD0, 0x3F, 0x01,       //   latitude 0.25, valid
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x59, 0x40,             // waypoints soundRadius 100
    0x00, 0x00, 0x00, 0x00,                                     // waypoints soundEnabled
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x64, 0x40,             // orientating soundRadius 160
    0x01, 0x00, 0x00, 0x00,                                     // orientating soundEnabled
};

Bytes recordOf(const RouteMap& map) {
    ByteWriter w;
    RouteMapRecord::write(map, w);
    return w.take();
}

void expectSampleRead(const RouteMap& map) {
    EXPECT_EQ(map.waypoints().hidden, 1);
    EXPECT_EQ(map.accompaniment, 1);
    EXPECT_EQ(map.currentTrack().hidden, 0);
    EXPECT_EQ(map.hideImage, 1);
    EXPECT_EQ(map.imagePath, "/Ж");
    EXPECT_EQ(map.colourDepth, 8);
    EXPECT_EQ(map.waypoints().nameHidden, 0);
    // ASSERT_EQ leaves only this helper, not the calling test, but that is enough to keep
    // calibration[0] from being read in an empty list.
    ASSERT_EQ(map.calibration.size(), 1u);
    EXPECT_EQ(map.calibration[0].pixelX, 10);
    EXPECT_EQ(map.calibration[0].pixelY, 20);
    EXPECT_EQ(map.calibration[0].position.latitude.value, 0.5);
    EXPECT_EQ(map.calibration[0].position.longitude.value, 1.0);
    // Not part of the record; one entry gives no distance to work a scale out from.
    EXPECT_EQ(map.metresPerPixelX, 0.0);
    EXPECT_EQ(map.mapScale, 2.0);
    EXPECT_TRUE(map.mapCentre.isValid());
    EXPECT_EQ(map.mapCentre.latitude.value, 0.25);
    EXPECT_EQ(map.mapCentre.longitude.value, -0.5);
    EXPECT_EQ(map.waypoints().soundRadius, 100.0);
    EXPECT_EQ(map.waypoints().soundEnabled, 0);
    EXPECT_EQ(map.orientatingTrack().soundRadius, 160.0);
    EXPECT_EQ(map.orientatingTrack().soundEnabled, 1);
}

} // namespace

TEST(RouteMapRecordTest, WritesTheGoldenRecord) {
    RouteMap map;
    fillSample(map);
    EXPECT_EQ(recordOf(map), kGolden);
}

TEST(RouteMapRecordTest, ReadsTheGoldenRecord) {
    RouteMap map;
    ByteReader r(kGolden);
    ASSERT_TRUE(RouteMapRecord::read(map, r));
    // Nothing may be left over, as whatever follows the record in a stream would then be read from
    // the wrong place.
    EXPECT_EQ(r.remaining(), 0u);
    expectSampleRead(map);
}

TEST(RouteMapRecordTest, RoundTripRestoresBothCalibrationEntriesAndTheScale) {
    RouteMap source;
    CalibrationEntry a, b;
    a.pixelX = 0;
    a.pixelY = 0;
    a.position.set(korv::test::radians(55.0), korv::test::radians(37.0));
    b.pixelX = 10;
    b.pixelY = 20;
    // 100 m east and 400 m south over 10 and 20 pixels gives 10 and 20 m a pixel. North is
    // negative because pixel rows count downwards.
    ASSERT_TRUE(b.position.moveBy(a.position, 100.0, -400.0));
    source.calibration = {a, b, a}; // only the first two are kept
    // Longer than 254 characters, so the length prefix takes its 16-bit form.
    source.imagePath = std::string(300, 'p');
    source.colourDepth = 16;
    const Bytes bytes = recordOf(source);

    RouteMap back;
    ByteReader r(bytes);
    ASSERT_TRUE(RouteMapRecord::read(back, r));
    ASSERT_EQ(back.calibration.size(), 2u);
    EXPECT_EQ(back.calibration[1].pixelY, 20);
    EXPECT_TRUE(back.calibration[1].position.equals(b.position));
    // The record holds no metres per pixel, so these values are worked out anew from the two
    // restored entries.
    EXPECT_NEAR(back.metresPerPixelX, 10.0, 1e-6);
    EXPECT_NEAR(back.metresPerPixelY, 20.0, 1e-6);
    EXPECT_EQ(back.imagePath, source.imagePath);
    EXPECT_EQ(back.colourDepth, 16);
    // Writing the restored map gives the same bytes, so the third calibration entry is the only
    // thing the trip loses here.
    EXPECT_EQ(recordOf(back), bytes);
}

TEST(RouteMapRecordTest, ColourDepthOtherThanEightOrSixteenBecomesFour) {
    // -8 becomes 4 and not 8: the sign counts. A new map has 16, so a 4 cannot be a value left
    // over.
    const std::pair<int32_t, int32_t> cases[] = {{16, 16}, {8, 8}, {4, 4}, {24, 4}, {0, 4}, {-8, 4}, {32, 4}};
    for (const auto& [stored, expected] : cases) {
        RouteMap source;
        source.colourDepth = stored;
        RouteMap back;
        const Bytes bytes = recordOf(source);
        ByteReader r(bytes);
        ASSERT_TRUE(RouteMapRecord::read(back, r));
        EXPECT_EQ(back.colourDepth, expected) << stored;
    }
}

TEST(RouteMapRecordTest, MapScaleIsNeverNegative) {
    // NaN compares false with everything, so a plain test for a scale below zero would let it
    // through.
    const std::pair<double, double> cases[] = {
        {-5.0, 0.0}, {0.0, 0.0}, {3.5, 3.5}, {std::numeric_limits<double>::quiet_NaN(), 0.0}};
    for (const auto& [stored, expected] : cases) {
        RouteMap source;
        source.mapScale = stored;
        RouteMap back;
        // A value that no case expects, so a scale of 0 must have been set by the read.
        back.mapScale = 9.0;
        const Bytes bytes = recordOf(source);
        ByteReader r(bytes);
        ASSERT_TRUE(RouteMapRecord::read(back, r));
        EXPECT_EQ(back.mapScale, expected) << stored;
    }
}

TEST(RouteMapRecordTest, SoundRadiusIsTakenOnlyWhenPositive) {
    // A radius of zero or less leaves the reading map's own 77 in place, unlike the map scale,
    // which is set to 0.
    const std::pair<double, double> cases[] = {{0.0, 77.0}, {-1.0, 77.0}, {50.0, 50.0}};
    for (const auto& [stored, expected] : cases) {
        RouteMap source;
        source.waypoints().soundRadius = stored;
        source.orientatingTrack().soundRadius = stored;
        RouteMap back;
        back.waypoints().soundRadius = 77.0;
        back.orientatingTrack().soundRadius = 77.0;
        const Bytes bytes = recordOf(source);
        ByteReader r(bytes);
        ASSERT_TRUE(RouteMapRecord::read(back, r));
        EXPECT_EQ(back.waypoints().soundRadius, expected) << stored;
        EXPECT_EQ(back.orientatingTrack().soundRadius, expected) << stored;
    }
}

TEST(RouteMapRecordTest, CalibrationEntryWithInvalidPointIsNotRestored) {
    RouteMap source;
    CalibrationEntry noPosition;
    noPosition.pixelX = 120;
    noPosition.pixelY = 80;
    CalibrationEntry second;
    second.pixelX = 5;
    second.position.set(0.1, 0.2);
    source.calibration = {noPosition, second};
    RouteMap back;
    // Two entries beforehand show that reading replaces the list instead of adding to it.
    back.calibration = {second, second};
    const Bytes bytes = recordOf(source);
    ByteReader r(bytes);
    ASSERT_TRUE(RouteMapRecord::read(back, r));
    ASSERT_EQ(back.calibration.size(), 1u);
    // The invalid first entry is dropped together with its pixel, and the second moves up to index
    // 0.
    EXPECT_EQ(back.calibration[0].pixelX, 5);
}

TEST(RouteMapRecordTest, WrongTagFailsAndReadsNothingFurther) {
    // The tag must match exactly: case, length and a trailing space all count.
    for (const char* tag : {"aW3", "aw2", "aW2 ", ""}) {
        ByteWriter w;
        w.writeText(tag);
        const std::size_t tagSize = w.bytes().size();
        // The golden record without its 10-byte tag follows, so only the tag can be the cause of
        // the failure.
        w.writeRaw(std::span<const uint8_t>(kGolden).subspan(10));
        RouteMap map;
        ByteReader r(w.bytes());
        EXPECT_FALSE(RouteMapRecord::read(map, r)) << tag;
        EXPECT_EQ(r.position(), tagSize) << tag;
        // The value of a new map, not the 8 of the record.
        EXPECT_EQ(map.colourDepth, 16);
        EXPECT_EQ(map.waypoints().hidden, 0);
    }
}

TEST(RouteMapRecordTest, RecordCutShortAnywhereFailsAndChangesNothing) {
    // Every length short of the whole record is tried. With only the last byte gone, all the
    // earlier fields can be read, yet none of those checked may reach the map, so the values have
    // to be held back until the whole record has been read.
    for (std::size_t length = 0; length < kGolden.size(); ++length) {
        RouteMap map;
        ByteReader r(std::span<const uint8_t>(kGolden.data(), length));
        EXPECT_FALSE(RouteMapRecord::read(map, r)) << length;
        EXPECT_EQ(map.waypoints().hidden, 0) << length;
        EXPECT_EQ(map.accompaniment, 0) << length;
        EXPECT_TRUE(map.imagePath.empty()) << length;
        // A new map has the sound on and the record has it off.
        EXPECT_EQ(map.waypoints().soundEnabled, 1) << length;
        EXPECT_LE(r.position(), length);
    }
}

TEST(RouteMapRecordTest, DamagedTextLengthFailsWithoutAllocating) {
    // Everything before imagePath: the tag and four flags, 10 + 16 bytes.
    Bytes damaged(kGolden.begin(), kGolden.begin() + 26);
    // imagePath claims 2^32 - 2 UTF-16 units.
    const Bytes huge = {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF};
    damaged.insert(damaged.end(), huge.begin(), huge.end());
    // Carries on behind the golden imagePath, so the claimed length is the only damage.
    damaged.insert(damaged.end(), kGolden.begin() + 34, kGolden.end());
    RouteMap map;
    ByteReader r(damaged);
    EXPECT_FALSE(RouteMapRecord::read(map, r));
    EXPECT_TRUE(map.imagePath.empty());
}
