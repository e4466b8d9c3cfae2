/*
 * Checks the arithmetic behind the map view: projecting positions to pixels and back, wording the
 * scale bar, stepping the zoom, fitting a view to a route map and turning the position arrow. The
 * viewport tests share a fixture with a client of 240 by 270 pixels at 100 pixels per km, and
 * count the viewport's change callbacks. The zoom, fit and arrow tests need no viewport and call
 * their code directly. Distances are laid out in metres from a known point, so the expected pixels
 * can be worked out by hand.
 */
#include "map/MapFit.h"
#include "map/MapViewport.h"
#include "map/MapZoom.h"
#include "map/PositionArrow.h"
#include "map/RasterImage.h"
#include "navdata/RouteMap.h"
#include "resources/StringCatalogue.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace korv;

namespace {

constexpr double kDegree = M_PI / 180.0;

CachedGeoPoint at(double latDegrees, double lonDegrees) {
    CachedGeoPoint p;
    p.set(latDegrees * kDegree, lonDegrees * kDegree);
    return p;
}

// East and north are metres from the given point; negative values go west and south.
CachedGeoPoint offset(const GeoPoint& from, double east, double north) {
    CachedGeoPoint p;
    p.moveBy(from, east, north);
    return p;
}

RoutePoint routePoint(const GeoPoint& where) {
    RoutePoint p;
    p.data.position = where;
    return p;
}

class MapViewportTest : public ::testing::Test {
protected:
    // The counter is cleared last, because the calls before it may themselves report changes; a
    // test then counts what it causes itself.
    void SetUp() override {
        StringCatalogue::setLanguage(Language::English);
        viewport.setClient(QSize(240, 270));
        viewport.setCentre(at(55.75, 37.62));
        viewport.setScale(100.0);
        changes = 0;
    }
    // Declared before the viewport, which is constructed with it: members are built in this order
    // and destroyed in reverse.
    RouteMap map;
    int changes = 0;
    MapViewport viewport{map, [this] { ++changes; }};
};

} // namespace

TEST_F(MapViewportTest, ScaleIsClampedAndTheSameScaleChangesNothing) {
    struct Case {
        double asked;
        double set;
    };
    // Scales are held between 0.4 and 4000 pixels per km: 0.1 is raised, 5000 is lowered and 40
    // stays as asked.
    for (const Case c : {Case{0.1, 0.4}, Case{5000.0, 4000.0}, Case{40.0, 40.0}}) {
        viewport.setScale(c.asked);
        EXPECT_EQ(viewport.scale(), c.set);
    }
    // The loop ended at 40, and 39.0 + 1.0 is exactly 40.0 in a double, so both calls below ask
    // for the scale already set and must not reach the callback.
    changes = 0;
    const QString text = viewport.scaleBarText();
    viewport.setScale(40.0);
    viewport.setScale(39.0 + 1.0);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(viewport.scaleBarText(), text);
}

TEST_F(MapViewportTest, TheScaleBarSaysWhatFortyPixelsCover) {
    struct Case {
        double scale;
        const char* english;
        const char* russian;
    };
    // Forty pixels cover 40 / scale km, rounded to whole metres before the split into kilometres
    // and metres. So 1.9996 km becomes 2000 m and reads 2km, with no metres part, and 1.2504 km
    // becomes 1250 m. Numbers are padded with spaces to three places.
    const Case cases[] = {
        {16.0 / 3.0, "  7km 500m", "  7км 500м"}, // 7.5 km
        {40.0 / 75.0, " 75km", " 75км"},
        {40.0 / 0.75, "750m", "750м"},
        {1600.0, " 25m", " 25м"},
        {0.4, "100km", "100км"},
        // Rounding carries into the kilometres.
        {40.0 / 1.9996, "  2km", "  2км"},
        {40.0 / 0.9996, "  1km", "  1км"},
        {40.0 / 1.2504, "  1km 250m", "  1км 250м"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        StringCatalogue::setLanguage(Language::English);
        EXPECT_EQ(MapViewport::scaleBarText(c.scale), QString::fromUtf8(c.english));
        StringCatalogue::setLanguage(Language::Russian);
        EXPECT_EQ(MapViewport::scaleBarText(c.scale), QString::fromUtf8(c.russian));
    }
    // The language is set on the class and not on an object, so it would outlast this test.
    StringCatalogue::setLanguage(Language::English);
}

TEST_F(MapViewportTest, ProjectionAndItsInverseMeetAtThePixel) {
    EXPECT_EQ(viewport.origin(), QPoint(120, 135));
    EXPECT_EQ(viewport.project(viewport.centre()), QPoint(120, 135));
    // At 100 pixels per km, 1 km east and 500 m south.
    const CachedGeoPoint east = offset(viewport.centre(), 1000.0, -500.0);
    // Screen y grows downwards: 1 km east adds 100 to 120, and 500 m south adds 50 to 135.
    EXPECT_EQ(viewport.project(east), QPoint(220, 185));
    EXPECT_EQ(viewport.project(routePoint(east)), QPoint(220, 185));
    const std::optional<CachedGeoPoint> back = viewport.unproject(QPoint(220, 185));
    ASSERT_TRUE(back);
    // The point lies on a whole pixel, so almost nothing is lost to rounding, though one pixel is
    // 10 m wide here.
    EXPECT_NEAR(back->distanceTo(east), 0.0, 0.05);

    // With neither a client size nor a centre set, both directions give an empty result instead of
    // a pixel or position.
    MapViewport empty(map);
    EXPECT_FALSE(empty.project(east));
    EXPECT_FALSE(empty.unproject(QPoint(1, 1)));
}

TEST_F(MapViewportTest, MovingTheCentreRenewsTheRouteOffsetsAndMarksTheSettings) {
    const RoutePoint* point = map.waypoints().add(routePoint(offset(viewport.centre(), 0, 1000)));
    ASSERT_TRUE(point);
    // 1 km north is 100 pixels up from the centre row, 135 - 100 = 35.
    EXPECT_EQ(viewport.project(*point), QPoint(120, 35));
    viewport.setCentre(viewport.centre()); // the same centre
    GeoPoint invalid;
    // A default-made point is not a valid position; it must leave the centre alone and report
    // nothing.
    viewport.setCentre(invalid);
    EXPECT_EQ(changes, 0);
    viewport.panBy(0, -100); // the map moves down: the centre goes 1 km north
    EXPECT_EQ(changes, 1);
    // The same stored point now lies in the middle, which holds only if its projection follows the
    // new centre.
    EXPECT_EQ(viewport.project(*point), QPoint(120, 135));
}

TEST(MapZoom, StepsAlongTheTableFromAnyScale) {
    struct Case {
        const char* what;
        int index;
        double scale;
        bool in;
        std::optional<double> result;
        int indexAfter;
    };
    // The scale decides the step, not the index held before: from 100 with index 1, zooming out
    // gives 80 and index 10. From 2500, zooming in falls back to the last entry, 1600. Where no
    // step is possible the result is empty and the index stays as it was.
    const Case cases[] = {
        {"in on the table", 8, 40.0, true, 160.0 / 3.0, 9},
        {"in above the last entry", 1, 2500.0, true, 1600.0, 14},
        {"in at the top", 3, 4000.0, true, std::nullopt, 3},
        {"in at the last index", 14, 1600.0, true, std::nullopt, 14},
        {"out between entries", 1, 100.0, false, 80.0, 10},
        {"out on the table", 10, 80.0, false, 160.0 / 3.0, 9},
        {"out at the bottom", 5, 0.4, false, std::nullopt, 5},
        {"out below the first entry", 3, 0.45, false, 0.4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapZoom zoom;
        zoom.index = c.index;
        const std::optional<double> scale = c.in ? zoom.zoomIn(c.scale) : zoom.zoomOut(c.scale);
        EXPECT_EQ(scale, c.result);
        EXPECT_EQ(zoom.index, c.indexAfter);
    }
}

TEST(MapFit, ShowsWhatThereIsOrNothing) {
    const QSize client(240, 270);
    RouteMap map;
    GeoPoint noFix;
    EXPECT_FALSE(MapFit::compute(map, nullptr, noFix, client));

    const CachedGeoPoint fix = at(55.0, 37.0);
    const auto onFix = MapFit::compute(map, nullptr, fix, client);
    ASSERT_TRUE(onFix);
    // One spot has no extent to derive a scale from, so a fixed 40 pixels per km is used, for a
    // lone fix as for a lone waypoint below.
    EXPECT_EQ(onFix->scale, 40.0);
    EXPECT_TRUE(onFix->centre.equals(fix));

    map.waypoints().add(routePoint(fix));
    map.recomputeBounds();
    const auto single = MapFit::compute(map, nullptr, noFix, client);
    ASSERT_TRUE(single);
    EXPECT_EQ(single->scale, 40.0);

    // 2 km east and 1 km north: the width decides, 240 / 2 x 0.9 pixels per km.
    map.waypoints().add(routePoint(offset(fix, 2000.0, 1000.0)));
    map.recomputeBounds();
    const auto both = MapFit::compute(map, nullptr, noFix, client);
    ASSERT_TRUE(both);
    // The width allows 240 / 2 x 0.9 = 108 pixels per km and the height 270 / 1 x 0.9 = 243; the
    // smaller one shows both points.
    EXPECT_NEAR(both->scale, 108.0, 0.5);
    EXPECT_NEAR(both->centre.distanceTo(offset(fix, 1000.0, 500.0)), 0.0, 5.0);
}

TEST(MapFit, ACalibratedPictureWidensTheBox) {
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.png");
    QImage plain(200, 100, QImage::Format_RGB32);
    plain.fill(Qt::white);
    ASSERT_TRUE(plain.save(path, "PNG"));
    RouteMap map;
    RasterImage image(map);
    ASSERT_TRUE(image.decode(path, 16));
    const CachedGeoPoint corner = at(55.0, 37.0);
    // The two points span 200 by 100 pixels and 2000 by 1000 m, which gives 10 m per pixel. The
    // box is as large as that of the two waypoints above, hence the same 108.
    CalibrationEntry p1;
    p1.pixelX = 0;
    p1.pixelY = 0; // the top-left pixel
    p1.position = corner;
    CalibrationEntry p2;
    p2.pixelX = 200;
    p2.pixelY = 100;
    p2.position = offset(corner, 2000.0, -1000.0);
    map.calibration = {p1, p2};
    map.computeScale();
    ASSERT_NEAR(map.metresPerPixelX, 10.0, 0.01);
    GeoPoint noFix;
    const auto view = MapFit::compute(map, &image, noFix, QSize(240, 270));
    ASSERT_TRUE(view);
    EXPECT_NEAR(view->scale, 108.0, 0.5);
    map.hideImage = 1;
    // With the picture hidden, and neither points nor a fix, nothing is left to fit.
    EXPECT_FALSE(MapFit::compute(map, &image, noFix, QSize(240, 270)));
}

TEST(PositionArrow, TheTipPointsAlongTheCourse) {
    const QPoint fix(100, 100);
    struct Case {
        double course;
        QPoint tip;
    };
    for (const Case c : {Case{0.0, {100, 77}}, Case{90.0, {123, 100}}, Case{180.0, {100, 123}},
                         Case{270.0, {77, 100}}}) {
        // Corner 0 is the fix and corner 2 the tip, 23 pixels away. Courses run clockwise from
        // north, so 90 moves the tip to x = 123, while 0 moves it up to y = 77.
        const QPolygon arrow = PositionArrow::polygon(fix, c.course);
        ASSERT_EQ(arrow.size(), 4);
        EXPECT_EQ(arrow[0], fix);
        EXPECT_EQ(arrow[2], c.tip) << c.course;
    }
    // A course that is not a number draws the arrow as for course 0.
    EXPECT_EQ(PositionArrow::polygon(fix, NAN)[2], QPoint(100, 77));
}
