/*
 * Checks the arithmetic that ties a picture's pixels to geographic positions, from the scale given
 * by two calibration points to the zoom and corner at which the picture lies under the map. The
 * view tests drive a CalibrationView directly, with no window: they open a picture by path and
 * size, call the tool operations and read back zoom, origin, points and status text. The last test
 * joins the parts, handing the view's points to a RouteMap and a decoded RasterImage. Texts come
 * from a language setting shared by the whole process, so tests that compare wording set it first.
 */
#include "map/CalibrationView.h"
#include "map/ImagePlacement.h"
#include "map/RasterImage.h"
#include "navdata/RouteMap.h"
#include "platform/ScriptedPrompter.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace korv;

namespace {

// Positions are set in radians, so degree literals are multiplied by this.
constexpr double kDegree = M_PI / 180.0;

CachedGeoPoint moscow() {
    CachedGeoPoint p;
    p.set(55.75 * kDegree, 37.62 * kDegree);
    return p;
}

// East and north are in metres; a negative value moves west or south.
CachedGeoPoint offset(const GeoPoint& from, double east, double north) {
    CachedGeoPoint p;
    p.moveBy(from, east, north);
    return p;
}

// Pixel y grows downwards, so a point further north on an upright picture has the smaller y.
CalibrationEntry entry(int x, int y, const CachedGeoPoint& where) {
    CalibrationEntry e;
    e.pixelX = x;
    e.pixelY = y;
    e.position = where;
    return e;
}

} // namespace

TEST(ImagePlacement, TenMetresAPixelAtAHundredPixelsAKilometreIsOneToOne) {
    RouteMap map;
    const CachedGeoPoint a = moscow();
    // The second point is 10 pixels right and 10 up for 100 m east and 100 m north, which gives 10
    // m a pixel on both axes. computeScale has to run after the points are set, because the
    // placement works from the scale stored in the map.
    map.calibration = {entry(100, 200, a), entry(110, 190, offset(a, 100.0, 100.0))};
    map.computeScale();
    EXPECT_NEAR(map.metresPerPixelX, 10.0, 1e-6);
    EXPECT_NEAR(map.metresPerPixelY, 10.0, 1e-6);
    // A screen that puts point 1 at (20, 30) and point 2 at (30, 20): both propose the picture
    // pixel (80, 170) for the client's corner.
    const auto screenOf = [&](const GeoPoint& p) -> std::optional<QPointF> {
        // Any position other than the first point's is taken to be the second's. The corner is the
        // picture pixel minus the screen pixel at zoom 1: 100 - 20 and 110 - 30 both give 80, 200
        // - 30 and 190 - 20 both give 170.
        if (p.equals(map.calibration[0].position))
            return QPointF(20.0, 30.0);
        return QPointF(30.0, 20.0);
    };
    const ImagePlacement placement = ImagePlacement::compute(map, 100.0, screenOf);
    EXPECT_NEAR(placement.zoomX, 1.0, 1e-6);
    EXPECT_NEAR(placement.zoomY, 1.0, 1e-6);
    EXPECT_EQ(placement.sourceX, 80);
    EXPECT_EQ(placement.sourceY, 170);
    // Without a centre there is no corner, only the zoom.
    const ImagePlacement noCentre = ImagePlacement::compute(
        map, 100.0, [](const GeoPoint&) { return std::optional<QPointF>(); });
    EXPECT_NEAR(noCentre.zoomX, 1.0, 1e-6);
    EXPECT_EQ(noCentre.sourceX, 0);
}

// A zoom of 0 is the result that means there is nothing to place. The second half has two points,
// but 10 pixels to the right stand for 100 m to the west, so the horizontal scale is negative.
TEST(ImagePlacement, NothingWithoutTwoPointsOrAPositiveScale) {
    RouteMap map;
    const auto screenOf = [](const GeoPoint&) { return std::optional<QPointF>(QPointF(1, 1)); };
    map.calibration = {entry(0, 0, moscow())};
    EXPECT_EQ(ImagePlacement::compute(map, 100.0, screenOf).zoomX, 0.0);
    map.calibration.push_back(entry(10, 0, offset(moscow(), -100.0, 0.0))); // east but left
    map.computeScale();
    EXPECT_EQ(ImagePlacement::compute(map, 100.0, screenOf).zoomX, 0.0);
}

TEST(CalibrationView, ZoomInThenOutReturnsUpToRounding) {
    CalibrationView view;
    view.pictureOpened("/m/plan.png", QSize(1000, 800));
    const QSize client(240, 280);
    view.origin = QPoint(-37, 12);
    view.zoomIn(client);
    EXPECT_DOUBLE_EQ(view.zoom, 1.4);
    view.zoomOut(client);
    EXPECT_NEAR(view.zoom, 1.0, 1e-12);
    // The origin is held in whole pixels, so each zoom step can round it; a pixel of drift is
    // allowed here, while the zoom itself comes back almost exactly.
    EXPECT_NEAR(view.origin.x(), -37, 1);
    EXPECT_NEAR(view.origin.y(), 12, 1);

    view.zoomIn(client);
    view.zoomTo100(client);
    EXPECT_EQ(view.zoom, 1.0);
    EXPECT_NEAR(view.origin.x(), -37, 1);

    view.wholePicture(client);
    // The tighter side decides: 240 / 1000 = 0.24 against 280 / 800 = 0.35, and 0.98 leaves a
    // small margin. The picture then measures 235.2 x 188.16 on the screen.
    EXPECT_DOUBLE_EQ(view.zoom, 0.98 * 0.24);
    // floor((240 - 235.2 + 1) / 2), floor((280 - 188.16 + 1) / 2)
    EXPECT_EQ(view.origin, QPoint(2, 46));
}

TEST(CalibrationView, TheWindowToolFillsTheClientWithTheRectangle) {
    CalibrationView view;
    view.pictureOpened("/m/plan.png", QSize(1000, 800));
    // Dragged up and to the left over 60 x 30 screen pixels of a 240 x 240 client.
    view.zoomToRectangle(QPoint(120, 100), QPoint(60, 70), QSize(240, 240));
    // Width allows 240 / 60 = 4 and height 240 / 30 = 8; the smaller is taken so that the whole
    // rectangle fits.
    EXPECT_DOUBLE_EQ(view.zoom, 4.0);
    // The rectangle's top left corner lands on the client's corner, whichever way it was dragged.
    // Screen (60, 70) can stand for the picture pixel here because a newly opened picture is at
    // zoom 1 with its origin at (0, 0).
    EXPECT_EQ(view.toScreen(QPoint(60, 70)), QPoint(0, 0));
    const double zoom = view.zoom;
    // A rectangle without width would mean dividing by zero, so the zoom must stay as it was.
    view.zoomToRectangle(QPoint(5, 5), QPoint(5, 9), QSize(240, 240)); // no width
    EXPECT_EQ(view.zoom, zoom);
}

TEST(CalibrationView, ScreenAndPictureAgreeAtAnyZoom) {
    CalibrationView view;
    view.pictureOpened("/m/plan.png", QSize(300, 200));
    for (double zoom : {0.25, 0.5, 1.0, 1.4, 3.0}) {
        view.zoom = zoom;
        view.origin = QPoint(-17, 9);
        for (QPoint pixel : {QPoint(0, 0), QPoint(120, 77), QPoint(299, 199)}) {
            // From zoom 1 up each picture pixel has a screen pixel of its own and the round trip
            // is exact. Below 1 several share one, so the result may be off by up to 1 / zoom,
            // which is 4 pixels at 0.25.
            if (zoom >= 1.0)
                EXPECT_EQ(view.toPicture(view.toScreen(pixel)), pixel) << zoom;
            else
                EXPECT_NEAR(view.toPicture(view.toScreen(pixel)).x(), pixel.x(), 1.0 / zoom);
        }
    }
    // Width and height are exclusive bounds: in a 300 x 200 picture the last pixel is (299, 199).
    EXPECT_TRUE(view.insidePicture(QPoint(299, 199)));
    EXPECT_FALSE(view.insidePicture(QPoint(300, 0)));
    EXPECT_FALSE(view.insidePicture(QPoint(0, -1)));
}

TEST(CalibrationView, PointsToolsAndTheStatusLine) {
    StringCatalogue::setLanguage(Language::English);
    CalibrationView view;
    view.pictureOpened("/m/plan.png", QSize(300, 200));
    view.tool = CalibrationView::Tool::ShowPoint;
    EXPECT_EQ(view.statusText(), " Where are you now? (First point)");
    EXPECT_TRUE(view.canAdd());
    EXPECT_FALSE(view.canReplaceFirst());
    view.addPoint(QPoint(10, 10), moscow());
    EXPECT_EQ(view.statusText(), " Where are you now? (Second point)");
    // The tool stays active after the first point so that the second can follow at once; the
    // second point switches it back to scrolling.
    EXPECT_EQ(view.tool, CalibrationView::Tool::ShowPoint);
    view.addPoint(QPoint(50, 10), offset(moscow(), 400.0, 0.0));
    EXPECT_EQ(view.tool, CalibrationView::Tool::Scrolling);
    EXPECT_FALSE(view.showPointEnabled());
    EXPECT_TRUE(view.canReplaceSecond());
    EXPECT_EQ(view.statusText(), " Points are defined. Image is put under.");

    EXPECT_EQ(view.nearestPoint(QPoint(30, 10)), 0); // a tie goes to the first
    // The points lie at x = 10 and x = 50, so x = 30 is 20 from both, while x = 31 is 21 from the
    // first and 19 from the second.
    EXPECT_EQ(view.nearestPoint(QPoint(31, 10)), 1);
    // The grab is 2 pixels off the second point on each axis. The point ends exactly where the
    // pointer does, at (70, 15); keeping the grab offset would have given (72, 13).
    view.beginMove(QPoint(48, 12));
    view.moveTo(QPoint(70, 15));
    view.endMove();
    EXPECT_EQ(view.points[1].pixelX, 70);
    EXPECT_EQ(view.points[1].pixelY, 15);
    EXPECT_EQ(view.dragged, -1);
    // Removing the first point moves the other down to index 0 and makes room for a new one. An
    // index past the end, as in the next call, is ignored.
    view.deletePoint(0);
    EXPECT_TRUE(view.showPointEnabled());
    view.deletePoint(5);
    EXPECT_EQ(view.points.size(), 1u);

    StringCatalogue::setLanguage(Language::Russian);
    EXPECT_EQ(view.statusText(), " Где вы сейчас? (Вторая точка)");
    // The language outlives this test, so it is put back for whatever runs next in the process.
    StringCatalogue::setLanguage(Language::English);
}

TEST(CalibrationView, APointFromTheFixNeedsAValidFix) {
    StringCatalogue::setLanguage(Language::English);
    ScriptedPrompter prompter;
    GeoPoint none;
    EXPECT_FALSE(CalibrationView::fixUsable(none, prompter));
    // ASSERT rather than EXPECT, since the next check indexes the first message and must not run
    // on an empty list.
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, "GPS-receiver connecting status is\tAcquiring Sats. Check "
                                         "the status and define two different points.");
    EXPECT_TRUE(CalibrationView::fixUsable(moscow(), prompter));
    // The count is still 1, so a valid fix adds no message of its own.
    EXPECT_EQ(prompter.shown().size(), 1);
}

TEST(CalibrationView, ApplyingPutsThePictureUnderOnlyWithAUsableCalibration) {
    StringCatalogue::setLanguage(Language::English);
    QTemporaryDir dir;
    const QString picture = dir.filePath("plan.png");
    // The picture has to be a real file, because each case below decodes it from disk.
    QImage plain(300, 200, QImage::Format_RGB32);
    plain.fill(Qt::gray);
    ASSERT_TRUE(plain.save(picture, "PNG"));
    const CachedGeoPoint a = moscow();
    struct Case {
        const char* what;
        std::vector<CalibrationEntry> points;
        bool applied;
        bool message;
    };
    // Fewer than two points are refused silently; two points that give no usable scale are refused
    // with one message. "east but left" goes 40 pixels left for 100 m east. "same column" has no
    // horizontal pixel distance, yet passes on the vertical one alone: 50 pixels down for 100 m
    // south, or 2 m a pixel. "good" gives 5 m a pixel on both axes.
    const Case cases[] = {
        {"no points", {}, false, false},
        {"one point", {entry(10, 10, a)}, false, false},
        {"same pixel", {entry(10, 10, a), entry(10, 10, offset(a, 100, 0))}, false, true},
        {"east but left", {entry(50, 10, a), entry(10, 10, offset(a, 100, 0))}, false, true},
        {"same column", {entry(10, 10, a), entry(10, 60, offset(a, 30, -100))}, true, false},
        {"good", {entry(10, 10, a), entry(110, 60, offset(a, 500, -250))}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Map, image, prompter and view are made anew for each case, so no scale or message
        // carries over.
        RouteMap map;
        RasterImage image(map);
        ASSERT_TRUE(image.decode(picture, 16));
        ScriptedPrompter prompter;
        CalibrationView view;
        view.pictureOpened(picture, QSize(300, 200));
        view.points = c.points;
        EXPECT_EQ(view.applyTo(map, image, prompter), c.applied);
        // The image was decoded before applyTo, so in the refused cases it must not be left
        // loaded.
        EXPECT_EQ(image.loaded(), c.applied);
        // The path and the points reach the map even when the calibration is refused.
        EXPECT_EQ(map.imagePath, picture.toStdString());
        EXPECT_EQ(map.calibration.size(), c.points.size());
        EXPECT_EQ(prompter.shown().size(), c.message ? 1 : 0);
    }
}
