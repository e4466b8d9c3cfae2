/*
 * Checks that a track's bounding box follows its points. add() copies a valid point in and widens
 * the box, removeAt() must leave the box of the remaining points, and clear() starts it afresh; a
 * track without points has no valid box. Removal is tried from a table of cases and again against
 * tracks built from the remaining points. The last tests cover squared distance, which goes
 * through the point's own offset cache, and the base collection, which accepts a point that a
 * track refuses.
 */
#include "navdata/Track.h"

#include "NavTestPoints.h"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <vector>

using korv::RoutePoint;
using korv::Track;
using korv::test::pointAt;
using korv::test::radians;

namespace {

struct LatLon {
    double lat;
    double lon;
};

// Longitudes come first here, while LatLon starts with the latitude.
struct Box {
    double west, east, south, north; // degrees
};

Track trackOf(const std::vector<LatLon>& points) {
    Track t;
    for (const LatLon& p : points)
        t.add(pointAt(p.lat, p.lon));
    return t;
}

// nullopt stands for an invalid box, whose edges are then not read.
void expectBox(const Track& t, const std::optional<Box>& expected) {
    if (!expected) {
        EXPECT_FALSE(t.isValid());
        return;
    }
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(t.isValid());
    EXPECT_DOUBLE_EQ(t.west().value, radians(expected->west));
    EXPECT_DOUBLE_EQ(t.east().value, radians(expected->east));
    EXPECT_DOUBLE_EQ(t.south().value, radians(expected->south));
    EXPECT_DOUBLE_EQ(t.north().value, radians(expected->north));
}

void expectSameBox(const Track& a, const Track& b) {
    ASSERT_EQ(a.isValid(), b.isValid());
    if (!a.isValid())
        return;
    // Exact comparison is enough: both tracks take their edges from the same converted degrees.
    EXPECT_EQ(a.west().value, b.west().value);
    EXPECT_EQ(a.east().value, b.east().value);
    EXPECT_EQ(a.south().value, b.south().value);
    EXPECT_EQ(a.north().value, b.north().value);
}

} // namespace

TEST(TrackTest, NewTrackHasAnInvalidBox) {
    Track t;
    EXPECT_FALSE(t.isValid());
    EXPECT_TRUE(t.empty());
}

TEST(TrackTest, BoxGrowsWithEveryAppendedPoint) {
    struct Step {
        LatLon point;
        Box box;
    };
    // The last step stretches the box from -170 to 38, 208 degrees wide. The edges are a plain
    // minimum and maximum and do not take the shorter way across the 180th meridian.
    const Step steps[] = {
        {{55.0, 37.0}, {37.0, 37.0, 55.0, 55.0}}, // one point: both corners are that point
        {{55.5, 36.0}, {36.0, 37.0, 55.0, 55.5}}, // grows west and north
        {{54.0, 38.0}, {36.0, 38.0, 54.0, 55.5}}, // grows east and south
        {{55.2, 37.5}, {36.0, 38.0, 54.0, 55.5}}, // inside: unchanged
        {{-10.0, -170.0}, {-170.0, 38.0, -10.0, 55.5}},
    };
    Track t;
    for (const Step& s : steps) {
        ASSERT_NE(t.add(pointAt(s.point.lat, s.point.lon)), nullptr);
        expectBox(t, s.box);
    }
    EXPECT_EQ(t.size(), std::size(steps));
}

TEST(TrackTest, InvalidPointIsRefusedAndChangesNothing) {
    Track t = trackOf({{10.0, 20.0}});
    // Null means that nothing was stored, so a caller must check the result before using it.
    EXPECT_EQ(t.add(RoutePoint{}), nullptr);
    EXPECT_EQ(t.size(), 1u);
    expectBox(t, Box{20.0, 20.0, 10.0, 10.0});
}

TEST(TrackTest, AddStoresACopy) {
    Track t;
    RoutePoint p = pointAt(1.0, 2.0);
    p.data.name = "first";
    RoutePoint* stored = t.add(p);
    ASSERT_NE(stored, nullptr);
    p.data.name = "changed";
    EXPECT_EQ(stored->data.name, "first");
    EXPECT_EQ(t.points()[0].data.name, "first");
}

// removed is the expected result of removeAt(), and box is what must be left afterwards, nullopt
// when no point remains.
struct RemovalCase {
    const char* name;
    std::vector<LatLon> points;
    std::size_t index;
    bool removed;
    std::optional<Box> box;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RemovalCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const RemovalCase& c, std::ostream* os) {
    *os << c.name;
}

class TrackRemovalTest : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(TrackRemovalTest, KeepsTheBoxRight) {
    const RemovalCase& c = GetParam();
    Track t = trackOf(c.points);
    EXPECT_EQ(t.removeAt(c.index), c.removed);
    // A refused index takes nothing off: index 5 of five points leaves 5, and the empty track
    // stays at 0 without the unsigned size wrapping round.
    EXPECT_EQ(t.size(), c.points.size() - (c.removed ? 1 : 0));
    expectBox(t, c.box);
}

// Each of the first four points holds one edge alone, so its removal must pull that edge in to the
// next point: without longitude 5.0, west becomes 10.0.
const std::vector<LatLon> kFive = {
    {50.0, 10.0}, // north-west-ish, the northernmost
    {45.0, 5.0},  // the westernmost
    {40.0, 12.0}, // the southernmost
    {47.0, 20.0}, // the easternmost
    {46.0, 11.0}, // strictly inside
};

// In sharedWestEdge two points lie at longitude 2.0, so west stays when one goes, while south,
// which that point held alone, rises from 1.0 to 2.0. The names become part of the test names, so
// they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackRemovalTest,
    ::testing::Values(
        RemovalCase{"inside", kFive, 4, true, Box{5.0, 20.0, 40.0, 50.0}},
        RemovalCase{"westernmost", kFive, 1, true, Box{10.0, 20.0, 40.0, 50.0}},
        RemovalCase{"easternmost", kFive, 3, true, Box{5.0, 12.0, 40.0, 50.0}},
        RemovalCase{"northernmost", kFive, 0, true, Box{5.0, 20.0, 40.0, 47.0}},
        RemovalCase{"southernmost", kFive, 2, true, Box{5.0, 20.0, 45.0, 50.0}},
        RemovalCase{"pastTheEnd", kFive, 5, false, Box{5.0, 20.0, 40.0, 50.0}},
        RemovalCase{"lastPoint", {{1.0, 2.0}}, 0, true, std::nullopt},
        RemovalCase{"emptyTrack", {}, 0, false, std::nullopt},
        RemovalCase{"sharedWestEdge", {{1.0, 2.0}, {3.0, 2.0}, {2.0, 4.0}}, 0, true,
                    Box{2.0, 4.0, 2.0, 3.0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrackTest, BoxAfterAnyRemovalEqualsTheBoxOfTheRemainingPoints) {
    // Every edge is held by at least two points, such as latitude 12 by indices 1 and 6, and {10,
    // 10} appears twice. Whichever point goes, the box must stay at longitudes 9 to 14 and
    // latitudes 8 to 12.
    const std::vector<LatLon> points = {{10, 10}, {12, 9},  {8, 14}, {10, 10}, {11, 13},
                                        {9, 9},   {12, 14}, {8, 9},  {10, 11}};
    for (std::size_t i = 0; i < points.size(); ++i) {
        Track t = trackOf(points);
        ASSERT_TRUE(t.removeAt(i));
        std::vector<LatLon> rest = points;
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
        SCOPED_TRACE(i);
        expectSameBox(t, trackOf(rest));
    }
}

TEST(TrackTest, ClearEmptiesPointsAndBox) {
    Track t = trackOf(kFive);
    t.clear();
    EXPECT_TRUE(t.empty());
    EXPECT_FALSE(t.isValid());
    t.add(pointAt(1.0, 1.0));
    expectBox(t, Box{1.0, 1.0, 1.0, 1.0}); // a cleared box starts afresh
}

TEST(TrackTest, SquaredDistanceUsesTheCurrentFixCacheLazily) {
    Track t = trackOf({{55.01, 37.0}});
    const RoutePoint& p = t.points()[0];
    korv::GeoPoint fix;
    fix.set(radians(55.0), radians(37.0));

    // This offset runs from the point to the fix, opposite to the cached one; squaring removes the
    // sign, so both give the same distance.
    const korv::Offset fromPoint = p.data.position.offsetTo(fix);
    const double expected = fromPoint.east * fromPoint.east + fromPoint.north * fromPoint.north;
    EXPECT_DOUBLE_EQ(t.squaredDistance(fix, p), expected);
    EXPECT_TRUE(p.hasOffset(RoutePoint::kCurrentFixKey));
    EXPECT_GT(p.cachedOffset(RoutePoint::kCurrentFixKey).north, 1000.0); // the point lies north of the fix

    // Halfway to the point: 0.005 degree is about 556 m, and the squared distance falls to about a
    // quarter.
    korv::GeoPoint moved;
    moved.set(radians(55.005), radians(37.0));
    EXPECT_DOUBLE_EQ(t.squaredDistance(moved, p), expected); // stale until invalidated
    p.invalidateOffset();
    EXPECT_LT(t.squaredDistance(moved, p), expected / 2.0);
    EXPECT_GT(p.cachedOffset(RoutePoint::kCurrentFixKey).north, 500.0);
    EXPECT_LT(p.cachedOffset(RoutePoint::kCurrentFixKey).north, 600.0);
}

TEST(TrackTest, BaseCollectionHasNoDistanceAndTakesAnyPoint) {
    korv::PointCollection c;
    // The base class answers 0.0 without measuring, even for points that are far apart.
    EXPECT_EQ(c.squaredDistance(korv::GeoPoint{}, pointAt(1, 1)), 0.0);
    EXPECT_NE(c.add(RoutePoint{}), nullptr);
    EXPECT_EQ(c.size(), 1u);
    EXPECT_TRUE(c.isSoundEnabled());
    EXPECT_EQ(c.soundRadius, 160.0);
}
