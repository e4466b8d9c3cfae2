// The map on a car display: a full redraw at 800 x 480 of a 100,000-point track and the
// picture of the calibrated underlay's size, thinning the track afresh (as after a pan or a
// zoom), from the view's kept outline (as when a window uncovers the map) and after the
// follow's recentring (the centre moved, the view's kept places thinned again), and one follow
// step (the two arrow squares painted again) with the view's kept outline, as the map's
// window paints, and without it, and the step through the window itself.

#include "map/MapFollow.h"
#include "map/MapPainter.h"
#include "map/MapSurface.h"
#include "map/MapView.h"
#include "map/MapViewport.h"
#include "map/TrackOutlineCache.h"
#include "navdata/RouteMap.h"
#include "positioning/sentrel2.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

using namespace korv;

QApplication& app() {
    static int argc = 1;
    static char name[] = "map_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* made = new QApplication(argc, argv);
    return *made;
}

CachedGeoPoint origin() {
    CachedGeoPoint o;
    o.set(55.75 * std::numbers::pi / 180.0, 37.62 * std::numbers::pi / 180.0);
    return o;
}

// A wandering drive of 100,000 points 5 m apart, around the origin.
void fill(Track& track) {
    const CachedGeoPoint o = origin();
    double east = -20000.0, north = 0.0, heading = 0.0;
    for (int i = 0; i < 100000; ++i) {
        heading += 0.02 * std::sin(i * 0.001);
        east += 5.0 * std::cos(heading);
        north += 5.0 * std::sin(heading);
        RoutePoint p;
        p.data.position.moveBy(o, east, north);
        track.add(p);
    }
}

// Paints what is asked for into the picture at once, in one pass over the box of it, as the
// map's window does with its paint event's rectangle.
struct PictureSurface : MapSurface {
    PictureSurface(QImage& image, const MapScene& scene) : image_(image), scene_(scene) {}
    void invalidate(const QRect& rect) override { pending_ += rect; }
    void invalidateAll() override { pending_ += image_.rect(); }
    void updateNow() override {
        QPainter painter(&image_);
        MapPainter::paint(painter, pending_.boundingRect(), scene_);
        pending_ = QRegion();
    }
    QImage& image_;
    const MapScene& scene_;
    QRegion pending_;
};

void fullRedraw(benchmark::State& state, bool kept, bool panned = false) {
    app();
    RouteMap map;
    fill(map.orientatingTrack());
    MapViewport viewport(map);
    viewport.setClient(QSize(800, 480));
    viewport.setCentre(origin());
    viewport.setScale(16.0); // 2.5 km on the bar: the whole drive in view
    QImage underlay(1600, 1200, QImage::Format_RGB32);
    underlay.fill(qRgb(230, 240, 200));
    QImage picture(800, 480, QImage::Format_RGB32);
    TrackOutlineCache outlines;
    MapScene scene(map, viewport);
    if (kept)
        scene.outlines = &outlines;
    int step = 0;
    for (auto _ : state) {
        if (panned)
            viewport.panBy(++step % 2 == 0 ? 30 : -30, 0);
        QPainter painter(&picture);
        painter.drawImage(QRect(0, 0, 800, 480), underlay, QRect(400, 360, 800, 480));
        MapPainter::paint(painter, picture.rect(), scene);
        benchmark::DoNotOptimize(picture.constBits());
    }
}

void BM_FullRedraw800x480(benchmark::State& state) { fullRedraw(state, false); }
BENCHMARK(BM_FullRedraw800x480)->Unit(benchmark::kMillisecond);

void BM_FullRedraw800x480KeptOutline(benchmark::State& state) { fullRedraw(state, true); }
BENCHMARK(BM_FullRedraw800x480KeptOutline)->Unit(benchmark::kMillisecond);

// The follow's recentring: the centre moves, the view's outline is thinned again.
void BM_FullRedraw800x480AfterAPan(benchmark::State& state) { fullRedraw(state, true, true); }
BENCHMARK(BM_FullRedraw800x480AfterAPan)->Unit(benchmark::kMillisecond);

void followStep(benchmark::State& state, bool kept) {
    app();
    RouteMap map;
    fill(map.orientatingTrack());
    MapViewport viewport(map);
    viewport.setClient(QSize(800, 480));
    viewport.setCentre(origin());
    viewport.setScale(16.0);
    QImage picture(800, 480, QImage::Format_RGB32);
    TrackOutlineCache outlines;
    MapScene scene(map, viewport);
    if (kept)
        scene.outlines = &outlines;
    PictureSurface surface(picture, scene);
    MapFollow follow(viewport, surface);
    const CachedGeoPoint o = origin();
    int step = 0;
    for (auto _ : state) {
        CachedGeoPoint fix;
        fix.moveBy(o, 10.0 * (step++ % 100), 0.0);
        scene.fix = fix;
        follow.onFix(fix, false, false);
    }
}

void BM_FollowStep(benchmark::State& state) { followStep(state, true); }
BENCHMARK(BM_FollowStep)->Unit(benchmark::kMicrosecond);

void BM_FollowStepThinningAfresh(benchmark::State& state) { followStep(state, false); }
BENCHMARK(BM_FollowStepThinningAfresh)->Unit(benchmark::kMicrosecond);

// The same step through the map's window at 800 x 480, off screen: the loop's report queued
// to the view, the view's follow, the paint of the squares into its picture and onto the
// window.
void BM_FollowStepInTheWindow(benchmark::State& state) {
    app();
    RouteMap map;
    fill(map.orientatingTrack());
    map.mapCentre = origin();
    map.mapScale = 16.0;
    GPSInfo fix;
    MapView view(map, fix);
    view.resize(800, 480);
    view.show();
    QCoreApplication::processEvents();
    const CachedGeoPoint o = origin();
    int step = 0;
    for (auto _ : state) {
        fix.position.moveBy(o, 10.0 * (step++ % 100), 0.0);
        view.post(0);
        QCoreApplication::sendPostedEvents();
    }
}
BENCHMARK(BM_FollowStepInTheWindow)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
