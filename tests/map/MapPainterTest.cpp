/*
 * Paints small scenes into a 240 x 270 image and compares single pixels with the colours expected
 * there, then checks the steps beneath the painter: turning a track into clipped polylines and
 * drawing only the parts of a polyline near a clip. The fixture's viewport has its centre at (120,
 * 135) and 10 m a pixel, so a point e metres east and n north lands on (120 + e / 10, 135 - n /
 * 10). Tests fill the map's tracks or a scene, paint, and read the image back.
 */
#include "app/support/PageTestSupport.h"
#include "map/MapPainter.h"
#include "map/MapPoints.h"
#include "map/MapViewport.h"
#include "map/TrackOutline.h"
#include "navdata/RouteMap.h"
#include "resources/StringCatalogue.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace korv;

namespace {

using maptest::kDegree;
using maptest::pointAt;

class MapPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        pagetest::AppEnvironment::app();
        StringCatalogue::setLanguage(Language::English);
        centre.set(55.75 * kDegree, 37.62 * kDegree);
        viewport.setClient(QSize(240, 270));
        viewport.setCentre(centre);
        viewport.setScale(100.0); // 10 m a pixel
    }
    // A straight east-west track through the centre, north of it by the given metres.
    void fill(Track& track, double north) {
        // Thirteen points from x = -30 to x = 270, so the line runs past both sides of the client
        // and x = 60 is on it.
        for (double east = -1500.0; east <= 1500.0; east += 250.0)
            track.add(pointAt(centre, east, north));
    }
    QImage draw() {
        // A QImage of this kind starts with undefined contents, so the white that the tests expect
        // has to come from the painter itself.
        QImage picture(240, 270, QImage::Format_RGB32);
        QPainter painter(&picture);
        MapScene scene(map, viewport);
        MapPainter::paint(painter, picture.rect(), scene);
        return picture;
    }

    CachedGeoPoint centre;
    RouteMap map;
    MapViewport viewport{map};
};

} // namespace

TEST_F(MapPainterTest, EachKindOfTrackHasItsColour) {
    map.currentTrack().hidden = 0; // shown while it is being recorded
    fill(map.currentTrack(), 500.0);     // y = 85
    fill(map.orientatingTrack(), 0.0);   // y = 135
    Track loaded;
    fill(loaded, -500.0);                // y = 185
    map.appendTrack(loaded);
    Track another;
    fill(another, -1000.0);              // y = 235
    map.appendTrack(another);
    const QImage picture = draw();
    EXPECT_EQ(picture.pixel(60, 85), qRgb(0, 0, 255));
    EXPECT_EQ(picture.pixel(60, 135), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(60, 185), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(60, 235), qRgb(0, 0, 0));
    // Halfway between the tracks at y = 85 and y = 135, so it shows the background.
    EXPECT_EQ(picture.pixel(60, 110), qRgb(255, 255, 255));
}

TEST_F(MapPainterTest, HiddenTracksAndWaypointsAreLeftOut) {
    fill(map.orientatingTrack(), 0.0);
    map.orientatingTrack().hidden = 1;
    map.waypoints().add(pointAt(centre, 0.0, 500.0)); // at (120, 85)
    map.waypoints().hidden = 1;
    const QImage picture = draw();
    EXPECT_EQ(picture.pixel(60, 135), qRgb(255, 255, 255));
    // Five pixels above the waypoint's place, where its mark would show if the list were not
    // hidden.
    EXPECT_EQ(picture.pixel(121, 80), qRgb(255, 255, 255));
}

TEST_F(MapPainterTest, NothingIsDrawnWithoutACentre) {
    // This viewport is given neither centre nor client, unlike the fixture's. The fill colour must
    // survive, which shows that even the background is left unpainted.
    MapViewport none(map);
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(qRgb(1, 2, 3));
    QPainter painter(&picture);
    MapScene scene(map, none);
    MapPainter::paint(painter, picture.rect(), scene);
    painter.end();
    EXPECT_EQ(picture.pixel(5, 5), qRgb(1, 2, 3));
}

TEST_F(MapPainterTest, ATrackWithinTenPixelsIsOneSegmentFromFirstToLast) {
    Track track;
    // The odd points lie 5 m, half a pixel, north of the others. That wobble is dropped: the nine
    // points become one segment from i = 0 at x = 120 to i = 8 at x = 128.
    for (int i = 0; i <= 8; ++i)
        track.add(pointAt(centre, i * 10.0, (i % 2) * 5.0)); // 80 m: 8 pixels in all
    const TrackOutline outline = TrackOutline::of(track, viewport);
    ASSERT_EQ(outline.lines.size(), 1u);
    EXPECT_EQ(outline.lines[0], QPolygon({QPoint(120, 135), QPoint(128, 135)}));
    EXPECT_EQ(outline.first, QPoint(120, 135));
    EXPECT_EQ(outline.last, QPoint(128, 135));
}

TEST_F(MapPainterTest, SegmentsAreClippedToTheClientAndJoinedWhereTheyMeet) {
    Track track;
    track.add(pointAt(centre, -5000.0, 0.0)); // far to the west
    track.add(pointAt(centre, 0.0, 0.0));
    track.add(pointAt(centre, 500.0, 0.0));
    RoutePoint invalid;
    track.add(invalid); // refused by the track, so the line goes on
    track.add(pointAt(centre, 500.0, 5000.0)); // far to the north
    // Unclipped, the ends are at x = -380 and y = -365; they are cut to x = 0 and y = 0. The
    // joints at (120, 135) and (170, 135) appear once each, because a segment that starts where
    // the last one ended continues the same polyline.
    const TrackOutline outline = TrackOutline::of(track, viewport);
    ASSERT_EQ(outline.lines.size(), 1u);
    EXPECT_EQ(outline.lines[0],
              QPolygon({QPoint(0, 135), QPoint(120, 135), QPoint(170, 135), QPoint(170, 0)}));

    QPointF a(-10, -10), b(-5, 300);
    // Both ends are left of x = 0, so no part of the segment can reach the rectangle.
    EXPECT_FALSE(TrackOutline::clip(a, b, QRectF(0, 0, 240, 270)));
    QPointF c(-100, 135), d(400, 135);
    // clip() moves the ends it is given, so c and d hold the cut segment afterwards. The right end
    // stops at 240, since a QRectF's right edge is x + width, not the last pixel.
    ASSERT_TRUE(TrackOutline::clip(c, d, QRectF(0, 0, 240, 270)));
    EXPECT_EQ(c, QPointF(0, 135));
    EXPECT_EQ(d, QPointF(240, 135));
}

TEST_F(MapPainterTest, TheArrowTheTargetAndTheScaleBar) {
    MapScene scene(map, viewport);
    scene.fix = centre;
    scene.course = 90.0;
    CachedGeoPoint target;
    target.moveBy(centre, 0.0, -1000.0); // (120, 235)
    scene.target = target;
    QImage picture(240, 270, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&picture);
        MapPainter::paint(painter, picture.rect(), scene);
    }
    EXPECT_EQ(picture.pixel(128, 135), qRgb(0, 0, 150)); // inside the arrow, east of the fix
    // Eight pixels left of the fix and fifteen above it, outside an arrow that points east.
    EXPECT_EQ(picture.pixel(112, 120), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(120, 235), qRgb(255, 0, 0));
    // The bar's base line, 22 pixels above the bottom: y = 248 + 5.
    EXPECT_EQ(picture.pixel(40, 253), qRgb(0, 0, 0));
    // Same row as the check before it: the bar has ended by x = 58.
    EXPECT_EQ(picture.pixel(58, 253), qRgb(255, 255, 255));
}

// Painting a small square again draws only the runs of a track's polyline that reach it; the
// pixels inside the square must be those of the whole polyline, whatever the segments' slopes,
// lengths and ends.
TEST_F(MapPainterTest, APolylineDrawnInRunsNearTheClipHasTheWholeLinesPixelsThere) {
    // Draws the line once whole and once through drawPolylineWithin, with the same pen and the
    // same clip. The clip keeps the rest of both pictures white, so comparing the full images
    // compares just the pixels inside it.
    const auto expectSamePixels = [](const QPolygon& line, const QRect& clip) {
        QImage whole(240, 270, QImage::Format_RGB32), runs(240, 270, QImage::Format_RGB32);
        whole.fill(Qt::white);
        runs.fill(Qt::white);
        for (QImage* picture : {&whole, &runs}) {
            QPainter painter(picture);
            painter.setClipRect(clip);
            painter.setPen(QPen(Qt::red, 1));
            if (picture == &whole)
                painter.drawPolyline(line);
            else
                MapPainter::drawPolylineWithin(painter, line, clip);
        }
        return whole == runs;
    };
    // Lines along the clip's edges, just inside and just outside, and through its corner.
    const QRect square(100, 100, 20, 20);
    // The square covers 100 to 119 both ways. In turn: along its top row, down its last column,
    // past it on rows 99 and 121, diagonally through its corner (100, 100), and with a vertex
    // outside at (99, 121) whose next segment enters at the lower left, near (100, 120), and
    // leaves through the top.
    const QPolygon grazing[] = {
        {QPoint(20, 100), QPoint(60, 100), QPoint(200, 100), QPoint(230, 40)},
        {QPoint(119, 10), QPoint(119, 90), QPoint(119, 250)},
        {QPoint(10, 99), QPoint(200, 99), QPoint(200, 121), QPoint(10, 121)},
        {QPoint(0, 0), QPoint(60, 60), QPoint(160, 160), QPoint(239, 239)},
        {QPoint(50, 180), QPoint(99, 121), QPoint(150, 60)},
    };
    for (const QPolygon& line : grazing)
        EXPECT_TRUE(expectSamePixels(line, square)) << line.first().x() << "," << line.first().y();
    // Random walks of short steps with long jumps, against random rectangles.
    std::mt19937 random(20240611);
    // The range goes beyond the 240 x 270 picture, so walks and clips may lie partly or wholly
    // outside it.
    std::uniform_int_distribution<int> place(-60, 300);
    std::uniform_int_distribution<int> shortStep(-4, 4);
    std::uniform_int_distribution<int> longStep(-120, 120);
    // A side of 1 allows clips a single pixel wide or high.
    std::uniform_int_distribution<int> side(1, 60);
    for (int trial = 0; trial < 150; ++trial) {
        QPolygon line{QPoint(place(random), place(random))};
        for (int i = 0; i < 40; ++i) {
            // One step in five is long, eight of the forty, and the trial number shifts which
            // ones: in trial 3 they are steps 3, 8, 13 and so on to 38. A short step may be (0,
            // 0), which repeats a point.
            const bool longOne = i % 5 == trial % 5;
            line << line.last() + (longOne ? QPoint(longStep(random), longStep(random))
                                           : QPoint(shortStep(random), shortStep(random)));
        }
        for (int c = 0; c < 6; ++c) {
            const QRect clip(place(random), place(random), side(random), side(random));
            // The first mismatch among the 150 x 6 = 900 comparisons ends the test, and the
            // message tells which walk and clip it was.
            ASSERT_TRUE(expectSamePixels(line, clip))
                << "trial " << trial << " clip " << clip.x() << "," << clip.y() << " "
                << clip.width() << "x" << clip.height();
        }
    }
}
