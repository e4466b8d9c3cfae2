#include "app/support/PageTestSupport.h"
#include "map/MapPainter.h"
#include "map/MapPoints.h"
#include "map/MapViewport.h"
#include "map/TrackOutline.h"
#include "map/TrackOutlineCache.h"
#include "navdata/RouteMap.h"
#include "resources/StringCatalogue.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <new>

using namespace korv;

namespace {

using maptest::kDegree;
using maptest::pointAt;

// A map of 240 x 270 pixels at 10 m a pixel with a zigzag or.track and a loaded track whose
// points lie 4 to 6 pixels apart, so that the thinning drops about every other one.
struct Rig {
    Rig() {
        pagetest::AppEnvironment::app();
        StringCatalogue::setLanguage(Language::English);
        centre.set(55.75 * kDegree, 37.62 * kDegree);
        viewport.setClient(QSize(240, 270));
        viewport.setCentre(centre);
        viewport.setScale(100.0);
        zigzag(map.orientatingTrack(), 0.0, 60);
        Track loaded;
        zigzag(loaded, -600.0, 80);
        map.appendTrack(loaded);
    }
    void zigzag(Track& track, double north, int count) {
        for (int i = 0; i < count; ++i)
            track.add(pointAt(centre, -1500.0 + 45.0 * i, north + (i % 3) * 20.0));
    }
    Track& orTrack() { return map.orientatingTrack(); }
    QImage draw(TrackOutlineCache* outlines, QRect clip = QRect()) {
        QImage picture(240, 270, QImage::Format_RGB32);
        picture.fill(qRgb(10, 20, 30));
        QPainter painter(&picture);
        MapScene scene(map, viewport);
        scene.outlines = outlines;
        MapPainter::paint(painter, clip.isNull() ? picture.rect() : clip, scene);
        return picture;
    }

    CachedGeoPoint centre;
    RouteMap map;
    MapViewport viewport{map};
    TrackOutlineCache cache;
};

struct Change {
    const char* what;
    std::function<void(Rig&)> apply;
};

const Change kChanges[] = {
    {"nothing", [](Rig&) {}},
    {"a point appended within 10 px of the last kept one",
     [](Rig& r) { r.orTrack().add(pointAt(r.centre, -1500.0 + 45.0 * 59 + 30.0, 0.0)); }},
    {"points appended one at a time with a paint between",
     [](Rig& r) {
         for (int i = 0; i < 12; ++i) {
             r.orTrack().add(pointAt(r.centre, 1200.0 + 35.0 * i, -30.0 * (i % 2)));
             r.draw(&r.cache);
         }
     }},
    {"offsets taken over by the fix, then a point appended",
     [](Rig& r) {
         CachedGeoPoint fix;
         fix.moveBy(r.centre, 300.0, 300.0);
         for (const RoutePoint& p : r.orTrack().points())
             r.orTrack().squaredDistance(fix, p);
         r.orTrack().add(pointAt(r.centre, 1400.0, 200.0));
     }},
    {"cleared", [](Rig& r) { r.orTrack().clear(); }},
    {"cleared and refilled to the same size elsewhere",
     [](Rig& r) {
         r.orTrack().clear();
         r.zigzag(r.orTrack(), 400.0, 60);
     }},
    {"a point moved in place",
     [](Rig& r) {
         RoutePoint* p = r.orTrack().at(30);
         p->data.position.moveBy(r.centre, 0.0, 900.0);
         p->invalidateOffset();
     }},
    {"reduced to every third point",
     [](Rig& r) { r.orTrack().removeWhere([](std::size_t i) { return i % 3 != 0; }); }},
    {"one point removed", [](Rig& r) { r.orTrack().removeAt(20); }},
    {"replaced by another track of the same size",
     [](Rig& r) {
         Track other;
         r.zigzag(other, -300.0, 60);
         r.orTrack() = other;
     }},
    {"panned", [](Rig& r) { r.viewport.panBy(37, -21); }},
    {"zoomed", [](Rig& r) { r.viewport.setScale(160.0); }},
    {"resized", [](Rig& r) { r.viewport.setClient(QSize(200, 240)); }},
    {"the map's offsets invalidated",
     [](Rig& r) { r.map.invalidateOffsets(RoutePoint::kMapCentreKey); }},
};

} // namespace

TEST(TrackOutlineCacheTest, TheCachedDrawingEqualsAFreshOneAfterEachChange) {
    for (const Change& change : kChanges) {
        Rig rig;
        rig.draw(&rig.cache);
        change.apply(rig);
        EXPECT_EQ(rig.draw(&rig.cache), rig.draw(nullptr)) << change.what;
        // A small part painted again from the outlines kept, as when the arrow moves.
        const QRect square(90, 100, 48, 52);
        EXPECT_EQ(rig.draw(&rig.cache, square), rig.draw(nullptr, square)) << change.what;
    }
}

TEST(TrackOutlineCacheTest, AGrowingTrackHasTheOutlineOfTheWholeTrackAtEverySize) {
    Rig rig;
    Track track;
    for (int i = 0; i < 300; ++i) {
        // A wandering line that leaves the client and comes back, 2 to 9 pixels a step.
        const double east = -1800.0 + 12.0 * i;
        const double north = 900.0 * std::sin(i * 0.05) + 25.0 * (i % 4);
        track.add(pointAt(rig.centre, east, north));
        if (i % 7 == 3)
            track.add(RoutePoint()); // refused: the track takes only valid points
        ASSERT_EQ(rig.cache.of(track, rig.viewport), TrackOutline::of(track, rig.viewport))
            << "after " << track.size() << " points";
    }
}

TEST(TrackOutlineCacheTest, ATrackDestroyedAndAnotherMadeInItsPlaceIsThinnedAfresh) {
    Rig rig;
    alignas(Track) unsigned char slot[sizeof(Track)]; // the second track takes the first's address
    Track* track = new (slot) Track();
    rig.zigzag(*track, 0.0, 40);
    const TrackOutline first = rig.cache.of(*track, rig.viewport);
    track->~Track();
    track = new (slot) Track();
    rig.zigzag(*track, 500.0, 40);
    EXPECT_NE(rig.cache.of(*track, rig.viewport), first);
    EXPECT_EQ(rig.cache.of(*track, rig.viewport), TrackOutline::of(*track, rig.viewport));
    track->~Track();
}

// Following the fix pans the view again and again; each outline is thinned anew from the kept
// copy of the points and must match the one the points' own offsets give, to the pixel.
TEST(TrackOutlineCacheTest, AfterEveryPanAndZoomTheOutlineIsTheOneThePointsOwnOffsetsGive) {
    Rig rig;
    Track& track = rig.orTrack(); // in the route map, whose offsets a pan invalidates
    track.clear();
    for (int i = 0; i < 400; ++i)
        track.add(pointAt(rig.centre, -2000.0 + 11.0 * i, 1200.0 * std::sin(i * 0.03) + 17.0 * (i % 3)));
    const double scales[] = {100.0, 37.5, 250.0, 1000.0};
    for (int step = 0; step < 24; ++step) {
        rig.viewport.panBy(23 + step, step % 2 == 0 ? -17 : 29);
        rig.viewport.setScale(scales[step % 4]);
        ASSERT_EQ(rig.cache.of(track, rig.viewport), TrackOutline::of(track, rig.viewport))
            << "step " << step;
    }
}
