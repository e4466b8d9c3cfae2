// korvantix-nmea --replay --fast over a 24-hour log of 1-second fixes (86,400 epochs, made by
// the simulator): the whole run, with the output thrown away. Reports the peak resident
// memory of the process next to the time. And one poll of the library on a 2 GB log that
// holds no RMC at all (a sparse file of zeros): what one 250 ms tick costs there.

#include "SimulatedDay.h"
#include "positioning/sentrel2.h"
#include "tools/nmea/NmeaTool.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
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

void BM_PollTwoGigabytesWithoutRmc(benchmark::State& state) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "korv-bench-no-rmc.nm";
    { std::ofstream(path, std::ios::binary | std::ios::trunc); }
    std::filesystem::resize_file(path, std::uintmax_t{2} << 30);
    int32_t rate = 250;
    const int32_t forward = 0, once = 0, spare = 0;
    const double everyPoll = 4.0;
    NMEA_SetOptions(&forward, &once, &everyPoll, &spare);
    if (NMEA_InitFile(path.c_str(), &rate) != 0)
        state.SkipWithError("cannot attach the log");
    int32_t flags = 0;
    for (auto _ : state) {
        if (NMEA_ParseGetTypes(&flags) == 1)
            NMEA_InitFile(path.c_str(), &rate);
    }
    NMEA_DetachComOrFile();
    std::filesystem::remove(path);
    state.counters["peak_MB"] = korvbench::peakMegabytes();
}

} // namespace

BENCHMARK(BM_PollTwoGigabytesWithoutRmc)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_ReplayDayReadable)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_ReplayDayJson)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_MAIN();
