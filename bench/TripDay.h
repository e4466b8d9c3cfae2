#pragma once

// korvantix-trip over the simulated day, for the benchmarks of the replay and of recording.

#include "SimulatedDay.h"
#include "tools/trip/TripTool.h"

#include <benchmark/benchmark.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace korvbench {

// korvantix-trip over the day's log with the arguments given, its output thrown away; the
// epochs and the process's peak memory as counters.
inline void replayDay(benchmark::State& state, std::vector<std::string> args, const std::string& log) {
    args.push_back(log);
    NullBuffer nothing;
    std::ostream out(&nothing);
    std::ostringstream err;
    for (auto _ : state) {
        if (korv::trip::TripTool::run(args, out, err) != 0)
            state.SkipWithError(err.str().c_str());
    }
    state.counters["epochs"] = 86400;
    state.counters["peak_MB"] = peakMegabytes();
}

} // namespace korvbench
