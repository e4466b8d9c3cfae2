// korvantix-nmea --replay --fast over a 24-hour log of 1-second fixes (86,400 epochs, made by
// the simulator): the whole run, with the output thrown away. Reports the peak resident
// memory of the process next to the time.

#include "tools/nmea/NmeaTool.h"
#include "tools/sim/SimApp.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

namespace {

class NullBuffer : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

std::string dayLogPath() {
    return (std::filesystem::temp_directory_path() /
            ("korv-replay-bench-" + std::to_string(::getpid()) + ".nm"))
        .string();
}

const std::string& dayLog() {
    static const std::string path = [] {
        const std::string file = dayLogPath();
        std::ostringstream out, err;
        if (korv::sim::SimApp::run({"--duration", "86400", "--output", file}, out, err) != 0)
            std::abort();
        return file;
    }();
    return path;
}

double peakMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void replayDay(benchmark::State& state, bool json) {
    const std::string& log = dayLog();
    NullBuffer nothing;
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
    state.counters["peak_MB"] = peakMegabytes();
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

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove(dayLogPath(), ignored);
    std::filesystem::remove(dayLogPath() + ".truth.csv", ignored);
    return 0;
}
