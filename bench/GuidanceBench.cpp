// Route guidance on long tracks: one guide step on a 100,000-point orientating track with the
// local walk and with a global search, reducing such a track by 2, and a fix dispatch with
// 5,000 waypoints inside their sound radius.

#include "map/FixDispatcher.h"
#include "map/RouteGuidance.h"
#include "navdata/RouteMap.h"
#include "platform/SoundPlayer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

using namespace korv;

class SilentPlayer : public SoundPlayer {
public:
    void playFile(const QString&) override { ++played; }
    void playBuiltIn() override { ++played; }
    void stop() override {}
    int played = 0;
};

CachedGeoPoint origin() {
    CachedGeoPoint o;
    o.set(55.75 * std::numbers::pi / 180.0, 37.62 * std::numbers::pi / 180.0);
    return o;
}

// East and north metres along a gently winding way, at a distance s along it.
void along(double s, double& east, double& north) {
    east = s;
    north = 200.0 * std::sin(s / 3000.0);
}

CachedGeoPoint placeAt(double east, double north) {
    CachedGeoPoint p;
    p.moveBy(origin(), east, north);
    return p;
}

// A point every 10 m: 1,000 km of way.
void fillTrack(Track& track, std::size_t points) {
    track.clear();
    for (std::size_t i = 0; i < points; ++i) {
        double e = 0;
        double n = 0;
        along(10.0 * static_cast<double>(i), e, n);
        RoutePoint p;
        p.data.position = placeAt(e, n);
        track.add(p);
    }
}

GuideFix fixAt(double s) {
    double e = 0;
    double n = 0;
    along(s, e, n);
    GuideFix f;
    f.position = placeAt(e, n + 4.0);
    f.courseDegrees = 90.0;
    f.speedKnots = 20.0;
    return f;
}

struct GuideSetup {
    explicit GuideSetup(std::size_t points) : guidance(map, position) {
        guidance.startUp();
        fillTrack(map.orientatingTrack(), points);
    }
    void moveTo(double s) {
        fix = fixAt(s);
        position = fix.position;
        map.invalidateOffsets(RoutePoint::kCurrentFixKey);
    }
    RouteMap map;
    CachedGeoPoint position;
    GuideFix fix;
    RouteGuidance guidance;
};

// The guide follows a fix that moves 7 m per step, half-way along the track: each step walks
// from the old target while the points get nearer. The per-fix forgetting of the offsets is
// the dispatcher's and is left out of the timing.
void BM_GuideStepLocalWalk(benchmark::State& state) {
    GuideSetup g(100000);
    std::size_t steps = 0;
    g.moveTo(500000.0);
    g.guidance.stepOrientating(g.fix);
    for (auto _ : state) {
        state.PauseTiming();
        // 140 km on, back to the start of the stretch: one jump in 20,000 steps.
        g.moveTo(500000.0 + 7.0 * static_cast<double>(++steps % 20000));
        state.ResumeTiming();
        g.guidance.stepOrientating(g.fix);
    }
    if (!g.guidance.orientatingGuide().has(RouteGuide::OnRoad))
        state.SkipWithError("the guide lost the track");
}
BENCHMARK(BM_GuideStepLocalWalk)->Unit(benchmark::kMicrosecond);

// After a reset every point is looked at.
void BM_GuideStepGlobalSearch(benchmark::State& state) {
    GuideSetup g(100000);
    double s = 500000.0;
    for (auto _ : state) {
        state.PauseTiming();
        s += 7.0;
        g.moveTo(s);
        g.guidance.resetBothGuides();
        state.ResumeTiming();
        g.guidance.stepOrientating(g.fix);
    }
}
BENCHMARK(BM_GuideStepGlobalSearch)->Unit(benchmark::kMicrosecond);

void BM_ReduceByTwo(benchmark::State& state) {
    GuideSetup g(0);
    Track source;
    fillTrack(source, 100000);
    for (auto _ : state) {
        state.PauseTiming();
        Track& track = g.map.orientatingTrack();
        track.clear();
        for (const RoutePoint& p : source.points())
            track.add(p);
        state.ResumeTiming();
        g.guidance.reduceTrack(g.guidance.orientatingGuide(), 2);
    }
    state.counters["left"] = static_cast<double>(g.map.orientatingTrack().size());
}
BENCHMARK(BM_ReduceByTwo)->Unit(benchmark::kMillisecond);

struct DispatchSetup : GuideSetup {
    DispatchSetup(std::size_t waypoints, std::size_t trackPoints)
        : GuideSetup(trackPoints), dispatcher(map, guidance, player) {
        map.waypoints().soundRadius = 5000.0;
        // Only the waypoints sound, so that what sounds is theirs alone.
        if (waypoints > 0)
            map.orientatingTrack().soundEnabled = 0;
        for (std::size_t i = 0; i < waypoints; ++i) {
            RoutePoint p;
            p.data.name = "waypoint " + std::to_string(i);
            p.data.position = placeAt(static_cast<double>(i % 100) * 10.0, static_cast<double>(i / 100) * 10.0);
            map.waypoints().add(p);
        }
    }
    SilentPlayer player;
    FixDispatcher dispatcher;
};

// 5,000 waypoints within a 1 km square, all inside the 5 km radius: after the first fix each
// dispatch finds every one of them among the announced points, and nothing sounds.
void BM_DispatchFiveThousandWaypointsInside(benchmark::State& state) {
    DispatchSetup d(5000, 1000);
    d.dispatcher.dispatch(fixAt(0.0), false);
    const int first = d.player.played;
    std::size_t steps = 0;
    // To and fro over 600 m, every waypoint staying inside.
    for (auto _ : state)
        d.dispatcher.dispatch(fixAt(6.0 * static_cast<double>(++steps % 100)), false);
    state.counters["sounded_after_first"] = d.player.played - first;
}
BENCHMARK(BM_DispatchFiveThousandWaypointsInside)->Unit(benchmark::kMicrosecond);

// The same 5,000 entering the radius at once (each pass starts from an empty announced set).
void BM_DispatchFiveThousandWaypointsEntering(benchmark::State& state) {
    DispatchSetup d(5000, 1000);
    std::size_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        d.dispatcher.~FixDispatcher();
        new (&d.dispatcher) FixDispatcher(d.map, d.guidance, d.player);
        state.ResumeTiming();
        d.dispatcher.dispatch(fixAt(6.0 * static_cast<double>(++steps % 100)), false);
    }
}
BENCHMARK(BM_DispatchFiveThousandWaypointsEntering)->Unit(benchmark::kMicrosecond);

// The whole dispatch on the 100,000-point orientating track with its sound on (the default):
// the offsets forgotten, the guide's local walk and the track's sound pass over every point.
void BM_DispatchOnALongOrientatingTrack(benchmark::State& state) {
    DispatchSetup d(0, 100000);
    std::size_t steps = 0;
    d.dispatcher.dispatch(fixAt(500000.0), false);
    for (auto _ : state)
        d.dispatcher.dispatch(fixAt(500000.0 + 6.0 * static_cast<double>(++steps % 20000)), false);
}
BENCHMARK(BM_DispatchOnALongOrientatingTrack)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
