/*
 * Checks a point's data and its cache of offsets as two separate things. Equality follows the data
 * and ignores the cache, which keeps metres from a reference under a key. computeOffsetFrom()
 * measures only when its key is empty, and cachedOffset() then gives the result. A caller whose
 * reference or point has moved must therefore call invalidateOffset() before computing again.
 */
#include "navdata/RoutePoint.h"

#include "NavTestPoints.h"

#include <gtest/gtest.h>

#include <functional>

using korv::RoutePoint;
using korv::test::pointAt;
using korv::test::radians;

namespace {

RoutePoint sample() {
    // The strings start non-empty, so clearing or extending one in the equality table is a real
    // change.
    RoutePoint p = pointAt(55.75, 37.62);
    p.data.name = "Дом";
    p.data.symbol = "House";
    p.data.sourceFile = "/home/u/w.lwp";
    p.data.voiceFile = "/home/u/v.wav";
    p.data.altitude = 145.0;
    p.data.time = 1009843200;
    p.data.insideTime = 1009843201;
    return p;
}

} // namespace

TEST(RoutePointTest, NewPointIsEmpty) {
    RoutePoint p;
    EXPECT_FALSE(p.isValid());
    EXPECT_TRUE(p.data.name.empty());
    EXPECT_EQ(p.data.altitude, 0.0);
    EXPECT_EQ(p.data.time, 0);
    EXPECT_EQ(p.data.insideTime, 0);
    EXPECT_FALSE(p.hasOffset(RoutePoint::kCurrentFixKey));
    EXPECT_FALSE(p.hasOffset(RoutePoint::kMapCentreKey));
}

TEST(RoutePointTest, ExtentIsThePointItself) {
    const RoutePoint p = pointAt(10.0, 20.0);
    // EXPECT_EQ allows no rounding, so the edges must be the stored angles themselves.
    EXPECT_EQ(p.west().value, radians(20.0));
    EXPECT_EQ(p.east().value, radians(20.0));
    EXPECT_EQ(p.south().value, radians(10.0));
    EXPECT_EQ(p.north().value, radians(10.0));
}

TEST(RoutePointTest, EqualityComparesEveryAttributeButTheCache) {
    struct Change {
        const char* what;
        std::function<void(RoutePoint&)> apply;
        bool staysEqual;
    };
    // The edits are small on purpose of the comparison: altitude goes from 145.0 to 145.5, the
    // name differs only in the case of one letter and the symbol by a trailing space, so == may
    // neither fold text nor allow a tolerance. The longitude entry passes the old latitude back to
    // set() to change one coordinate alone.
    const Change changes[] = {
        {"name", [](RoutePoint& p) { p.data.name = "дом"; }, false},
        {"symbol", [](RoutePoint& p) { p.data.symbol += " "; }, false},
        {"sourceFile", [](RoutePoint& p) { p.data.sourceFile.clear(); }, false},
        {"voiceFile", [](RoutePoint& p) { p.data.voiceFile = "x"; }, false},
        {"longitude", [](RoutePoint& p) { p.data.position.set(p.data.position.latitude.value, 0.1); }, false},
        {"validity", [](RoutePoint& p) { p.data.position.invalidate(); }, false},
        {"altitude", [](RoutePoint& p) { p.data.altitude += 0.5; }, false},
        {"time", [](RoutePoint& p) { ++p.data.time; }, false},
        {"insideTime", [](RoutePoint& p) { --p.data.insideTime; }, false},
        {"cache", [](RoutePoint& p) { p.computeOffsetFrom(korv::GeoPoint{}, RoutePoint::kMapCentreKey); }, true},
    };
    const RoutePoint base = sample();
    EXPECT_TRUE(base == sample());
    for (const Change& c : changes) {
        // A fresh sample for each entry keeps one change from hiding the effect of the next.
        RoutePoint changed = sample();
        c.apply(changed);
        EXPECT_EQ(base == changed, c.staysEqual) << c.what;
    }
    EXPECT_FALSE(RoutePoint{} == RoutePoint{}); // positions without a fix are never equal
}

TEST(RoutePointTest, OffsetCacheHoldsMetresFromTheReferenceUnderItsKey) {
    // The point is const and still takes offsets: filling the cache does not count as changing the
    // point.
    const RoutePoint p = pointAt(55.0, 37.01);
    korv::GeoPoint reference;
    reference.set(radians(55.0), radians(37.0));

    p.computeOffsetFrom(reference, RoutePoint::kMapCentreKey);
    EXPECT_TRUE(p.hasOffset(RoutePoint::kMapCentreKey));
    EXPECT_FALSE(p.hasOffset(RoutePoint::kCurrentFixKey));
    // A degree of latitude is about 111.3 km, so 0.01 degree times cos 55, about 0.574, gives some
    // 639 m.
    EXPECT_NEAR(p.cachedOffset(RoutePoint::kMapCentreKey).east, 639.0, 2.0); // 0.01 degree of longitude at 55 N
    EXPECT_NEAR(p.cachedOffset(RoutePoint::kMapCentreKey).north, 0.0, 1e-9);

    // Measured from here, east would be more than 60 km, so a result of 639 can only be the
    // earlier one.
    korv::GeoPoint elsewhere;
    elsewhere.set(radians(54.0), radians(36.0));
    p.computeOffsetFrom(elsewhere, RoutePoint::kMapCentreKey);
    EXPECT_NEAR(p.cachedOffset(RoutePoint::kMapCentreKey).east, 639.0, 2.0); // same key: nothing recomputed
}

// The guidance measures from every fix while the map measures from its centre: neither may
// throw away the other's offsets, or the open map recomputes every point on every fix.
TEST(RoutePointTest, EachKeyKeepsItsOwnOffset) {
    const RoutePoint p = pointAt(55.0, 37.01);
    korv::GeoPoint centre;
    centre.set(radians(55.0), radians(37.0));
    korv::GeoPoint fix;
    fix.set(radians(54.0), radians(36.0));

    p.computeOffsetFrom(centre, RoutePoint::kMapCentreKey);
    p.computeOffsetFrom(fix, RoutePoint::kCurrentFixKey);
    EXPECT_NEAR(p.cachedOffset(RoutePoint::kMapCentreKey).east, 639.0, 2.0);
    // The fix lies one degree south, about 111 km, while the map's centre is on the point's own
    // latitude. A mix-up of the two keys would show here as a value near 0.
    EXPECT_GT(p.cachedOffset(RoutePoint::kCurrentFixKey).north, 100000.0);

    p.invalidateOffset(RoutePoint::kCurrentFixKey);
    EXPECT_FALSE(p.hasOffset(RoutePoint::kCurrentFixKey));
    EXPECT_TRUE(p.hasOffset(RoutePoint::kMapCentreKey)) << "a new fix leaves the map's offset";

    // The fix's slot is filled again so that the call without a key has both slots to clear.
    p.computeOffsetFrom(fix, RoutePoint::kCurrentFixKey);
    p.invalidateOffset();
    EXPECT_FALSE(p.hasOffset(RoutePoint::kCurrentFixKey)) << "a moved point is measured again";
    EXPECT_FALSE(p.hasOffset(RoutePoint::kMapCentreKey));
}

TEST(RoutePointTest, CopyKeepsDataAndCache) {
    RoutePoint p = sample();
    korv::GeoPoint reference;
    reference.set(radians(55.0), radians(37.0));
    p.computeOffsetFrom(reference, RoutePoint::kCurrentFixKey);
    const RoutePoint copy = p;
    EXPECT_TRUE(copy == p);
    // The == above says nothing about the cache, so the copied slot is checked by itself.
    EXPECT_TRUE(copy.hasOffset(RoutePoint::kCurrentFixKey));
    EXPECT_EQ(copy.cachedOffset(RoutePoint::kCurrentFixKey).east, p.cachedOffset(RoutePoint::kCurrentFixKey).east);
    EXPECT_EQ(copy.cachedOffset(RoutePoint::kCurrentFixKey).north, p.cachedOffset(RoutePoint::kCurrentFixKey).north);
}
