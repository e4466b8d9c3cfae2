// korvantix-nmea --replay --fast over a 24-hour log of 1-second fixes (86,400 epochs, made by
// the simulator): the whole run, with the output thrown away. Reports the peak resident
// memory of the process next to the time.

#include "SimulatedDay.h"
#include "tools/nmea/NmeaTool.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string& dayLog() {
    static const korvbench::SimulatedDay day("korv-replay-bench");
    return day.path();
}

void replayDay(benchmark::State& state, bool json) {
    const std::string& log = dayLog();
    korvbench::NullBuffer nothing;
    std::ostream out(&nothing);
    std::ostringstream err;
    for (auto _ : state) {
        std::vector<std::string> args{"--fast", "--replay", log};
        if (json)
            args.push_back("--json");
        if (korv::nmea::NmeaTool::run(args, out, err) != 0)
            state.SkipWithError(err.str().c_str());
    }
    state.counters["epochs"] = 86400;
    state.counters["peak_MB"] = korvbench::peakMegabytes();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(log)));
}

void BM_ReplayDayReadable(benchmark::State& state) {
    replayDay(state, false);
}
void BM_ReplayDayJson(benchmark::State& state) {
    replayDay(state, true);
}

} // namespace

BENCHMARK(BM_ReplayDayReadable)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_ReplayDayJson)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_MAIN();
