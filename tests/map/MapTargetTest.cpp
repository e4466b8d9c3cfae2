// The guides' target dot on the map: the orientating-track guide's while it leads, the track
// back's guide's (with the track back drawn) while track back leads, none before a target.

#include "GuideRig.h"
#include "app/support/PageTestSupport.h"
#include "MapSurfaceRecorder.h"

#include "map/MapPainter.h"
#include "map/MapViewModel.h"
#include "positioning/sentrel2.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::test;

namespace {

// Joins a map view model to a rig of guides that share one route map. Tests lay points and report
// fixes through the rig, then read the dot from a painted picture or from the rectangles that the
// recorder gathered.
class MapTargetTest : public ::testing::Test {
protected:
    MapTargetTest() {
        pagetest::AppEnvironment::app();
        // Centre and scale go on the map ahead of open(), because the pixel arithmetic below
        // depends on the view opening with them.
        rig.map.mapCentre = origin();
        rig.map.mapScale = 100.0; // 100 px a km: (east, north) metres at (120 + e / 10, 135 - n / 10)
        model.open(QSize(240, 270));
        model.showTargetsOf(&rig.guidance);
    }
    QImage draw() {
        QImage picture(240, 270, QImage::Format_RGB32);
        QPainter painter(&picture);
        MapScene scene(rig.map, model.viewport());
        // The scene is built from the map and viewport alone; this step brings in the model's
        // part, the target among it.
        model.fillScene(scene);
        MapPainter::paint(painter, picture.rect(), scene);
        return picture;
    }
    // The dot's upper half, off any track drawn through its centre.
    static bool dotAt(const QImage& picture, const RoutePoint* target) {
        const CachedGeoPoint at = target->data.position;
        const Offset o = origin().offsetTo(at);
        // Looks 4 px above the dot's centre, for a red track through the centre would pass the
        // colour check by itself. A target at (300, 0) is looked for at (150, 131). The target
        // must not be null, so callers assert it first.
        const QPoint pixel(120 + static_cast<int>(std::lround(o.east / 10)),
                           135 - static_cast<int>(std::lround(o.north / 10)) - 4);
        return picture.pixel(pixel) == qRgb(255, 0, 0);
    }

    GuideRig rig;
    // The GPSInfo handed to the model; rig.fix() is a separate path, and the tests leave this one
    // as constructed.
    GPSInfo fix;
    MapSurfaceRecorder surface;
    MapViewModel model{rig.map, fix, surface};
};

} // namespace

TEST_F(MapTargetTest, TheLeadingGuidesTargetIsTheDot) {
    for (double east : {0.0, 300.0, 600.0, 900.0})
        rig.orPoint(east, 0.0);
    for (double east : {900.0, 600.0, 300.0, 0.0})
        rig.backPoint(east, -600.0);
    // This is where the dot of a target at the first point, (0, 0), would show. The row of the
    // track itself, y = 135, is avoided.
    EXPECT_FALSE(draw().pixel(120, 131) == qRgb(255, 0, 0)) << "no target yet";

    rig.fix(100.0, 0.0);
    const RoutePoint* orTarget = rig.guidance.orientatingGuide().currentTarget();
    ASSERT_TRUE(orTarget);
    QImage picture = draw();
    EXPECT_TRUE(dotAt(picture, orTarget));
    // (150, 195) is the track back's point at 300 m east and 600 m south, so the same pixel tells
    // later whether that track is drawn.
    EXPECT_EQ(picture.pixel(150, 195), qRgb(255, 255, 255)) << "the track back is not drawn";

    rig.guidance.switchTrackBackMode(true);
    // On the track back's line, between its points at 900 and 600.
    rig.fix(700.0, -600.0, 270.0);
    const RoutePoint* backTarget = rig.guidance.trackBackGuide().currentTarget();
    ASSERT_TRUE(backTarget);
    picture = draw();
    EXPECT_TRUE(dotAt(picture, backTarget));
    // The other guide may or may not hold a target at this moment, so its dot is checked only if
    // there is one.
    if (const RoutePoint* now = rig.guidance.orientatingGuide().currentTarget()) {
        EXPECT_FALSE(dotAt(picture, now)) << "only the leading guide's dot";
    }
    EXPECT_EQ(picture.pixel(150, 195), qRgb(255, 0, 0)) << "the track back in red";

    model.showTargetsOf(nullptr);
    EXPECT_FALSE(dotAt(draw(), backTarget));
}

TEST_F(MapTargetTest, AMovedTargetPaintsItsOldAndNewDotAgain) {
    for (double east : {0.0, 300.0, 600.0, 900.0})
        rig.orPoint(east, 0.0);
    // Passes the guides' redraw requests on to the model, which turns them into rectangles on the
    // surface.
    rig.guidance.redrawTargetMark = [this](const RoutePoint& point) { model.invalidateTargetMark(point); };
    const auto pixelOf = [this](const RoutePoint* point) { return *model.viewport().project(*point); };
    rig.fix(100.0, 0.0);
    const RoutePoint* before = rig.guidance.orientatingGuide().currentTarget();
    ASSERT_TRUE(before);
    const QPoint old = pixelOf(before);
    draw();
    // Drops what the first fix asked for, so that the rectangles below belong to the change of
    // target.
    surface.clear();
    rig.fix(500.0, 0.0);
    const RoutePoint* after = rig.guidance.orientatingGuide().currentTarget();
    ASSERT_TRUE(after);
    // Were the target the same, both squares would coincide and the checks below would prove
    // nothing about the old dot.
    ASSERT_NE(after, before);
    const QPoint now = pixelOf(after);
    // Each dot needs the 13 x 13 square from 6 px before its centre to 6 px after it. The limit,
    // 675 pixels, leaves room for margins but not for a repaint of the client.
    for (const QPoint& centre : {old, now})
        EXPECT_TRUE(surface.region.contains(QRect(centre - QPoint(6, 6), QSize(13, 13)))) << centre.x();
    EXPECT_LE(surface.area(), 3 * 15 * 15) << "only dots' squares";
}
