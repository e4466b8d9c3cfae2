// One tick of the dashboard timer with a full 3 x 7 dashboard: the poll brings a fix with
// every sentence, the counters step, the texts are formatted and the changed fields drawn
// into the off-screen picture. Run without a screen:
//   QT_QPA_PLATFORM=offscreen build-release/bin/window_bench
#include "FullDashboard.h"
#include "app/dashboardview/DashboardCanvas.h"
#include "app/core/DashboardModel.h"
#include "app/core/LoopHooks.h"
#include "app/core/PollingLoop.h"
#include "dashboard/FieldCommands.h"
#include "dashboard/ManualDeviceClock.h"
#include "dashboard/MeaningId.h"
#include "platform/ScriptedPrompter.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

namespace {

using namespace korv;

// A moving fix: every poll turns the course a little, changes the speed and moves on.
class MovingFix : public PollSource {
public:
    explicit MovingFix(GPSInfo& record) : record_(record) {}
    int32_t poll(int32_t& flags) override {
        ++n_;
        record_.course = std::fmod(10.0 + 0.7 * n_, 360.0);
        record_.speedKnots = 20.0 + 5.0 * std::sin(n_ * 0.05);
        record_.altitude = 140.0 + std::fmod(n_ * 0.3, 20.0);
        record_.position.set(record_.position.latitude.value + 1e-7, record_.position.longitude.value + 1e-7);
        record_.satellitesInView = 8 + n_ % 3;
        record_.fixTime = 1780000000 + n_;
        flags = 0x1F;
        return kParsed;
    }
    bool replayLoops() const override { return true; }

private:
    GPSInfo& record_;
    int n_ = 0;
};

void BM_LoopTickFullDashboard(benchmark::State& state) {
    GPSInfo record;
    record.position.set(0.9730, 0.6565);
    record.position.setFlag(GeoPoint::kValidBit, true);
    record.fixMode = 3;
    record.fixInterval = 1;
    ManualDeviceClock clock(1780000000);
    ScriptedPrompter prompter;
    const GridSize grid{3, 7};
    DashboardModel model(grid.cells(), record, clock);
    model.defaults().setHomePosition(record.position);
    DashboardCanvas canvas(model, grid, QSize(240, 315), &prompter);
    korvbench::bindFullDashboard(model, canvas);
    MovingFix poll(record);
    LoopHooks hooks;
    PollingLoop loop(poll, record, model.loopDashboard(), hooks, prompter);
    std::size_t drawn = 0;
    for (auto _ : state) {
        canvas.clearRedrawn();
        loop.tick();
        drawn += canvas.redrawn().size();
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    state.counters["fields_redrawn_per_tick"] =
        benchmark::Counter(static_cast<double>(drawn) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LoopTickFullDashboard)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
