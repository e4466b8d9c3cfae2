// The cost of the moving map over a replayed hour: the library replays the first hour of a
// simulated day of 1-second fixes (one epoch a tick), the loop steps the full 3 x 7 dashboard
// and records the current track, and the event loop runs after every tick, as in the
// program. The same hour is replayed with the map closed and with the map's live view open at
// 800 x 480 (following the fix, the current track shown) at two steps of the zoom table
// (160 px/km, a bar of 250 m, and 400 px/km, 100 m), without an orientating track and with
// the day's whole drive of 86,400 points as one. Reports both hours (the thread's
// processor time, the least of a few rounds taken in turn, since the machine is shared) and
// what the map adds, in per cent. Run without a screen:
//   QT_QPA_PLATFORM=offscreen build-rel/bin/map_replay_bench

#include "FullDashboard.h"
#include "SimulatedDay.h"

#include "app/core/LoopHooks.h"
#include "app/core/NavigationHooks.h"
#include "app/core/PollingLoop.h"
#include "app/core/ReceiverLink.h"
#include "app/core/ReceiverPoll.h"
#include "dashboard/ManualDeviceClock.h"
#include "map/LiveMapView.h"
#include "map/MapView.h"
#include "navdata/RouteMap.h"
#include "platform/ScriptedPrompter.h"
#include "recording/Recorders.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <memory>
#include <numbers>
#include <sstream>

namespace {

using namespace korv;

constexpr int kTicksPerHour = 3600;
constexpr int kRounds = 5;          // each hour replayed this often; the fastest counts

const korvbench::SimulatedDay& day() {
    static const korvbench::SimulatedDay made("korv-map-replay-bench");
    return made;
}

// The simulator's true positions of the whole day (columns true_lat and true_lon).
Track dayDrive() {
    Track track;
    std::ifstream in(day().path() + ".truth.csv");
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::string cell;
        double lat = 0.0, lon = 0.0;
        for (int column = 0; std::getline(row, cell, ','); ++column) {
            if (column == 5)
                lat = std::stod(cell);
            else if (column == 6)
                lon = std::stod(cell);
        }
        RoutePoint point;
        point.data.position.set(lat * std::numbers::pi / 180.0, lon * std::numbers::pi / 180.0);
        track.add(point);
    }
    return track;
}

double threadSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One replayed hour in seconds of this thread's time, or a negative number when the replay
// cannot start.
double replayHour(bool mapOpen, const Track* drive, double scale) {
    ReceiverLink& link = ReceiverLink::instance();
    if (!link.attachInfo())
        return -1.0;
    GPSInfo& record = *link.info();
    ManualDeviceClock clock(1780000000);
    ScriptedPrompter prompter;
    const GridSize grid{3, 7};
    DashboardModel model(grid.cells(), record, clock);
    DashboardCanvas canvas(model, grid, QSize(240, 315), &prompter);
    korvbench::bindFullDashboard(model, canvas);

    RecordingSettings recording;
    recording.logCurrentTrack = 1;
    CsvLogDefinitions csv;
    RouteMap routeMap;
    if (drive)
        routeMap.orientatingTrack() = *drive;
    routeMap.currentTrack().hidden = 0;
    routeMap.accompaniment = 1;
    Recorders recorders({recording, csv, routeMap, record, clock, prompter, FileContext{}});
    recorders.onCurrentTrackPoint = [](const RoutePoint& point) {
        if (LiveMapView::Target* map = LiveMapView::current())
            map->trackPointKept(point);
    };
    NavigationHooks hooks(recorders);

    link.setOptions(ReplayOptions{0, 0, 4.0, 0});
    if (!link.setReplayPath(QString::fromStdString(day().path())) || !link.startReplay()) {
        link.detach();
        return -1.0;
    }
    ReceiverPoll poll(link);
    PollingLoop loop(poll, record, model.loopDashboard(), hooks, prompter);
    std::unique_ptr<MapView> view;
    const double start = threadSeconds();
    for (int tick = 0; tick < kTicksPerHour && link.status() != SourceStatus::Nothing; ++tick) {
        loop.tick();
        if (mapOpen && !view && record.position.isValid()) {
            routeMap.mapCentre = record.position;
            routeMap.mapScale = scale;
            view = std::make_unique<MapView>(routeMap, record);
            view->resize(800, 480);
            view->show();
        }
        QCoreApplication::processEvents();
    }
    const double seconds = threadSeconds() - start;
    view.reset();
    link.detach();
    return seconds;
}

void BM_ReplayedHourWithTheMapOpen(benchmark::State& state) {
    const Track drive = state.range(0) != 0 ? dayDrive() : Track();
    const Track* orTrack = state.range(0) != 0 ? &drive : nullptr;
    const double scale = static_cast<double>(state.range(1));
    for (auto _ : state) {
        double closed = 1e9, open = 1e9;
        for (int round = 0; round < kRounds; ++round) {
            const bool openFirst = round % 2 == 1;
            const double first = replayHour(openFirst, orTrack, scale);
            const double second = replayHour(!openFirst, orTrack, scale);
            if (first < 0.0 || second < 0.0) {
                state.SkipWithError("cannot replay the day");
                return;
            }
            closed = std::min(closed, openFirst ? second : first);
            open = std::min(open, openFirst ? first : second);
        }
        state.counters["closed_ms"] = closed * 1000.0;
        state.counters["open_ms"] = open * 1000.0;
        state.counters["added_percent"] = 100.0 * (open - closed) / closed;
    }
    state.counters["or_track_points"] = static_cast<double>(drive.size());
}
BENCHMARK(BM_ReplayedHourWithTheMapOpen)
    ->ArgNames({"day_drive", "px_per_km"})
    ->Args({0, 160})
    ->Args({1, 160})
    ->Args({0, 400})
    ->Args({1, 400})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
