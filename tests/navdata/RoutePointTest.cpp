#include "navdata/RoutePoint.h"

#include "NavTestPoints.h"

#include <gtest/gtest.h>

#include <functional>

using korv::RoutePoint;
using korv::test::pointAt;
using korv::test::radians;

namespace {

RoutePoint sample() {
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
    EXPECT_EQ(p.cacheKey, RoutePoint::kNoKey);
}

TEST(RoutePointTest, ExtentIsThePointItself) {
    const RoutePoint p = pointAt(10.0, 20.0);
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
        {"cache", [](RoutePoint& p) { p.cachedEast = 5; p.cacheKey = 2; }, true},
    };
    const RoutePoint base = sample();
    EXPECT_TRUE(base == sample());
    for (const Change& c : changes) {
        RoutePoint changed = sample();
        c.apply(changed);
        EXPECT_EQ(base == changed, c.staysEqual) << c.what;
    }
    EXPECT_FALSE(RoutePoint{} == RoutePoint{}); // positions without a fix are never equal
}

TEST(RoutePointTest, OffsetCacheHoldsMetresFromTheReferenceUnderItsKey) {
    const RoutePoint p = pointAt(55.0, 37.01);
    korv::GeoPoint reference;
    reference.set(radians(55.0), radians(37.0));

    p.computeOffsetFrom(reference, RoutePoint::kMapCentreKey);
    EXPECT_EQ(p.cacheKey, RoutePoint::kMapCentreKey);
    EXPECT_NEAR(p.cachedEast, 639.0, 2.0); // 0.01 degree of longitude at 55 N
    EXPECT_NEAR(p.cachedNorth, 0.0, 1e-9);

    korv::GeoPoint elsewhere;
    elsewhere.set(radians(54.0), radians(36.0));
    p.computeOffsetFrom(elsewhere, RoutePoint::kMapCentreKey);
    EXPECT_NEAR(p.cachedEast, 639.0, 2.0); // same key: nothing recomputed

    p.computeOffsetFrom(elsewhere, RoutePoint::kCurrentFixKey);
    EXPECT_EQ(p.cacheKey, RoutePoint::kCurrentFixKey);
    EXPECT_GT(p.cachedNorth, 100000.0);
}

TEST(RoutePointTest, CopyKeepsDataAndCache) {
    RoutePoint p = sample();
    korv::GeoPoint reference;
    reference.set(radians(55.0), radians(37.0));
    p.computeOffsetFrom(reference, 1);
    const RoutePoint copy = p;
    EXPECT_TRUE(copy == p);
    EXPECT_EQ(copy.cacheKey, 1);
    EXPECT_EQ(copy.cachedEast, p.cachedEast);
    EXPECT_EQ(copy.cachedNorth, p.cachedNorth);
}
