/*
 * Pins the record format of GeoPointArchive and how reading treats a point. Writing is compared
 * with fixed bytes, while reading is fed records built by hand, so that flags and values can be
 * combined in ways a normal point would not give. Reading has three outcomes: a valid record
 * replaces the position, a record without the valid bit succeeds but only marks the point invalid,
 * and a damaged or short one fails and changes nothing.
 */
#include "geo/CachedGeoPoint.h"
#include "geo/GeoPointArchive.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

using korv::GeoPoint;
using korv::GeoPointArchive;

namespace {

constexpr double kPi = std::numbers::pi;

GeoPoint point(double lat, double lon) {
    GeoPoint p;
    p.set(lat, lon);
    return p;
}

// Takes longitude before latitude, as the record stores them, which is the reverse of point(lat,
// lon) above.
GeoPointArchive::Bytes record(double lon, double lat, uint8_t flags) {
    GeoPointArchive::Bytes b{};
    GeoPointArchive::putDouble(b.data(), lon);
    GeoPointArchive::putDouble(b.data() + 8, lat);
    b[16] = flags;
    return b;
}

} // namespace

// Byte-exact layout: longitude, latitude, flags; little-endian IEEE doubles.
TEST(GeoPointArchive, GoldenBytes) {
    const GeoPoint p = point(0.5, -2.5);
    const GeoPointArchive::Bytes expected = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0,
                                             0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F,
                                             0x01};
    EXPECT_EQ(GeoPointArchive::write(p), expected);

    GeoPoint east = point(-kPi / 2, kPi);
    // Writing stores flags beyond the valid bit too, so bit 4 must appear in the record; it is
    // reading that drops such bits.
    east.setFlag(4, true);
    const GeoPointArchive::Bytes eastExpected = {0x18, 0x2D, 0x44, 0x54, 0xFB, 0x21, 0x09, 0x40,
                                                 0x18, 0x2D, 0x44, 0x54, 0xFB, 0x21, 0xF9, 0xBF,
                                                 0x11};
    EXPECT_EQ(GeoPointArchive::write(east), eastExpected);

    GeoPoint read;
    ASSERT_TRUE(GeoPointArchive::read(read, expected.data()));
    EXPECT_TRUE(read.isValid());
    EXPECT_EQ(read.latitude.value, 0.5);
    EXPECT_EQ(read.longitude.value, -2.5);
}

TEST(GeoPointArchive, RoundTripKeepsValuesBitForBit) {
    // The last point holds 5e-324, the smallest positive double, which any detour through float or
    // rounded text would lose.
    for (const GeoPoint& p : {point(0.0, 0.0), point(kPi / 2, kPi), point(-kPi / 2, -3.0),
                              point(0.9730398, 0.6565), point(-1e-300, 5e-324)}) {
        const auto bytes = GeoPointArchive::write(p);
        GeoPoint back;
        ASSERT_TRUE(GeoPointArchive::read(back, bytes.data()));
        EXPECT_TRUE(back.equals(p));
        EXPECT_EQ(GeoPointArchive::write(back), bytes);
    }
}

TEST(GeoPointArchive, ReadingKeepsOnlyTheValidBit) {
    GeoPoint p;
    p.setFlag(6, true);
    // The temporary record lives until the full expression ends, so the pointer is still good
    // while read runs. Bit 6 is set both in the point and in the record, and must survive from
    // neither.
    ASSERT_TRUE(GeoPointArchive::read(p, record(0.25, 0.5, 0xFF).data()));
    EXPECT_EQ(p.flags, 0x01);
    EXPECT_EQ(p.longitude.value, 0.25);
    EXPECT_EQ(p.latitude.value, 0.5);
}

TEST(GeoPointArchive, InvalidRecordMarksInvalidAndLeavesValues) {
    for (const uint8_t flags : {uint8_t{0x00}, uint8_t{0xFE}, uint8_t{0x02}}) {
        GeoPoint p = point(0.1, 0.2);
        // A record without the valid bit is well formed, so read returns true, yet its 1.5 and
        // -0.75 must not reach the point.
        ASSERT_TRUE(GeoPointArchive::read(p, record(1.5, -0.75, flags).data()));
        EXPECT_EQ(p.flags, 0x00) << int(flags);
        EXPECT_EQ(p.latitude.value, 0.1);
        EXPECT_EQ(p.longitude.value, 0.2);
    }
}

TEST(GeoPointArchive, OutOfRangeRecordLeavesThePointAsItWas) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Latitude 2.0 lies beyond pi/2, about 1.571, and longitude -pi is refused because the range
    // is open at its western end.
    const struct {
        const char* name;
        double lon;
        double lat;
    } damaged[] = {{"latitude_past_pole", 0.0, 2.0},
                   {"longitude_minus_pi", -kPi, 0.0},
                   {"longitude_in_degrees", 37.6, 0.97},
                   {"nan", nan, nan},
                   {"infinity", std::numeric_limits<double>::infinity(), 0.0}};
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.name);
        // The valid bit is set, so that it is the values and not the flags that lead to refusal.
        const auto bytes = record(d.lon, d.lat, 0x01);

        GeoPoint valid = point(0.3, 0.4);
        EXPECT_FALSE(GeoPointArchive::read(valid, bytes.data()));
        EXPECT_TRUE(valid.isValid());
        EXPECT_EQ(valid.latitude.value, 0.3);
        EXPECT_EQ(valid.longitude.value, 0.4);

        // A point that never had a position does not become a valid one at (0, 0).
        GeoPoint never;
        EXPECT_FALSE(GeoPointArchive::read(never, bytes.data()));
        EXPECT_FALSE(never.isValid());
        EXPECT_EQ(never.latitude.value, 0.0);
        EXPECT_EQ(never.longitude.value, 0.0);
    }
}

TEST(GeoPointArchive, ShortRecordIsRefused) {
    const auto full = GeoPointArchive::write(point(0.5, 0.5));
    GeoPoint p = point(0.1, 0.1);
    // One byte short: the span overload knows the length and can refuse, which the pointer
    // overload has no way to do.
    const std::vector<uint8_t> shortRecord(full.begin(), full.end() - 1);
    EXPECT_FALSE(GeoPointArchive::read(p, std::span<const uint8_t>(shortRecord)));
    EXPECT_EQ(p.latitude.value, 0.1);
    EXPECT_TRUE(GeoPointArchive::read(p, std::span<const uint8_t>(full)));
    EXPECT_EQ(p.latitude.value, 0.5);
}

TEST(GeoPointArchive, ReadingIntoACachedPointRenewsItsRadii) {
    korv::CachedGeoPoint p;
    // The cosine of 1.2 radians is about 0.362, so a cache that outlived the read could not pass
    // for the exact 1.0 expected at the equator.
    p.set(1.2, 0.0);
    (void)p.offsetTo(p);
    ASSERT_NE(p.cachedCos(), korv::CachedGeoPoint::kNoCos);
    ASSERT_TRUE(GeoPointArchive::read(p, record(0.0, 0.0, 0x01).data()));
    EXPECT_EQ(p.cosLatitudeValue(), 1.0);
}
