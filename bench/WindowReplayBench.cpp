// Memory of the program's dashboard over a long replay: the library replays a simulated
// 24-hour log of 1-second fixes as fast as 250 ms polls allow (one epoch a tick), the loop
// steps the counters and draws a full 3 x 7 dashboard into the off-screen picture. Reports
// the heap in use and the peak resident memory after the first hour and after the whole day;
// with nothing recorded they must stay within 2 MB of each other. Run without a screen:
//   QT_QPA_PLATFORM=offscreen build-release/bin/window_replay_bench

#include "FullDashboard.h"
#include "SimulatedDay.h"

#include "app/core/LoopHooks.h"
#include "app/core/PollingLoop.h"
#include "app/core/ReceiverLink.h"
#include "app/core/ReceiverPoll.h"
#include "dashboard/ManualDeviceClock.h"
#include "platform/ScriptedPrompter.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

using namespace korv;

constexpr int kTicksPerHour = 3600; // one epoch of 1-second fixes a tick

double heapMegabytes() {
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

void BM_WindowReplayDayMemory(benchmark::State& state) {
    static const korvbench::SimulatedDay day("korv-window-replay-bench");
    ReceiverLink& link = ReceiverLink::instance();
    if (!link.attachInfo()) {
        state.SkipWithError("no position record");
        return;
    }
    GPSInfo& record = *link.info();
    ManualDeviceClock clock(1780000000);
    ScriptedPrompter prompter;
    const GridSize grid{3, 7};
    for (auto _ : state) {
        DashboardModel model(grid.cells(), record, clock);
        DashboardCanvas canvas(model, grid, QSize(240, 315), &prompter);
        korvbench::bindFullDashboard(model, canvas);
        link.setOptions(ReplayOptions{0, 0, 4.0, 0});
        if (!link.setReplayPath(QString::fromStdString(day.path())) || !link.startReplay()) {
            state.SkipWithError("cannot replay the day");
            return;
        }
        ReceiverPoll poll(link);
        LoopHooks hooks;
        PollingLoop loop(poll, record, model.loopDashboard(), hooks, prompter);
        int ticks = 0;
        for (; ticks < kTicksPerHour && link.status() != SourceStatus::Nothing; ++ticks)
            loop.tick();
        state.counters["hour_heap_MB"] = heapMegabytes();
        state.counters["hour_peak_MB"] = korvbench::peakMegabytes();
        while (link.status() != SourceStatus::Nothing) {
            loop.tick();
            ++ticks;
        }
        state.counters["day_heap_MB"] = heapMegabytes();
        state.counters["day_peak_MB"] = korvbench::peakMegabytes();
        state.counters["ticks"] = ticks;
        link.detach();
    }
    // The simulator that made the log ran in this process first, so the peaks may be its own;
    // the heap in use is the measure of growth.
    state.counters["growth_MB"] = state.counters["day_heap_MB"] - state.counters["hour_heap_MB"];
}
BENCHMARK(BM_WindowReplayDayMemory)->Unit(benchmark::kSecond)->Iterations(1);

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
