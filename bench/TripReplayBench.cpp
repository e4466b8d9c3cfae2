// korvantix-trip over a 24-hour log of 1-second fixes: 345,600 timer ticks of the program's
// loop with the library pacing the replay, on the default dashboard and on nine counter
// fields, with the output thrown away.

#include "TripDay.h"

#include <benchmark/benchmark.h>

#include <ostream>

namespace {

const std::string& dayLog() {
    static const korvbench::SimulatedDay day("korv-trip-bench-day");
    return day.path();
}

void replayDay(benchmark::State& state, std::vector<std::string> args) {
    korvbench::replayDay(state, std::move(args), dayLog());
}

void BM_TripDayDefaultDashboard(benchmark::State& state) {
    replayDay(state, {});
}

void BM_TripDayCounterFields(benchmark::State& state) {
    replayDay(state, {"--json", "--field", "14", "--field", "11", "--field", "22", "--field", "25",
                      "--field", "26", "--field", "13", "--field", "27", "--field", "15", "--field",
                      "28"});
}

} // namespace

BENCHMARK(BM_TripDayDefaultDashboard)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_TripDayCounterFields)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_MAIN();
