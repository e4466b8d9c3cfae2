/*
 * Plays stylus strokes into the map tools and checks the readout, the measured lengths, the
 * viewport and the requests made to a recording surface. A stroke is a press, some moves and a
 * release, and the selected tool decides what it means: measuring, zooming or panning. The
 * fixture's scale of 100 px a km makes a length in kilometres the pixel length divided by 100.
 * Tools, zoom state and viewport are shared within a test, so one stroke starts from what the last
 * one left.
 */
#include "MapSurfaceRecorder.h"

#include "map/MapTools.h"
#include "map/MapViewport.h"
#include "map/MapZoom.h"
#include "navdata/RouteMap.h"
#include "resources/StringCatalogue.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace korv;

namespace {

constexpr double kDegree = M_PI / 180.0;

class MapToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The curvimeter test leaves Russian selected, and the readouts expected elsewhere end in
        // English units.
        StringCatalogue::setLanguage(Language::English);
        centre.set(55.75 * kDegree, 37.62 * kDegree);
        viewport.setClient(QSize(240, 270));
        viewport.setCentre(centre);
        viewport.setScale(100.0); // 100 px a km
        surface.clear();
    }
    // An empty list of moves makes the release the first news of the end point, so the tools must
    // take it from there.
    void drag(QPoint from, std::initializer_list<QPoint> through, QPoint to) {
        tools.press(from);
        for (QPoint p : through)
            tools.move(p);
        tools.release(to);
    }

    CachedGeoPoint centre;
    RouteMap map;
    MapViewport viewport{map};
    MapZoom zoom;
    MapSurfaceRecorder surface;
    MapTools tools{viewport, zoom, surface};
};

} // namespace

TEST_F(MapToolsTest, TheCurvimeterAddsUpThePathAndDrawsEachStep) {
    tools.select(MapTool::Curvimeter);
    tools.press(QPoint(10, 10));
    EXPECT_EQ(tools.readout(), " 0.000km");
    tools.move(QPoint(40, 50));  // 50 px
    tools.move(QPoint(40, 50));  // no move, nothing added
    tools.move(QPoint(140, 50)); // 100 px
    // From (10, 10) to (40, 50) is 30 across and 40 down, so 50 px; with the 100 px that follow it
    // makes 150 px, or 1.5 km.
    EXPECT_DOUBLE_EQ(tools.distance(), 1.5);
    EXPECT_EQ(tools.readout(), " 1.500km");
    // The repeated position gives no stroke, so three moves leave two.
    ASSERT_EQ(surface.strokes.size(), 2u);
    EXPECT_EQ(surface.strokes[1], QLine(QPoint(40, 50), QPoint(140, 50)));
    tools.release(QPoint(140, 50));
    EXPECT_TRUE(tools.readout().isEmpty());
    EXPECT_GE(surface.everything, 1); // the drawn path goes
    StringCatalogue::setLanguage(Language::Russian);
    // Three decimals, rounded. The number takes six characters, which is why the shorter readouts
    // above begin with a space.
    EXPECT_EQ(MapTools::kilometres(12.3456), "12.346км");
}

TEST_F(MapToolsTest, TheDistanceCalculatorMeasuresFromThePressPointAndRepaintsBothLines) {
    tools.select(MapTool::DistanceCalculator);
    tools.press(QPoint(20, 20));
    tools.move(QPoint(50, 60));
    tools.move(QPoint(20, 220)); // 200 px straight down
    // The straight distance from the press point; the detour by (50, 60) does not count, unlike
    // with the curvimeter.
    EXPECT_DOUBLE_EQ(tools.distance(), 2.0);
    EXPECT_EQ(tools.distanceLine(), QLine(QPoint(20, 20), QPoint(20, 220)));
    // The old line (to 50, 60) and the new one are both painted again.
    EXPECT_TRUE(surface.region.contains(QPoint(52, 62)));
    EXPECT_TRUE(surface.region.contains(QPoint(18, 222)));
    tools.release(QPoint(20, 220));
    EXPECT_FALSE(tools.distanceLine());
    EXPECT_TRUE(tools.readout().isEmpty());
}

TEST_F(MapToolsTest, TheMulticircuitCalculatorKeepsItsVerticesUntilTheToolChanges) {
    tools.select(MapTool::MulticircuitCalculator);
    drag(QPoint(0, 0), {}, QPoint(0, 0));        // the first vertex, twice
    drag(QPoint(30, 40), {}, QPoint(30, 40));    // 50 px
    tools.press(QPoint(30, 140));
    EXPECT_EQ(tools.readout(), " 1.500km");      // 50 done and 100 to the stylus
    tools.release(QPoint(30, 140));
    EXPECT_DOUBLE_EQ(tools.multicircuitLength(), 1.5);
    // The first press and each of the three releases give a vertex: (0, 0), (0, 0), (30, 40), (30,
    // 140). The doubled first one adds no length.
    EXPECT_EQ(tools.vertices().size(), 4u);
    EXPECT_EQ(tools.readout(), " 1.500km");      // stays after the release
    EXPECT_EQ(tools.multicircuit().size(), 4);   // the stylus stands on the last vertex

    tools.select(MapTool::MulticircuitCalculator); // again: the length starts over
    EXPECT_DOUBLE_EQ(tools.multicircuitLength(), 0.0);
    EXPECT_TRUE(tools.readout().isEmpty());
    tools.select(MapTool::Curvimeter);
    EXPECT_TRUE(tools.vertices().empty());
    EXPECT_TRUE(tools.multicircuit().isEmpty());
}

TEST_F(MapToolsTest, SelectingAToolLiftsTheStylus) {
    tools.select(MapTool::DistanceCalculator);
    tools.press(QPoint(5, 5));
    tools.move(QPoint(50, 5));
    // The tool changes in mid-stroke, with no release before it, so select() itself has to end the
    // stroke.
    tools.select(MapTool::ZoomWindow);
    EXPECT_FALSE(tools.stylusDown());
    EXPECT_TRUE(tools.readout().isEmpty());
}

TEST_F(MapToolsTest, TheZoomWindowZoomsIntoTheDraggedRectangle) {
    tools.select(MapTool::ZoomWindow);
    // Starts away from the expected result so that the change to 1 below can be seen.
    zoom.index = 7;
    tools.press(QPoint(60, 70));
    tools.move(QPoint(100, 90));
    EXPECT_EQ(tools.zoomWindow(), QRect(QPoint(60, 70), QPoint(100, 90)));
    EXPECT_FALSE(surface.rects.empty()); // the frame's edges only
    for (const QRect& edge : surface.rects)
        EXPECT_TRUE(edge.width() <= 3 || edge.height() <= 3);
    tools.release(QPoint(180, 110)); // 120 x 40: the width decides, 240 / 120
    // Width allows 240 / 120 = 2 and height 270 / 40 = 6.75. The smaller factor wins so that the
    // whole rectangle fits: 100 * 2 = 200. The release point counts here, not the last move to
    // (100, 90).
    EXPECT_DOUBLE_EQ(viewport.scale(), 200.0);
    EXPECT_EQ(zoom.index, 1);
    // The rectangle's middle (120, 90) is now the centre: 45 px above the old centre, 0.45 km.
    const Offset moved = centre.offsetTo(viewport.centre());
    EXPECT_NEAR(moved.east, 0.0, 0.01);
    EXPECT_NEAR(moved.north, 450.0, 0.5);
    EXPECT_FALSE(tools.zoomWindow());
}

TEST_F(MapToolsTest, AZoomWindowOfOneLineLetsTheOtherSideDecide) {
    tools.select(MapTool::ZoomWindow);
    drag(QPoint(100, 20), {}, QPoint(100, 47)); // no width, 27 px high
    // A side of zero gives no factor and is passed over, so the height decides: 270 / 27 = 10, and
    // 100 * 10 = 1000.
    EXPECT_DOUBLE_EQ(viewport.scale(), 1000.0);
    const double before = viewport.scale();
    // With both sides zero there is nothing to derive a scale from, and the old one stays.
    drag(QPoint(100, 20), {}, QPoint(100, 20)); // a tap zooms nowhere
    EXPECT_DOUBLE_EQ(viewport.scale(), before);
}

TEST_F(MapToolsTest, ScrollingPansByTheRunOnRelease) {
    tools.select(MapTool::Scrolling);
    tools.press(QPoint(100, 100));
    EXPECT_TRUE(tools.frozen());
    tools.move(QPoint(150, 100));
    tools.move(QPoint(200, 60));
    ASSERT_EQ(surface.shifts.size(), 2u);
    // Shifts are counted from the press point, not from the last move: (200 - 100, 60 - 100).
    EXPECT_EQ(surface.shifts[1], QPoint(100, -40));
    tools.release(QPoint(200, 60)); // dragged 1 km right and 0.4 km up
    EXPECT_FALSE(tools.frozen());
    const Offset moved = centre.offsetTo(viewport.centre());
    // The map follows the stylus, so the centre goes the opposite way: 100 px to the right puts it
    // 1000 m west.
    EXPECT_NEAR(moved.east, -1000.0, 0.5);
    EXPECT_NEAR(moved.north, -400.0, 0.5);
}

TEST_F(MapToolsTest, ASidewaysPanWaitsWhileTheMenuIsOpen) {
    tools.setMenuOpen(true);
    tools.panBy(50, 0);
    EXPECT_TRUE(viewport.centre().equals(centre));
    // The open menu holds back the sideways pan only; a vertical one still moves the centre.
    tools.panBy(0, 50);
    EXPECT_FALSE(viewport.centre().equals(centre));
}
