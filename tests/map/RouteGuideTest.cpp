/*
 * Feeds sequences of fixes to the guide of the orientating track and checks its flags, its nearest
 * point and the point it aims at. The table covers short tracks, track ends, duplicates and
 * standing still, each judged after its last fix. The drives check after each fix that the index
 * moves one way along a winding track and that leaving the tunnel is noticed. The remaining tests
 * cover publishing to the fields, unusable receiver values, and tracks that grow, shrink or are
 * thinned while the guide holds an index into them.
 */
#include "map/GuideRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korv::test {
namespace {

using G = RouteGuide;

// The defaults describe a fix moving east, so a case spells out course and speed only where they
// matter.
struct Fix {
    double east;
    double north;
    double course = 90.0;
    double speed = 10.0;
};

// Fixes every step metres from (from, north) to (to, north), heading east or west.
std::vector<Fix> run(double from, double to, double north, double step = 10.0) {
    std::vector<Fix> fixes;
    const double course = to >= from ? 90.0 : 270.0;
    const double dir = to >= from ? 1.0 : -1.0;
    // Multiplying by dir lets one condition serve both headings, and the small tolerance keeps the
    // end point in despite rounding. run(10, 240, 5) gives 10, 20, ... 240, which is 24 fixes.
    for (double x = from; dir * (to - x) >= -1e-9; x += dir * step)
        fixes.push_back({x, north, course});
    return fixes;
}

// Starting from 0, a point's index is its x divided by the step: line(0, 300, 100) has indices 0
// to 3.
std::vector<std::pair<double, double>> line(double from, double to, double step) {
    std::vector<std::pair<double, double>> points;
    for (double x = from; x <= to + 1e-9; x += step)
        points.push_back({x, 0.0});
    return points;
}

// The two indices differ while a direction is known: target is the point nearest to the last fix,
// current the one ahead that the distance is measured to. Both are empty for a track without
// points.
struct EdgeCase {
    std::string name;
    std::vector<std::pair<double, double>> track;
    std::vector<Fix> fixes;
    bool onRoad;
    bool direction;
    bool endWay;
    std::optional<std::size_t> target; // the nearest point
    std::optional<std::size_t> current;
};

std::vector<Fix> with(std::vector<Fix> fixes, Fix last) {
    fixes.push_back(last);
    return fixes;
}

// The on-road limit lies between 70 and 80 m from the track. Moving along, the last fix is at x =
// 240: index 2 (x = 200) is nearest and index 3 lies ahead. Moving back, it is at x = 260: index 3
// is nearest and index 2 lies ahead. With duplicates, the fix at x = 180 is nearest to x = 200,
// which is index 4 because the two repeated points keep their own indices. After the side step to
// (210, 90) the direction is gone, so both indices fall back to the nearest point, 2.
const std::vector<EdgeCase> kEdgeCases = {
    {"empty track", {}, {{0, 0}}, false, false, false, std::nullopt, std::nullopt},
    // Heading away: the direction is known, but no point lies ahead, so the point stays the target.
    {"one point, inside half the tunnel", {{0, 0}}, {{70, 0}}, true, true, false, 0, 0},
    {"one point, outside half the tunnel", {{0, 0}}, {{80, 0}}, false, false, false, 0, 0},
    // The target is the point whatever the course; towards it, it is also the point ahead.
    {"one point, heading for it",
     {{0, 0}},
     {{70, 0, 270}, {60, 0, 270}, {50, 0, 270}, {40, 0, 270}},
     true, true, false, 0, 0},
    {"beyond the last point, inside", line(0, 300, 100), run(10, 350, 5), true, true, true, 3, 3},
    {"beyond the last point, outside", line(0, 300, 100), run(10, 390, 0), false, false, true, 3, 3},
    // Near the end's vertex the point ahead is the one that leads back onto the track.
    {"before the first point, heading away", line(0, 300, 100), run(40, -60, 0), true, true, true,
     0, 1},
    {"speed 0 clears the direction", line(0, 500, 100),
     with(run(10, 240, 5), {245, 5, 90, 0.0}), true, false, false, 2, 2},
    {"moving along: the point ahead", line(0, 500, 100), run(10, 240, 5), true, true, false, 2, 3},
    {"moving back: the point ahead", line(0, 500, 100), run(490, 260, 5), true, true, false, 3, 2},
    {"duplicates are passed over with their own index",
     {{0, 0}, {100, 0}, {100, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}},
     run(10, 180, 5), true, true, false, 4, 5},
    {"side step out of the tunnel", line(0, 500, 100), with(run(10, 200, 5), {210, 90}), false,
     false, false, 2, 2},
};

class RouteGuideEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

// Earlier fixes only bring the guide into its state; a failure here therefore says nothing about
// which fix caused it.
TEST_P(RouteGuideEdgeTest, FlagsAndTargetAfterTheLastFix) {
    const EdgeCase& c = GetParam();
    GuideRig rig;
    for (const auto& [e, n] : c.track)
        rig.orPoint(e, n);
    for (const Fix& f : c.fixes)
        rig.fix(f.east, f.north, f.course, f.speed);
    const RouteGuide& g = rig.orGuide();
    EXPECT_EQ(g.has(G::OnRoad), c.onRoad);
    EXPECT_EQ(g.has(G::Direction), c.direction);
    EXPECT_EQ(g.has(G::EndWay), c.endWay);
    EXPECT_EQ(g.targetIndex(), c.target);
    EXPECT_EQ(g.currentTargetIndex(), c.current);
    // Without points there must be no flag at all and a distance of exactly 0, since no target
    // exists to measure to.
    if (c.track.empty()) {
        EXPECT_EQ(g.flags(), 0);
        EXPECT_EQ(rig.guidance.shownDistance(), 0.0);
        EXPECT_FALSE(rig.guidance.trackGuidance().trackHasPoints);
    }
    // The shown distance belongs to the point aimed at, not the nearest one. For the case moving
    // along, that is from (240, 5) to (300, 0): hypot(60, 5) = 60.2 m.
    if (c.current) {
        const auto [e, n] = c.track[*c.current];
        const Fix& last = c.fixes.back();
        EXPECT_NEAR(rig.guidance.shownDistance(), std::hypot(e - last.east, n - last.north), 0.05);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RouteGuideEdgeTest, ::testing::ValuesIn(kEdgeCases),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so spaces
                             // and commas are replaced. The cast is needed because isalnum is
                             // undefined for negative char values.
                             std::string name;
                             for (char ch : info.param.name)
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// A winding way with points every 25 m, driven with a sideways wobble of up to 12 m.
struct Way {
    std::vector<std::pair<double, double>> points;
    std::vector<Fix> drive;
};

// Builds track and drive leg by leg from the corners, using the leg's unit vector (ue, un). The
// legs add up to 1500 m, which gives 61 points and 216 fixes.
Way windingWay() {
    const std::vector<std::pair<double, double>> corners = {
        {0, 0}, {400, 0}, {400, 300}, {700, 300}, {700, 100}, {1000, 100}};
    Way way;
    for (std::size_t leg = 0; leg + 1 < corners.size(); ++leg) {
        const auto [x0, y0] = corners[leg];
        const auto [x1, y1] = corners[leg + 1];
        const double length = std::hypot(x1 - x0, y1 - y0);
        const double ue = (x1 - x0) / length;
        const double un = (y1 - y0) / length;
        // atan2 counts anticlockwise from east, a course clockwise from north. East is 450 - 0,
        // reduced to 90; north is 450 - 90, reduced to 0; south is 450 + 90, reduced to 180.
        const double course = std::fmod(450.0 - std::atan2(un, ue) * 180.0 / std::numbers::pi, 360.0);
        // The leg's end is left out because the next leg starts with it; otherwise each corner
        // would be in the track twice. The very last corner is added after the loop.
        for (double s = 0; s < length - 1e-9; s += 25.0)
            way.points.push_back({x0 + ue * s, y0 + un * s});
        for (double s = 0; s < length - 1e-9; s += 7.0) {
            // Adding the leg number shifts the phase, so the legs don't all wobble alike. The
            // offset goes along (-un, ue), at right angles to the leg, while the course stays that
            // of the leg.
            const double wobble = 12.0 * std::sin(s / 37.0 + static_cast<double>(leg));
            way.drive.push_back({x0 + ue * s - un * wobble, y0 + un * s + ue * wobble, course});
        }
    }
    way.points.push_back(corners.back());
    return way;
}

// The index may stay the same between fixes, which are 7 m apart against 25 m between points, but
// a step back would mean the guide had lost its place at a corner.
TEST(RouteGuideDriveTest, AlongItsOwnWayTheIndexOnlyGrowsAndTheFixStaysOnTheRoad) {
    const Way way = windingWay();
    GuideRig rig;
    for (const auto& [e, n] : way.points)
        rig.orPoint(e, n);
    std::size_t lastIndex = 0;
    int onRoad = 0;
    int straight = 0;
    for (const Fix& f : way.drive) {
        rig.fix(f.east, f.north, f.course);
        const RouteGuide& g = rig.orGuide();
        ASSERT_TRUE(g.targetIndex().has_value());
        EXPECT_GE(*g.targetIndex(), lastIndex) << "at " << f.east << ", " << f.north;
        lastIndex = *g.targetIndex();
        onRoad += g.has(G::OnRoad);
        straight += g.has(G::Direction) && g.has(G::Straight);
    }
    EXPECT_EQ(onRoad, static_cast<int>(way.drive.size()));
    // The direction may be missing or wrong on a few fixes, as around corners: of 216 fixes, 205
    // must have it.
    EXPECT_GE(straight, static_cast<int>(way.drive.size() * 95 / 100));
    EXPECT_GE(lastIndex, way.points.size() - 2);
}

// The points are stored back to front while the drive is unchanged, so the index falls and the
// direction runs against the indices.
TEST(RouteGuideDriveTest, TheReversedWayGivesTheMirror) {
    const Way way = windingWay();
    GuideRig rig;
    for (auto it = way.points.rbegin(); it != way.points.rend(); ++it)
        rig.orPoint(it->first, it->second);
    std::size_t lastIndex = 0;
    int onRoad = 0;
    int againstIndices = 0;
    for (const Fix& f : way.drive) {
        rig.fix(f.east, f.north, f.course);
        const RouteGuide& g = rig.orGuide();
        ASSERT_TRUE(g.targetIndex().has_value());
        // The first fix has nothing to compare with: lastIndex starts at 0, while the guide begins
        // at the high end of the indices.
        if (onRoad > 0) {
            EXPECT_LE(*g.targetIndex(), lastIndex) << "at " << f.east << ", " << f.north;
        }
        lastIndex = *g.targetIndex();
        onRoad += g.has(G::OnRoad);
        againstIndices += g.has(G::Direction) && !g.has(G::Straight);
    }
    EXPECT_EQ(onRoad, static_cast<int>(way.drive.size()));
    EXPECT_GE(againstIndices, static_cast<int>(way.drive.size() * 95 / 100));
    EXPECT_LE(lastIndex, 1u);
}

TEST(RouteGuideDriveTest, LeavingTheWayHalfWayShowsOffRoadFromThere) {
    GuideRig rig;
    for (const auto& [e, n] : line(0, 1000, 25))
        rig.orPoint(e, n);
    std::vector<Fix> drive = run(0, 500, 3, 7);
    // The drive turns north at x = 500. In steps of 7 m, north 73 is the last fix inside the
    // tunnel and north 80 the first one outside, so no fix falls between the two limits below.
    for (double n = 10; n <= 400; n += 7)
        drive.push_back({500, n, 0.0});
    // Proves that the checks for the outside were reached; without it a drive that ended too early
    // would pass.
    bool leftTunnel = false;
    for (const Fix& f : drive) {
        rig.fix(f.east, f.north, f.course);
        const bool inside = f.north <= 77.0;
        const bool outside = f.north > 79.0;
        if (inside) {
            EXPECT_TRUE(rig.orGuide().has(G::OnRoad)) << f.north;
        }
        if (outside) {
            leftTunnel = true;
            EXPECT_FALSE(rig.orGuide().has(G::OnRoad)) << f.north;
            EXPECT_FALSE(rig.orGuide().has(G::Direction)) << f.north;
            EXPECT_TRUE(rig.guidance.captionMarked());
        }
    }
    EXPECT_TRUE(leftTunnel);
    // Off the road the nearest point stays the target the fields aim at.
    EXPECT_EQ(rig.orGuide().currentTargetIndex(), std::optional<std::size_t>(20));
}

TEST(RouteGuideDriveTest, AFixThatJumpsAheadIsFoundAgainByTheLocalWalk) {
    GuideRig rig;
    for (const auto& [e, n] : line(0, 2000, 25))
        rig.orPoint(e, n);
    rig.fix(10, 3);
    rig.fix(20, 3);
    rig.fix(640, 3); // a long gap in the fixes: past many segments at once
    // 640 / 25 = 25.6: the point at 650 is 10 m away, the one at 625 is 15 m away, so 26 is
    // nearest.
    EXPECT_EQ(rig.orGuide().targetIndex(), std::optional<std::size_t>(26));
    EXPECT_TRUE(rig.orGuide().has(G::OnRoad));
}

// The fields list grows only with a new target; a changed road state with the same target counts
// as a refresh instead.
TEST(RouteGuideTest, TheTargetIsPublishedWhenItChangesAndTheFieldsKnowTheMode) {
    GuideRig rig;
    for (const auto& [e, n] : line(0, 500, 100))
        rig.orPoint(e, n);
    rig.fix(10, 5);
    ASSERT_EQ(rig.fields.shown.size(), 1u);
    EXPECT_TRUE(rig.fields.shown[0].hasTarget);
    EXPECT_FALSE(rig.fields.shown[0].trackBack);
    EXPECT_TRUE(rig.fields.shown[0].target.equals(placeAt(100, 0)));
    rig.fix(30, 5);
    EXPECT_EQ(rig.fields.shown.size(), 1u) << "same target: nothing published";
    // Leaving the road moves the target from the point ahead, x = 100, to the nearest one, x = 0.
    // The publication already carries the new state, so no refresh is added.
    rig.fix(40, 200);
    ASSERT_EQ(rig.fields.shown.size(), 2u) << "off the road the nearest point is the target";
    EXPECT_TRUE(rig.fields.shown[1].target.equals(placeAt(0, 0)));
    EXPECT_EQ(rig.fields.refreshes, 0);

    // The same target, on and then off the road: the fields are only refreshed.
    GuideRig single;
    single.orPoint(0, 0);
    single.fix(70, 0);
    single.fix(90, 0);
    EXPECT_EQ(single.fields.shown.size(), 1u);
    EXPECT_EQ(single.fields.refreshes, 1);
    EXPECT_TRUE(single.guidance.captionMarked());
}

TEST(RouteGuideTest, CourseAndPositionFromAnUnreliableReceiver) {
    GuideRig rig;
    for (const auto& [e, n] : line(0, 500, 100))
        rig.orPoint(e, n);
    rig.fix(10, 5, 90.0);
    rig.fix(20, 5, 1e20); // normalised in one step, not whole turn by whole turn
    EXPECT_TRUE(rig.orGuide().has(G::OnRoad));
    // A course that is not a finite number gives no direction, though the position is still good
    // enough to place the fix on the road.
    rig.fix(30, 5, std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(rig.orGuide().has(G::Direction));
    rig.fix(40, 5, std::numeric_limits<double>::infinity());
    EXPECT_FALSE(rig.orGuide().has(G::Direction));

    // A fix without a usable position must leave the guide as the previous fix left it.
    const int32_t before = rig.orGuide().flags();
    GuideFix nowhere;
    nowhere.position.set(std::numeric_limits<double>::quiet_NaN(), 0.0);
    nowhere.speedKnots = 10.0;
    rig.guidance.step(nowhere);
    EXPECT_EQ(rig.orGuide().flags(), before);
}

// The track can change between two fixes without the guide being told, so a held index has to be
// checked against the current size when it is used.
TEST(RouteGuideTest, PointsAddedOrRemovedBehindTheGuidesBackKeepItsIndicesInBounds) {
    GuideRig rig;
    for (const auto& [e, n] : line(0, 500, 100))
        rig.orPoint(e, n);
    rig.fix(380, 5);
    rig.fix(390, 5);
    ASSERT_TRUE(rig.orGuide().currentTarget());
    // Many appends move the track's storage; the guide holds indices, not addresses.
    for (int i = 0; i < 1000; ++i)
        rig.orPoint(600 + i, 0);
    // At x = 400 the point there is already reached, so the one ahead is x = 500, found among
    // points whose storage has moved.
    rig.fix(400, 5);
    EXPECT_TRUE(rig.orGuide().has(G::OnRoad));
    EXPECT_TRUE(rig.orGuide().currentTarget()->data.position.equals(placeAt(500, 0)));
    // Cut back below the target: the guide starts over instead of reading past the end.
    rig.map.orientatingTrack().removeWhere([](std::size_t k) { return k >= 2; });
    EXPECT_EQ(rig.orGuide().currentTarget(), nullptr);
    rig.fix(150, 5);
    EXPECT_EQ(rig.orGuide().targetIndex(), std::optional<std::size_t>(1));
}

TEST(RouteGuideTest, ReducingKeepsTheFirstTwoAndEveryNthAfterThem) {
    // Counting starts at index 1: by 3 that keeps 1, 4 and 7. The last point gets no special
    // treatment, so index 9 is dropped there.
    const std::vector<std::pair<int, std::vector<std::size_t>>> cases = {
        {3, {0, 1, 4, 7}},
        {2, {0, 1, 3, 5, 7, 9}},
        {1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {100, {0, 1}},
    };
    for (const auto& [n, kept] : cases) {
        GuideRig rig;
        for (int i = 0; i < 10; ++i) {
            RoutePoint p = routePointAt(i * 100.0, 0.0);
            // The name carries the original index, which shows afterwards which points were kept.
            p.data.name = std::to_string(i);
            rig.map.orientatingTrack().add(p);
        }
        // Gives the guide flags first, so that finding 0 after the reduction proves a reset.
        rig.fix(10, 5);
        ASSERT_TRUE(rig.guidance.reduceTrack(rig.orGuide(), n));
        EXPECT_EQ(rig.orGuide().flags(), 0) << "the guides start over";
        std::vector<std::size_t> names;
        for (const RoutePoint& p : rig.map.orientatingTrack().points())
            names.push_back(std::stoul(p.data.name));
        EXPECT_EQ(names, kept) << "by " << n;
        // The points run east, so the last one left sets the eastern edge: by 3 it moves from 900
        // m to 700 m.
        EXPECT_TRUE(rig.map.orientatingTrack().east().value ==
                    rig.map.orientatingTrack().points().back().data.position.longitude.value)
            << "the box follows the points left, by " << n;
    }
    GuideRig rig;
    rig.orPoint(0, 0);
    // Keeping every 0th point has no meaning; the call is refused and the track left alone.
    EXPECT_FALSE(rig.guidance.reduceTrack(rig.orGuide(), 0));
    EXPECT_EQ(rig.map.orientatingTrack().size(), 1u);
}

} // namespace
} // namespace korv::test
