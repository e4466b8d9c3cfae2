/*
 * Covers the whole behaviour of GeoPoint: flags and copying, range checks, conversion to and from
 * degrees and minutes, metre offsets, moves by metres or angles, the turn test and compass angles.
 * Angles are stored in radians, so helpers convert from degrees and expected values repeat the
 * same multiplication where exact equality is wanted. Metre results are compared with the formulas
 * in wgs84ref, with tolerances for rounding. A rule running through the setters and moves that
 * check their input is that failure leaves values and validity untouched, which expectUnchanged
 * verifies. CachedGeoPoint is used where cached scales could alter a result.
 */
#include "geo/CachedGeoPoint.h"
#include "geo/GeoPoint.h"
#include "Wgs84Reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

using korv::CachedGeoPoint;
using korv::Coordinate;
using korv::GeoPoint;
using korv::Offset;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

GeoPoint pointDeg(double latDeg, double lonDeg) {
    GeoPoint p;
    p.set(latDeg * kDeg, lonDeg * kDeg);
    return p;
}

// Compares without tolerance, so a value that was stored again after conversion, and so came out a
// last bit different, already counts as changed.
void expectUnchanged(const GeoPoint& p, double lat, double lon, bool valid) {
    EXPECT_EQ(p.latitude.value, lat);
    EXPECT_EQ(p.longitude.value, lon);
    EXPECT_EQ(p.isValid(), valid);
}

} // namespace

// --- construction, copying, flags ---------------------------------------------------------

TEST(GeoPointBasics, NewPointIsInvalidAtZeroWithFixedKinds) {
    const GeoPoint p;
    EXPECT_FALSE(p.isValid());
    EXPECT_EQ(p.flags, 0);
    EXPECT_EQ(p.latitude.value, 0.0);
    EXPECT_EQ(p.longitude.value, 0.0);
    EXPECT_EQ(p.latitude.kind, Coordinate::Latitude);
    EXPECT_EQ(p.longitude.kind, Coordinate::Longitude);
}

TEST(GeoPointBasics, SetStoresWithoutCheckAndMakesValid) {
    GeoPoint p;
    p.set(7.0, -9.0); // far outside any range: set does not check
    expectUnchanged(p, 7.0, -9.0, true);
}

TEST(GeoPointBasics, CopyAndAssignmentTakeValuesAndAllFlagsButNotKinds) {
    GeoPoint source = pointDeg(12.5, -33.25);
    source.setFlag(5, true);
    const GeoPoint copy(source);
    EXPECT_EQ(copy.flags, source.flags);
    EXPECT_EQ(copy.latitude.value, source.latitude.value);
    EXPECT_EQ(copy.longitude.value, source.longitude.value);

    GeoPoint assigned = pointDeg(1.0, 2.0);
    assigned = source;
    EXPECT_EQ(assigned.flags, source.flags);
    EXPECT_EQ(assigned.latitude.value, source.latitude.value);
    EXPECT_EQ(assigned.longitude.value, source.longitude.value);
    EXPECT_EQ(assigned.latitude.kind, Coordinate::Latitude);
    EXPECT_EQ(assigned.longitude.kind, Coordinate::Longitude);

    // Assigning an invalid point makes the target invalid, with the source's values.
    GeoPoint invalid;
    // A value other than zero tells copying the source's coordinates apart from merely resetting
    // the target when the source is invalid.
    invalid.latitude.value = 0.25;
    assigned = invalid;
    EXPECT_FALSE(assigned.isValid());
    EXPECT_EQ(assigned.latitude.value, 0.25);

    // Goes through a reference because compilers may warn about a plain self-assignment; the
    // operator still gets the same object on both sides and must keep its values and flags.
    GeoPoint& self = source;
    source = self;
    EXPECT_EQ(source.latitude.value, 12.5 * kDeg);
    EXPECT_TRUE(source.flag(5));
}

TEST(GeoPointBasics, FlagBitsByNumber) {
    GeoPoint p = pointDeg(1.0, 1.0);
    p.setFlag(3, true);
    // Bit 0 is the valid flag and bit 3 was just set, giving 0x01 + 0x08 = 0x09. Invalidating
    // clears bit 0 alone, so 0x08 remains.
    EXPECT_EQ(p.flags, 0x09);
    EXPECT_TRUE(p.flag(3));
    p.invalidate();
    EXPECT_EQ(p.flags, 0x08);
    EXPECT_FALSE(p.isValid());
    p.setFlag(3, false);
    EXPECT_EQ(p.flags, 0);
    // Bits beyond the byte are ignored rather than shifted into undefined behaviour.
    p.setFlag(8, true);
    p.setFlag(-1, true);
    EXPECT_EQ(p.flags, 0);
    EXPECT_FALSE(p.flag(40));
    EXPECT_FALSE(p.flag(-3));
}

TEST(GeoPointBasics, EqualsNeedsBothValidAndExactValues) {
    const GeoPoint a = pointDeg(10.0, 20.0);
    GeoPoint invalidTwin = a;
    invalidTwin.invalidate();
    GeoPoint lonOff = a;
    // nextafter moves the value by the smallest possible step, which shows that equals has no
    // tolerance at all.
    lonOff.longitude.value = std::nextafter(a.longitude.value, 1.0);
    GeoPoint latOff = a;
    latOff.latitude.value = std::nextafter(a.latitude.value, 1.0);
    const GeoPoint twin = pointDeg(10.0, 20.0);

    EXPECT_TRUE(a.equals(twin));
    EXPECT_TRUE(twin.equals(a));
    EXPECT_FALSE(a.equals(invalidTwin));
    EXPECT_FALSE(invalidTwin.equals(a));
    // Validity is needed on both sides, so an invalid point does not even equal itself; code that
    // searches with equals cannot find such points.
    EXPECT_FALSE(invalidTwin.equals(invalidTwin));
    EXPECT_FALSE(a.equals(lonOff));
    EXPECT_FALSE(a.equals(latOff));
}

// --- range check ----------------------------------------------------------------------------

struct RangeCase {
    const char* name;
    double latitude;
    double longitude;
    // Gives the unit of both input angles; when it is false the values are degrees and the point
    // must convert them before storing.
    bool inRadians;
    bool accepted;
};

// GoogleTest looks this up through the argument's type, so it has to stay in the same namespace as
// the struct.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class SetValidatedTest : public testing::TestWithParam<RangeCase> {};

TEST_P(SetValidatedTest, AcceptsOnlyTheValidRangesAndLeavesPointOnFailure) {
    const RangeCase& c = GetParam();
    GeoPoint p;
    // Sets the values directly, which leaves the point invalid. A refused input must therefore
    // preserve these two numbers and also must not turn the valid flag on.
    p.latitude.value = 0.125;
    p.longitude.value = -0.5;
    EXPECT_EQ(p.setValidated(c.latitude, c.longitude, c.inRadians), c.accepted);
    if (c.accepted) {
        // The expected value is formed by one multiplication with kDeg, because the comparison
        // below is exact; dividing by 180 and multiplying by pi separately could differ in the
        // last bit.
        const double f = c.inRadians ? 1.0 : kDeg;
        EXPECT_TRUE(p.isValid());
        EXPECT_EQ(p.latitude.value, c.latitude * f);
        EXPECT_EQ(p.longitude.value, c.longitude * f);
    } else {
        expectUnchanged(p, 0.125, -0.5, false);
    }
}

// Longitude runs from above -180 up to and including 180, so the antimeridian has one
// representation, +180. Latitude includes both poles. The nextafter cases test the nearest doubles
// on either side of these limits. NaN compares false with everything, so a check written as
// "refuse if below or above" would let it through; it must be refused like infinity.
INSTANTIATE_TEST_SUITE_P(
    Ranges, SetValidatedTest,
    testing::Values(RangeCase{"east_180_radians", 0.0, kPi, true, true},
                    RangeCase{"west_180_radians", 0.0, -kPi, true, false},
                    RangeCase{"east_180_degrees", 0.0, 180.0, false, true},
                    RangeCase{"west_180_degrees", 0.0, -180.0, false, false},
                    RangeCase{"just_east_of_west_180", 0.0, std::nextafter(-kPi, 0.0), true, true},
                    RangeCase{"past_east_180", 0.0, std::nextafter(kPi, 4.0), true, false},
                    RangeCase{"north_pole", kPi / 2, 0.0, true, true},
                    RangeCase{"south_pole", -kPi / 2, 0.0, true, true},
                    RangeCase{"north_pole_degrees", 90.0, 0.0, false, true},
                    RangeCase{"south_pole_degrees", -90.0, 0.0, false, true},
                    RangeCase{"past_north_pole", std::nextafter(kPi / 2, 2.0), 0.0, true, false},
                    RangeCase{"past_south_pole_degrees", -90.001, 0.0, false, false},
                    RangeCase{"degrees_given_as_radians", 55.75, 37.6, true, false},
                    RangeCase{"moscow_degrees", 55.75, 37.6, false, true},
                    RangeCase{"nan_latitude", kNaN, 0.0, true, false},
                    RangeCase{"nan_longitude", 0.0, kNaN, true, false},
                    RangeCase{"infinite_longitude", 0.0, kInf, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- degrees and minutes ------------------------------------------------------------------

struct DmCase {
    const char* name;
    int latDeg;
    double latMin;
    char latLetter;
    int lonDeg;
    double lonMin;
    char lonLetter;
    bool accepted;
    // Ignored when accepted is false, which is why the refused cases carry plain zeros.
    double latExpected; // radians, when accepted
    double lonExpected;
};

void PrintTo(const DmCase& c, std::ostream* os) { *os << c.name; }

class DegreesMinutesTest : public testing::TestWithParam<DmCase> {};

TEST_P(DegreesMinutesTest, ConvertsWithExactSixtiethOrFailsUnchanged) {
    const DmCase& c = GetParam();
    // Starts valid and at a position none of the cases use, so failure must keep the valid flag as
    // well as both values.
    GeoPoint p = pointDeg(-1.0, -2.0);
    const double oldLat = p.latitude.value;
    const double oldLon = p.longitude.value;
    EXPECT_EQ(p.setFromDegreesMinutes(c.latDeg, c.latMin, c.latLetter, c.lonDeg, c.lonMin,
                                      c.lonLetter),
              c.accepted);
    if (c.accepted) {
        EXPECT_EQ(p.latitude.value, c.latExpected);
        EXPECT_EQ(p.longitude.value, c.lonExpected);
        EXPECT_TRUE(p.isValid());
    } else {
        expectUnchanged(p, oldLat, oldLon, true);
    }
}

// The letter gives the sign, so negative degrees or minutes are refused, and each axis takes only
// its own capital letters. Sixty minutes is allowed and counts as a full degree: 10 degrees 60
// minutes is 11 degrees, while 90 degrees 60 minutes north is 91 and fails the range check. 180
// west fails because it would be -pi.
INSTANTIATE_TEST_SUITE_P(
    Cases, DegreesMinutesTest,
    testing::Values(
        // 30 minutes: the exact sixtieth gives exactly half a degree; a decimal 0.0166666666667
        // would not.
        DmCase{"half_degree", 55, 30.0, 'N', 37, 30.0, 'E', true, 55.5 * kDeg, 37.5 * kDeg},
        DmCase{"south_west", 33, 15.0, 'S', 70, 45.0, 'W', true, -33.25 * kDeg, -70.75 * kDeg},
        DmCase{"sixty_minutes_is_next_degree", 10, 60.0, 'N', 20, 60.0, 'E', true, 11.0 * kDeg,
               21.0 * kDeg},
        DmCase{"east_180", 0, 0.0, 'N', 180, 0.0, 'E', true, 0.0, kPi},
        DmCase{"west_180_refused", 0, 0.0, 'N', 180, 0.0, 'W', false, 0, 0},
        DmCase{"ninety_one_north_refused", 90, 60.0, 'N', 0, 0.0, 'E', false, 0, 0},
        DmCase{"negative_minutes", 10, -0.5, 'N', 20, 0.0, 'E', false, 0, 0},
        DmCase{"nan_minutes", 10, kNaN, 'N', 20, 0.0, 'E', false, 0, 0},
        DmCase{"negative_degrees", -10, 0.0, 'N', 20, 0.0, 'E', false, 0, 0},
        DmCase{"negative_longitude_degrees", 10, 0.0, 'N', -20, 0.0, 'E', false, 0, 0},
        DmCase{"north_for_longitude", 10, 0.0, 'N', 20, 0.0, 'N', false, 0, 0},
        DmCase{"east_for_latitude", 10, 0.0, 'E', 20, 0.0, 'E', false, 0, 0},
        DmCase{"lower_case_letter", 10, 0.0, 'n', 20, 0.0, 'e', false, 0, 0},
        // A good latitude is not stored when the longitude is bad.
        DmCase{"good_latitude_bad_longitude", 45, 0.0, 'N', 20, 0.0, 'X', false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DegreesMinutesFactor, OtherFactorIsUsedAsGiven) {
    double exact = 0.0;
    double decimal = 0.0;
    ASSERT_TRUE(GeoPoint::degreesMinutesToValue(12, 30.0, 'W', Coordinate::Longitude, exact));
    ASSERT_TRUE(GeoPoint::degreesMinutesToValue(12, 30.0, 'W', Coordinate::Longitude, decimal,
                                                0.0166666666667));
    EXPECT_EQ(exact, -(12.5 * kDeg));
    // Repeats the order of operations because the comparison is exact: minutes times factor, plus
    // degrees, then to radians, then the sign. With the decimal factor 30 minutes become
    // 0.500000000001 degrees instead of 0.5.
    EXPECT_EQ(decimal, -((30.0 * 0.0166666666667 + 12) * kDeg));
    EXPECT_NE(exact, decimal);
}

// The sign of the input appears only in the expected letter; degrees and minutes are magnitudes,
// so -122.5 becomes 122, 30.0 and 'W'.
struct ToDmCase {
    const char* name;
    double degrees;
    Coordinate::Kind kind;
    int wholeDegrees;
    double minutes;
    char letter;
};

void PrintTo(const ToDmCase& c, std::ostream* os) { *os << c.name; }

class ToDegreesMinutesTest : public testing::TestWithParam<ToDmCase> {};

TEST_P(ToDegreesMinutesTest, SplitsIntoDegreesMinutesAndLetter) {
    const ToDmCase& c = GetParam();
    const korv::DegreesMinutes dm =
        GeoPoint::toDegreesMinutes(Coordinate{c.degrees * kDeg, c.kind});
    // Whole degrees are compared exactly, so the cases at 180 and -90 would also catch a rounding
    // error that turned them into 179 or 89 degrees and nearly 60 minutes.
    EXPECT_EQ(dm.degrees, c.wholeDegrees);
    EXPECT_NEAR(dm.minutes, c.minutes, 1e-9);
    EXPECT_EQ(dm.letter, c.letter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToDegreesMinutesTest,
    testing::Values(ToDmCase{"north", 55.754, Coordinate::Latitude, 55, 45.24, 'N'},
                    ToDmCase{"south", -33.25, Coordinate::Latitude, 33, 15.0, 'S'},
                    ToDmCase{"east", 37.62, Coordinate::Longitude, 37, 37.2, 'E'},
                    ToDmCase{"west", -122.5, Coordinate::Longitude, 122, 30.0, 'W'},
                    ToDmCase{"zero_latitude_is_north", 0.0, Coordinate::Latitude, 0, 0.0, 'N'},
                    ToDmCase{"zero_longitude_is_east", 0.0, Coordinate::Longitude, 0, 0.0, 'E'},
                    ToDmCase{"east_180", 180.0, Coordinate::Longitude, 180, 0.0, 'E'},
                    ToDmCase{"south_pole", -90.0, Coordinate::Latitude, 90, 0.0, 'S'}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ToDegreesMinutes, RoundTripsThroughSetFromDegreesMinutes) {
    for (const double latDeg : {-89.99, -45.5, -0.01, 0.0, 12.3456, 60.0, 89.5}) {
        // 180.0 is the delicate value: if the trip through minutes came out a last bit above pi,
        // the range check would refuse it.
        for (const double lonDeg : {-179.99, -100.125, -0.5, 0.0, 37.617, 179.9, 180.0}) {
            const GeoPoint original = pointDeg(latDeg, lonDeg);
            const auto lat = GeoPoint::toDegreesMinutes(original.latitude);
            const auto lon = GeoPoint::toDegreesMinutes(original.longitude);
            GeoPoint back;
            ASSERT_TRUE(back.setFromDegreesMinutes(lat.degrees, lat.minutes, lat.letter,
                                                   lon.degrees, lon.minutes, lon.letter))
                << latDeg << " " << lonDeg;
            // 1e-14 radians is well under a micrometre on the ground, so only rounding is
            // tolerated.
            EXPECT_NEAR(back.latitude.value, original.latitude.value, 1e-14);
            EXPECT_NEAR(back.longitude.value, original.longitude.value, 1e-14);
        }
    }
}

TEST(ToDegreesMinutes, HugeValueStaysDefined) {
    // Far too many degrees for an int, and converting an out-of-range double to int is undefined
    // in C++. No particular number is expected, just the letter and a count that is not negative.
    const korv::DegreesMinutes dm = GeoPoint::toDegreesMinutes(Coordinate{1e300, Coordinate::Latitude});
    EXPECT_EQ(dm.letter, 'N');
    EXPECT_GE(dm.degrees, 0);
}

// --- offsets and distances ------------------------------------------------------------------

TEST(GeoPointOffset, PointToItselfIsZero) {
    // Includes a pole and a point close to the antimeridian. Zero is expected exactly, because
    // both products in the subtraction are the same number.
    for (const GeoPoint& p : {pointDeg(0, 0), pointDeg(45, 179.9), pointDeg(-90, -10)}) {
        const Offset o = p.offsetTo(p);
        EXPECT_EQ(o.east, 0.0);
        EXPECT_EQ(o.north, 0.0);
        EXPECT_EQ(p.distanceTo(p), 0.0);
    }
}

TEST(GeoPointOffset, OneMinuteOfLatitudeNear45NorthIsANauticalMile) {
    const GeoPoint a = pointDeg(45.0, 10.0);
    // One minute is 1/60 degree. The meridian radius at 45 degrees is about 6,367,382 m, which
    // gives about 1852.2 m, so a tolerance of one metre is enough for the nautical mile.
    const GeoPoint b = pointDeg(45.0 + 1.0 / 60.0, 10.0);
    const Offset o = a.offsetTo(b);
    EXPECT_EQ(o.east, 0.0);
    EXPECT_NEAR(o.north, 1852.0, 1.0);
    EXPECT_NEAR(a.distanceTo(b), 1852.0, 1.0);
}

TEST(GeoPointOffset, OneDegreeOfLongitudeAtTheEquatorIsTheSemiMajorArc) {
    const Offset o = pointDeg(0, 0).offsetTo(pointDeg(0, 1));
    // At the equator the cosine and the radius factor are both 1, which leaves the semi-major axis
    // of 6,378,137 m times the angle.
    EXPECT_NEAR(o.east, 6378137.0 * kDeg, 1e-6); // 111319.49 m
    EXPECT_EQ(o.north, 0.0);
}

// A start in degrees and a step in degrees. These cases have no name, so PrintTo spells out the
// numbers to make a failure traceable.
struct OffsetCase {
    double latDeg;
    double lonDeg;
    double dLatDeg;
    double dLonDeg;
};

void PrintTo(const OffsetCase& c, std::ostream* os) {
    *os << "from " << c.latDeg << "," << c.lonDeg << " by " << c.dLatDeg << "," << c.dLonDeg << " deg";
}

class OffsetAgainstReferenceTest : public testing::TestWithParam<OffsetCase> {};

TEST_P(OffsetAgainstReferenceTest, MatchesRadiiOfCurvatureAtTheOrigin) {
    const OffsetCase& c = GetParam();
    const GeoPoint origin = pointDeg(c.latDeg, c.lonDeg);
    const GeoPoint other = pointDeg(c.latDeg + c.dLatDeg, c.lonDeg + c.dLonDeg);
    const double phi = c.latDeg * kDeg;
    // Both scales are taken at the origin's latitude, not at the middle or the target, because
    // that is the plane offsetTo works in.
    const double east = (other.longitude.value - origin.longitude.value) * wgs84ref::eastScale(phi);
    const double north = (other.latitude.value - origin.latitude.value) * wgs84ref::meridian(phi);
    const Offset o = origin.offsetTo(other);
    // The relative part covers rounding in long offsets, while the fixed micrometre keeps the
    // bound from shrinking to nothing when an offset is close to zero.
    EXPECT_NEAR(o.east, east, 1e-9 * std::fabs(east) + 1e-6);
    EXPECT_NEAR(o.north, north, 1e-9 * std::fabs(north) + 1e-6);
    EXPECT_NEAR(origin.distanceTo(other), std::hypot(east, north),
                1e-9 * std::hypot(east, north) + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Latitudes, OffsetAgainstReferenceTest,
                         testing::Values(OffsetCase{0.0, 0.0, 0.01, 0.01},
                                         OffsetCase{45.0, 7.0, -0.2, 0.3},
                                         OffsetCase{55.75, 37.6, 0.5, -1.0},
                                         OffsetCase{-33.9, 151.2, 0.05, 0.05},
                                         OffsetCase{-60.0, -70.0, -1.0, 2.0},
                                         OffsetCase{89.9, 0.0, 0.05, 90.0}));

TEST(GeoPointOffset, IsComputedAtTheOriginsLatitudeSoNotSymmetric) {
    const GeoPoint south = pointDeg(10.0, 20.0);
    const GeoPoint north = pointDeg(60.0, 21.0);
    const Offset there = south.offsetTo(north);
    const Offset back = north.offsetTo(south);
    EXPECT_NEAR(there.east, 1.0 * kDeg * wgs84ref::eastScale(10.0 * kDeg), 1e-6);
    EXPECT_NEAR(back.east, -1.0 * kDeg * wgs84ref::eastScale(60.0 * kDeg), 1e-6);
    // The scales go roughly with the cosine, 0.985 at 10 degrees and 0.5 at 60, so one direction
    // is nearly twice as long as the other.
    EXPECT_GT(std::fabs(there.east), 1.8 * std::fabs(back.east));
}

TEST(GeoPointOffset, DoesNotWrapAcrossTheAntimeridian) {
    const GeoPoint east = pointDeg(0.0, 179.9);
    const GeoPoint west = pointDeg(0.0, -179.9);
    // Longitudes are subtracted as stored, -179.9 minus 179.9, although the points are just 0.2
    // degrees or some 22 km apart. Code that may meet the antimeridian cannot take this result as
    // a short distance.
    const Offset o = east.offsetTo(west);
    EXPECT_NEAR(o.east, -359.8 * kDeg * 6378137.0, 1e-3); // about -40,053 km
    EXPECT_LT(o.east, -40.0e6);
    EXPECT_GT(east.distanceTo(west), 40.0e6);
}

// Recorded offsets were made by forming both products and subtracting them; a difference of
// angles times the scale rounds differently in the last bits.
TEST(GeoPointOffset, FormsTheProductsBeforeSubtracting) {
    const CachedGeoPoint origin(pointDeg(51.4779, -0.0015));
    const GeoPoint other = pointDeg(51.4781, 0.0013);
    const double kx = origin.metresPerRadianEast();
    const double ky = origin.metresPerRadianNorth();
    const double east = other.longitude.value * kx - origin.longitude.value * kx;
    const double north = other.latitude.value * ky - origin.latitude.value * ky;
    // Proves that these inputs tell the two ways of calculating apart. If both gave the same bits,
    // the exact comparisons below would pass whichever way was used.
    ASSERT_NE(east, (other.longitude.value - origin.longitude.value) * kx);
    ASSERT_NE(north, (other.latitude.value - origin.latitude.value) * ky);
    EXPECT_EQ(origin.offsetTo(other).east, east);
    EXPECT_EQ(origin.offsetTo(other).north, north);
}

// Exact equality is asked for: calculating the scales afresh and taking them from a cache must
// lead to the same bits, or results would depend on the type of the point.
TEST(GeoPointOffset, PlainPointGivesTheSameResultAsCachedPoint) {
    const GeoPoint plain = pointDeg(48.1, 11.6);
    const CachedGeoPoint cached(plain);
    const GeoPoint other = pointDeg(48.3, 11.2);
    EXPECT_EQ(plain.offsetTo(other).east, cached.offsetTo(other).east);
    EXPECT_EQ(plain.offsetTo(other).north, cached.offsetTo(other).north);
}

// --- moving by an offset -------------------------------------------------------------------

struct MoveCase {
    // The start is in degrees, but the move below is in metres.
    double latDeg;
    double lonDeg;
    double east;
    double north;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << "from " << c.latDeg << "," << c.lonDeg << " by " << c.east << " E " << c.north << " N";
}

class MoveByRoundTripTest : public testing::TestWithParam<MoveCase> {};

TEST_P(MoveByRoundTripTest, OffsetFromStartGivesBackTheMove) {
    const MoveCase& c = GetParam();
    const CachedGeoPoint start(pointDeg(c.latDeg, c.lonDeg));
    // The target begins as a new, invalid point, so the move has to set its validity as well as
    // its position.
    CachedGeoPoint moved;
    ASSERT_TRUE(moved.moveBy(start, c.east, c.north));
    EXPECT_TRUE(moved.isValid());
    // Measured from the start, so both directions use the scales of the start's latitude and
    // cancel. Measured from the moved point, the result would differ for the longer moves.
    const Offset o = start.offsetTo(moved);
    EXPECT_NEAR(o.east, c.east, 1e-6);
    EXPECT_NEAR(o.north, c.north, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveByRoundTripTest,
                         testing::Values(MoveCase{0.0, 0.0, 1000.0, 1000.0},
                                         MoveCase{45.0, 10.0, -2500.0, 700.0},
                                         MoveCase{55.75, 37.6, 3.0, -4.0},
                                         MoveCase{-41.3, 174.8, 12000.0, -30000.0},
                                         MoveCase{-80.0, -120.0, 50000.0, 50000.0},
                                         MoveCase{30.0, -60.0, 0.0, 0.0}));

TEST(GeoPointMoveBy, UsesBothRadiiOfTheStartLatitude) {
    const GeoPoint start = pointDeg(40.0, 5.0);
    GeoPoint moved;
    // The move goes about 2.7 degrees north, far enough for the east scale at the destination to
    // differ clearly. Using it, or an average of both ends, would miss the expected longitude by
    // much more than the tolerance.
    ASSERT_TRUE(moved.moveBy(start, 100000.0, 300000.0));
    const double phi = 40.0 * kDeg;
    EXPECT_NEAR(moved.longitude.value - start.longitude.value,
                100000.0 / wgs84ref::eastScale(phi), 1e-12);
    EXPECT_NEAR(moved.latitude.value - start.latitude.value, 300000.0 / wgs84ref::meridian(phi),
                1e-12);
    // 3-4-5 on the start's plane.
    GeoPoint p;
    ASSERT_TRUE(p.moveBy(start, 3000.0, -4000.0));
    EXPECT_NEAR(start.distanceTo(p), 5000.0, 1e-6);
}

TEST(GeoPointMoveBy, WrapsEastwardAcrossTheAntimeridian) {
    const GeoPoint start = pointDeg(0.0, 179.99);
    GeoPoint moved;
    // Sized to cross the line: 179.99 + 0.02 is 180.01 degrees, which must be stored as -179.99.
    const double east = 0.02 * kDeg * 6378137.0; // 0.02 degrees along the equator
    ASSERT_TRUE(moved.moveBy(start, east, 0.0));
    EXPECT_NEAR(moved.longitude.value, -179.99 * kDeg, 1e-12);
}

TEST(GeoPointMoveBy, FailureLeavesThePointUnchanged) {
    struct Case {
        const char* name;
        GeoPoint start;
        double east;
        double north;
    };
    // 5000 m is about 0.045 degrees, more than the 0.01 left before the pole. At a pole the east
    // scale all but vanishes, so a step east or west has no usable longitude and is refused, even
    // when the northward part alone would be fine.
    const std::vector<Case> cases = {
        {"north_past_the_pole", pointDeg(89.99, 0.0), 0.0, 5000.0},
        {"south_past_the_pole", pointDeg(-89.99, 0.0), 10.0, -5000.0},
        {"east_at_the_north_pole", pointDeg(90.0, 0.0), 1.0, -10.0},
        {"west_at_the_south_pole", pointDeg(-90.0, 0.0), -1.0, 0.0},
        {"nan_east", pointDeg(10.0, 10.0), kNaN, 0.0},
        {"infinite_north", pointDeg(10.0, 10.0), 0.0, kInf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Differs from every start above, so a move that copied the start before failing would be
        // noticed.
        CachedGeoPoint p(pointDeg(-12.0, 34.0));
        EXPECT_FALSE(p.moveBy(c.start, c.east, c.north));
        expectUnchanged(p, -12.0 * kDeg, 34.0 * kDeg, true);
    }
}

TEST(GeoPointMoveBy, AlongTheMeridianFromAPoleWorks) {
    const GeoPoint pole = pointDeg(90.0, 25.0);
    GeoPoint p;
    ASSERT_TRUE(p.moveBy(pole, 0.0, -1852.0));
    // With no eastward part the longitude is kept exactly, although the scale it would be divided
    // by is practically zero here.
    EXPECT_EQ(p.longitude.value, 25.0 * kDeg);
    // One nautical mile south of the pole, using the meridian radius at the pole itself.
    EXPECT_NEAR(p.latitude.value, kPi / 2 - 1852.0 / wgs84ref::meridian(kPi / 2), 1e-15);
}

TEST(GeoPointMoveBy, StartMayBeThePointItselfAndIsNotAltered) {
    CachedGeoPoint p(pointDeg(50.0, 8.0));
    // Copies the position first, because the move overwrites the point that serves as its own
    // start. moveBy therefore must not store one coordinate and then read the start again for the
    // other.
    const GeoPoint before = p;
    ASSERT_TRUE(p.moveBy(p, 500.0, 500.0));
    EXPECT_NEAR(before.offsetTo(p).east, 500.0, 1e-6);
    EXPECT_NEAR(before.offsetTo(p).north, 500.0, 1e-6);

    const GeoPoint start = pointDeg(1.0, 2.0);
    GeoPoint other;
    ASSERT_TRUE(other.moveBy(start, 10.0, 10.0));
    expectUnchanged(start, 1.0 * kDeg, 2.0 * kDeg, true);
}

// --- moving by angles ----------------------------------------------------------------------

struct AngleCase {
    const char* name;
    double latDeg;
    double lonDeg;
    double dLat; // in the unit named by inRadians
    double dLon;
    bool inRadians;
    bool ok;
    // Expected position in degrees even where the step is in radians; not used when ok is false.
    double latExpectedDeg;
    double lonExpectedDeg;
};

void PrintTo(const AngleCase& c, std::ostream* os) { *os << c.name; }

class MoveByAnglesTest : public testing::TestWithParam<AngleCase> {};

TEST_P(MoveByAnglesTest, MovesWrapsOrFailsUnchanged) {
    const AngleCase& c = GetParam();
    GeoPoint p = pointDeg(c.latDeg, c.lonDeg);
    // Failure has to leave both coordinates alone, including the longitude when only the latitude
    // step was bad.
    EXPECT_EQ(p.moveByAngles(c.dLat, c.dLon, c.inRadians), c.ok);
    if (c.ok) {
        EXPECT_NEAR(p.latitude.value, c.latExpectedDeg * kDeg, 1e-12);
        EXPECT_NEAR(p.longitude.value, c.lonExpectedDeg * kDeg, 1e-9);
        // Holds for each accepted case: the result lies above -pi and at most at pi, so a wrapped
        // longitude has a single form.
        EXPECT_GT(p.longitude.value, -kPi);
        EXPECT_LE(p.longitude.value, kPi);
    } else {
        expectUnchanged(p, c.latDeg * kDeg, c.lonDeg * kDeg, true);
    }
}

// Whole turns drop out: 10 + 1090 is 1100 degrees, and three turns less leaves 20; 0 + 190 becomes
// -170. Latitude is never wrapped over a pole: -85 - 5.5 would be -90.5, so that step fails and
// its 40 degrees of longitude are not applied either.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveByAnglesTest,
    testing::Values(
        AngleCase{"ten_east_from_175_east", 0, 175, 0, 10, false, true, 0, -175},
        AngleCase{"ten_west_from_175_west", 0, -175, 0, -10, false, true, 0, 175},
        AngleCase{"three_turns_and_ten", 20, 10, 0, 3 * 360 + 10, false, true, 20, 20},
        AngleCase{"minus_three_turns_and_ten", 20, 10, 0, -(3 * 360 + 10), false, true, 20, 0},
        AngleCase{"half_turn_and_a_bit", 0, 0, 0, 190, false, true, 0, -170},
        AngleCase{"radians", 10, 10, 5 * kDeg, -20 * kDeg, true, true, 15, -10},
        AngleCase{"latitude_to_the_pole", 80, 30, 10, 0, false, true, 90, 30},
        AngleCase{"north_past_the_pole", 85, 30, 10, 0, false, false, 0, 0},
        AngleCase{"south_past_the_pole", -85, 30, -5.5, 40, false, false, 0, 0},
        AngleCase{"nan_latitude_step", 0, 0, kNaN, 0, true, false, 0, 0},
        AngleCase{"nan_longitude_step", 0, 0, 0, kNaN, true, false, 0, 0},
        AngleCase{"infinite_longitude_step", 0, 0, 0, kInf, true, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GeoPointMoveByAngles, HugeIncrementBeyondA32BitTurnCountStaysInRange) {
    // 1e10 radians is about 1.6e9 turns, which a signed 32-bit count can still hold; 1e15 is about
    // 1.6e14 turns, which it cannot.
    for (const double d : {1e10, -1e10, 1e15, -3.3e17, 1e300}) {
        GeoPoint p = pointDeg(10.0, 10.0);
        ASSERT_TRUE(p.moveByAngles(0.0, d, true)) << d;
        EXPECT_GT(p.longitude.value, -kPi) << d;
        EXPECT_LE(p.longitude.value, kPi) << d;
        const double reference = std::remainder(10.0 * kDeg + d, 2.0 * kPi);
        // Beyond this size only the range is checked. Neighbouring doubles near 1e15 are 0.125
        // radians apart, so the angle within the turn means little, whereas near 1e10 they are
        // about 2e-6 apart, inside the tolerance.
        if (std::fabs(d) < 1e12) {
            EXPECT_NEAR(p.longitude.value, reference, 1e-5) << d;
        }
    }
}

TEST(GeoPointMoveByAngles, ZeroIncrementsMakeAnInvalidPointValidWithItsValues) {
    GeoPoint p;
    p.latitude.value = 0.3;
    p.longitude.value = -0.7;
    // Even a step of nothing stores the position again and so makes it valid; a caller cannot use
    // it as a neutral operation on an invalid point.
    ASSERT_TRUE(p.moveByAngles(0.0, 0.0, false));
    expectUnchanged(p, 0.3, -0.7, true);
}

TEST(GeoPointMoveByAngles, GoesThroughTheVirtualSet) {
    CachedGeoPoint p(pointDeg(0.0, 0.0));
    // This call also fills the cosine cache at the equator. If the move wrote the latitude without
    // going through set, the old 1.0 would come back below instead of 0.5.
    EXPECT_EQ(p.cosLatitudeValue(), 1.0);
    ASSERT_TRUE(p.moveByAngles(60.0, 0.0, false));
    EXPECT_NEAR(p.cosLatitudeValue(), 0.5, 1e-15);
}

// --- turn test ------------------------------------------------------------------------------

namespace {

// Threshold for a turn limit in degrees, as the track thinning computes it.
double thresholdFor(double limitDeg) {
    // Multiplying by the absolute value squares the cosine but keeps its sign, so limits on either
    // side of 90 degrees stay in order. A limit of 10 gives cos 170 = -0.985 and a threshold of
    // about -0.970; a limit of 135 gives cos 45 = 0.707 and 0.5.
    const double k = std::cos((180.0 - limitDeg) * kDeg);
    return k * std::fabs(k);
}

GeoPoint offsetPoint(const GeoPoint& from, double bearingDeg, double metres) {
    GeoPoint p;
    // Bearings run clockwise from north, so the sine gives east and the cosine north: bearing 90
    // with 800 m is 800 m east and, apart from rounding, 0 north.
    p.moveBy(from, metres * std::sin(bearingDeg * kDeg), metres * std::cos(bearingDeg * kDeg));
    return p;
}

} // namespace

struct TurnCase {
    double turnDeg; // change of direction at the middle point, to the right
    double limitDeg;
    bool exceeds;
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << "turn " << c.turnDeg << " limit " << c.limitDeg;
}

class TurnExceedsTest : public testing::TestWithParam<TurnCase> {};

TEST_P(TurnExceedsTest, TrueExactlyWhenTheDirectionChangesByMoreThanTheLimit) {
    const TurnCase& c = GetParam();
    const GeoPoint middle = pointDeg(52.0, 13.0);
    const double heading = 30.0; // travel direction into the middle point
    // The older point lies behind the middle one, hence the 180 degrees. For a turn of 15 the legs
    // from the middle point enclose 165 degrees, with a signed squared cosine of about -0.933.
    // That is above the -0.970 of a 10 degree limit, so the turn is reported; a turn of 5 gives
    // about -0.992 and is not.
    const GeoPoint older = offsetPoint(middle, heading + 180.0, 800.0);
    // The two legs differ in length, 800 and 300 m, so the outcome must depend on direction and
    // not on distance.
    const GeoPoint newer = offsetPoint(middle, heading + c.turnDeg, 300.0);
    EXPECT_EQ(GeoPoint::turnExceeds(older, middle, newer, thresholdFor(c.limitDeg)), c.exceeds)
        << "turn " << c.turnDeg << " limit " << c.limitDeg;
}

// Negative turns go to the left and must be judged like the same turn to the right. Limits above
// 90 degrees cover the range where the threshold becomes positive.
INSTANTIATE_TEST_SUITE_P(Turns, TurnExceedsTest,
                         testing::Values(TurnCase{0.0, 10.0, false}, TurnCase{5.0, 10.0, false},
                                         TurnCase{15.0, 10.0, true}, TurnCase{-15.0, 10.0, true},
                                         TurnCase{85.0, 90.0, false}, TurnCase{95.0, 90.0, true},
                                         TurnCase{-95.0, 90.0, true},
                                         TurnCase{120.0, 135.0, false},
                                         TurnCase{150.0, 135.0, true},
                                         TurnCase{179.0, 170.0, true}));

TEST(GeoPointTurn, ExtremeDirectionsGiveMinusAndPlusOne) {
    const GeoPoint middle = pointDeg(0.0, 0.0);
    const GeoPoint west = pointDeg(0.0, -0.01);
    const GeoPoint east = pointDeg(0.0, 0.01);
    // Straight on: c = -1, so only a threshold below -1 reports a turn.
    EXPECT_FALSE(GeoPoint::turnExceeds(west, middle, east, -1.0));
    EXPECT_TRUE(GeoPoint::turnExceeds(west, middle, east, -1.0001));
    // Complete reversal: c = +1.
    EXPECT_TRUE(GeoPoint::turnExceeds(west, middle, west, 0.9999));
    // A value equal to the threshold does not count, so with 1.0 not even a complete reversal is
    // reported.
    EXPECT_FALSE(GeoPoint::turnExceeds(west, middle, west, 1.0));
}

TEST(GeoPointTurn, ZeroLengthLegIsNoTurn) {
    const GeoPoint middle = pointDeg(10.0, 10.0);
    const GeoPoint other = pointDeg(10.01, 10.0);
    // No direction can give less than -1, so a threshold of -2 would report any pair of real legs.
    // False therefore has to come from the handling of the leg without length.
    EXPECT_FALSE(GeoPoint::turnExceeds(middle, middle, other, -2.0));
    EXPECT_FALSE(GeoPoint::turnExceeds(other, middle, middle, -2.0));
    EXPECT_FALSE(GeoPoint::turnExceeds(middle, middle, middle, -2.0));
}

// --- compass angle and coordinate arithmetic ----------------------------------------------

TEST(CompassToMathAngle, MapsBearingsToCounterClockwiseFromEast) {
    // The angle is 90 minus the bearing, brought above -180 and up to 180: 315 gives -225 and then
    // 135, while 270 gives -180 and is turned into 180. For 630 the start is -540, one turn makes
    // it -180 and the second makes it 180.
    const struct {
        double bearing;
        double angle;
    } cases[] = {{0, 90},   {45, 45},   {90, 0},     {135, -45}, {180, -90},
                 {225, -135}, {270, 180}, {315, 135}, {359, 91},  {360, 90},
                 // Beyond a turn the second correction brings -180 back to 180.
                 {630, 180}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(GeoPoint::compassToMathAngle(c.bearing), c.angle) << c.bearing;
        // The free function and the static member must agree, so both run through the same table.
        EXPECT_DOUBLE_EQ(korv::compassToMathAngle(c.bearing), c.angle) << c.bearing;
    }
}

TEST(CoordinateArithmetic, CompareAndDifferenceDoNotWrap) {
    const Coordinate east{179.0 * kDeg, Coordinate::Longitude};
    const Coordinate west{-179.0 * kDeg, Coordinate::Longitude};
    EXPECT_TRUE(east > west);
    EXPECT_FALSE(west > east);
    EXPECT_FALSE(east > east);
    // The plain numbers are subtracted, 179 - (-179) = 358 degrees, though the shorter way round
    // is 2. Code that needs the short way has to wrap the difference itself.
    EXPECT_DOUBLE_EQ(east - west, 358.0 * kDeg);
    EXPECT_DOUBLE_EQ(west - east, -358.0 * kDeg);
}
