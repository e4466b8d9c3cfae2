/*
 * Feeds made-up fixes, placed in metres from a fixed centre, to the follow logic and checks what
 * it asks of a recording surface and where it leaves the viewport. The fixture's client is 240 x
 * 270 at 10 m a pixel, so the centre projects to (120, 135) and a 50 m step is 5 px. The last test
 * hands route points to the track point refresh through the same viewport and compares the
 * rectangles it returns.
 */
#include "MapSurfaceRecorder.h"

#include "map/MapFollow.h"
#include "map/MapViewport.h"
#include "map/TrackPointRefresh.h"
#include "navdata/RouteMap.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace korv;

namespace {

constexpr double kDegree = M_PI / 180.0;

class MapFollowTest : public ::testing::Test {
protected:
    void SetUp() override {
        centre.set(55.75 * kDegree, 37.62 * kDegree);
        viewport.setClient(QSize(240, 270));
        viewport.setCentre(centre);
        viewport.setScale(100.0); // 10 m a pixel
    }
    CachedGeoPoint at(double east, double north) const {
        CachedGeoPoint p;
        p.moveBy(centre, east, north);
        return p;
    }

    CachedGeoPoint centre;
    RouteMap map;
    MapViewport viewport{map};
    MapSurfaceRecorder surface;
    MapFollow follow{viewport, surface};
};

} // namespace

// A drive east at 50 m (5 px) a fix from the centre: the arrow reaches the shrunk client's
// edge (x = 200) on the seventeenth fix, and the first fifth fix after it recentres.
TEST_F(MapFollowTest, TheMapRecentresOnlyWhenTheFixLeavesTheMiddleOnAFifthFix) {
    int recentredAt = 0;
    for (int fix = 1; fix <= 20; ++fix) {
        surface.clear();
        follow.onFix(at(50.0 * fix, 0.0), true, false);
        // The first fix repaints everything as well, so it must not be taken for the recentring.
        if (surface.everything > 0 && fix > 1) {
            recentredAt = fix;
            break;
        }
        if (fix > 1) {
            // Only the two squares of the old and the new arrow, 48 x 48 each.
            EXPECT_EQ(surface.rects.size(), 2u) << fix;
            // Squares 5 px apart overlap: their union is 53 x 48 = 2544 pixels, well under the
            // limit of 4608.
            EXPECT_LE(surface.area(), 2 * 48 * 48) << fix;
            EXPECT_EQ(surface.updates, 1) << fix;
        }
    }
    EXPECT_EQ(recentredAt, 20);
    const std::optional<QPoint> fixNow = viewport.project(at(1000.0, 0.0));
    ASSERT_TRUE(fixNow);
    EXPECT_EQ(*fixNow, viewport.origin());
    EXPECT_EQ(follow.counter(), 0);
}

TEST_F(MapFollowTest, WithoutAccompanimentTheMapNeverMoves) {
    for (int fix = 1; fix <= 40; ++fix)
        follow.onFix(at(50.0 * fix, 0.0), false, false);
    EXPECT_TRUE(viewport.centre().equals(centre));
    EXPECT_EQ(follow.counter(), 0);
}

TEST_F(MapFollowTest, TheFirstFixPaintsEverythingAndAStillFixNothingNew) {
    follow.onFix(at(0.0, 0.0), false, false);
    EXPECT_EQ(surface.everything, 1);
    surface.clear();
    follow.onFix(at(0.0, 0.0), false, false);
    EXPECT_EQ(surface.rects.size(), 1u); // the old square, no update forced
    EXPECT_EQ(surface.updates, 0);
}

TEST_F(MapFollowTest, WithTheStylusDownTheFixIsOnlyNoted) {
    for (int fix = 1; fix <= 30; ++fix)
        follow.onFix(at(100.0 * fix, 0.0), true, true);
    EXPECT_TRUE(surface.rects.empty());
    EXPECT_EQ(surface.everything, 0);
    EXPECT_TRUE(viewport.centre().equals(centre));
    // Fix 30 is at 30 * 100 = 3000 m: the position is kept up to date although nothing was
    // painted.
    EXPECT_TRUE(follow.lastDrawn().equals(at(3000.0, 0.0)));
}

TEST_F(MapFollowTest, ATrackPointRefreshesTheSpanFromTheLastOneWithRoomForTheLine) {
    TrackPointRefresh refresh;
    RoutePoint first;
    first.data.position = at(0.0, 0.0); // (120, 135)
    RoutePoint second;
    second.data.position = at(300.0, 100.0); // (150, 125)
    // The margins round the point are 4 left, 10 up, 9 right and 3 down: 120 - 4 = 116, 135 - 10 =
    // 125, 120 + 9 = 129, 135 + 3 = 138. Both corners belong to the QRect.
    EXPECT_EQ(refresh.next(viewport, first), QRect(QPoint(116, 125), QPoint(129, 138)));
    EXPECT_EQ(refresh.next(viewport, second), QRect(QPoint(116, 115), QPoint(159, 138)));
    RoutePoint corner;
    corner.data.position = at(-1200.0, 1350.0); // (0, 0): clipped to the client
    // Without this the rectangle would stretch from the second point at (150, 125) instead of
    // covering the corner alone.
    refresh.forget();
    EXPECT_EQ(refresh.next(viewport, corner), QRect(QPoint(0, 0), QPoint(9, 3)));
}
