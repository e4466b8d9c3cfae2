/*
 * Exercises the cosine and radius factor that CachedGeoPoint keeps for its latitude: they start as
 * sentinels, are filled on first use and must be cleared whenever the latitude may have changed.
 * Tests warm a point, change it by one route, then look either at the sentinels or at the metre
 * scales compared with the independent formulas in wgs84ref. Warming first is essential, because a
 * point with empty caches could not show a stale value.
 */
#include "geo/CachedGeoPoint.h"
#include "geo/GeoPointArchive.h"

#include "Wgs84Reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using korv::CachedGeoPoint;
using korv::GeoPoint;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

CachedGeoPoint cachedDeg(double latDeg, double lonDeg) {
    CachedGeoPoint p;
    p.set(latDeg * kDeg, lonDeg * kDeg);
    return p;
}

// Exact comparison is right here, since both constants are sentinels that are stored, not
// computed.
bool cachesCleared(const CachedGeoPoint& p) {
    return p.cachedCos() == CachedGeoPoint::kNoCos && p.cachedRadius() == CachedGeoPoint::kNoRadius;
}

// Fills both caches by using them.
void warm(const CachedGeoPoint& p) { (void)p.offsetTo(p); }

} // namespace

TEST(CachedGeoPoint, NewPointHasClearedCachesAndIsInvalid) {
    const CachedGeoPoint p;
    EXPECT_FALSE(p.isValid());
    EXPECT_TRUE(cachesCleared(p));
}

TEST(CachedGeoPoint, CachesHoldCosineAndRadiusFactorAfterUse) {
    for (const double latDeg : {-90.0, -45.0, 0.0, 30.0, 55.75, 89.0}) {
        const CachedGeoPoint p = cachedDeg(latDeg, 12.0);
        const double phi = latDeg * kDeg;
        warm(p);
        EXPECT_DOUBLE_EQ(p.cachedCos(), std::cos(phi)) << latDeg;
        const double s = std::sin(phi);
        EXPECT_NEAR(p.cachedRadius(), 1.0 / std::sqrt(1.0 - wgs84ref::eccentricitySquared() * s * s),
                    1e-15)
            << latDeg;
        EXPECT_NEAR(p.metresPerRadianEast(), wgs84ref::eastScale(phi), 1e-7) << latDeg;
        EXPECT_NEAR(p.metresPerRadianNorth(), wgs84ref::meridian(phi), 1e-7) << latDeg;
    }
}

TEST(CachedGeoPoint, LatitudeChangeClearsCachesAndNextUseRecomputes) {
    CachedGeoPoint p = cachedDeg(0.0, 10.0);
    warm(p);
    // The cosine of 0 is exactly 1.0, so the stale value would be twice the 0.5 expected after the
    // move to 60 degrees.
    ASSERT_EQ(p.cachedCos(), 1.0);
    p.set(60.0 * kDeg, 10.0 * kDeg);
    EXPECT_TRUE(cachesCleared(p));
    warm(p);
    EXPECT_NEAR(p.cachedCos(), 0.5, 1e-15);
    EXPECT_NEAR(p.metresPerRadianEast(), wgs84ref::eastScale(60.0 * kDeg), 1e-7);
}

TEST(CachedGeoPoint, LongitudeOnlyChangeKeepsCaches) {
    CachedGeoPoint p = cachedDeg(45.0, 10.0);
    warm(p);
    const double cosBefore = p.cachedCos();
    const double radiusBefore = p.cachedRadius();
    // The same product 45.0 * kDeg gives the same bits as before, so the latitude compares equal
    // and the caches may stay.
    p.set(45.0 * kDeg, -120.0 * kDeg);
    EXPECT_EQ(p.cachedCos(), cosBefore);
    EXPECT_EQ(p.cachedRadius(), radiusBefore);
    // A latitude step of 0 degrees leaves the stored latitude bit for bit the same, while the
    // longitude goes from -120 to -115.
    ASSERT_TRUE(p.moveByAngles(0.0, 5.0, false));
    EXPECT_EQ(p.cachedCos(), cosBefore);
}

TEST(CachedGeoPoint, SetOnAnInvalidPointClearsCachesEvenAtTheSameLatitude) {
    CachedGeoPoint p = cachedDeg(45.0, 10.0);
    warm(p);
    // An invalid point gives no guarantee that its caches belong to its latitude, so the next set
    // must clear them even though the number is the same.
    p.invalidate();
    p.set(45.0 * kDeg, 10.0 * kDeg);
    EXPECT_TRUE(cachesCleared(p));
}

TEST(CachedGeoPoint, CopyFromCachedPointCopiesCaches) {
    CachedGeoPoint source = cachedDeg(30.0, 10.0);
    warm(source);
    const CachedGeoPoint copy(source);
    EXPECT_EQ(copy.cachedCos(), source.cachedCos());
    EXPECT_EQ(copy.cachedRadius(), source.cachedRadius());

    CachedGeoPoint assigned = cachedDeg(-10.0, 0.0);
    assigned = source;
    EXPECT_EQ(assigned.cachedCos(), source.cachedCos());
    EXPECT_EQ(assigned.cachedRadius(), source.cachedRadius());
    EXPECT_EQ(assigned.latitude.value, source.latitude.value);
}

TEST(CachedGeoPoint, FromPlainPointStartsWithClearedCaches) {
    GeoPoint plain;
    plain.set(30.0 * kDeg, 10.0 * kDeg);
    const CachedGeoPoint constructed(plain);
    EXPECT_TRUE(cachesCleared(constructed));
    EXPECT_TRUE(constructed.isValid());
    EXPECT_EQ(constructed.latitude.value, plain.latitude.value);

    CachedGeoPoint assigned = cachedDeg(70.0, 0.0);
    // Warmed at 70 degrees, where the cosine is about 0.342; keeping it would spoil the east scale
    // expected at 30 degrees, where it is about 0.866.
    warm(assigned);
    assigned = plain;
    EXPECT_TRUE(cachesCleared(assigned));
    EXPECT_NEAR(assigned.metresPerRadianEast(), wgs84ref::eastScale(30.0 * kDeg), 1e-7);
}

// Every way of putting a new latitude into a cached point must leave it with radii of that
// latitude: a stale cosine would silently skew every offset computed from the point.
TEST(CachedGeoPoint, NoPathLeavesStaleCaches) {
    const GeoPoint reference = [] {
        GeoPoint p;
        p.set(-20.0 * kDeg, 3.0 * kDeg);
        return p;
    }();
    const double expectedEast = wgs84ref::eastScale(-20.0 * kDeg);

    struct Path {
        const char* name;
        void (*apply)(CachedGeoPoint&, const GeoPoint&);
    };
    const Path paths[] = {
        {"assignment_through_base_reference",
         [](CachedGeoPoint& p, const GeoPoint& r) { static_cast<GeoPoint&>(p) = r; }},
        {"set_validated",
         [](CachedGeoPoint& p, const GeoPoint& r) {
             // ASSERT macros return from the enclosing function, so here they leave just the
             // lambda, which must return void; the checks in the loop still run after a failure.
             ASSERT_TRUE(p.setValidated(r.latitude.value, r.longitude.value, true));
         }},
        {"move_by",
         [](CachedGeoPoint& p, const GeoPoint& r) { ASSERT_TRUE(p.moveBy(r, 0.0, 0.0)); }},
        {"archive_read",
         [](CachedGeoPoint& p, const GeoPoint& r) {
             const auto bytes = korv::GeoPointArchive::write(r);
             ASSERT_TRUE(korv::GeoPointArchive::read(p, bytes.data()));
         }},
        {"set_from_degrees_minutes",
         [](CachedGeoPoint& p, const GeoPoint&) {
             ASSERT_TRUE(p.setFromDegreesMinutes(20, 0.0, 'S', 3, 0.0, 'E'));
         }},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        // The start is far from the reference latitude, so stale values cannot pass: the one
        // degree of longitude measured below is about 104.6 km at 20 degrees south, but about 47
        // km with the scale of 65 degrees.
        CachedGeoPoint p = cachedDeg(65.0, 100.0);
        warm(p);
        path.apply(p, reference);
        EXPECT_NEAR(p.metresPerRadianEast(), expectedEast, 1e-6);
        GeoPoint target;
        target.set(-19.0 * kDeg, 4.0 * kDeg);
        EXPECT_NEAR(p.offsetTo(target).east, reference.offsetTo(target).east, 1e-6);
    }
}
