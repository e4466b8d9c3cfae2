// Throughput of the NMEA parser on a long generated log of a GPS receiver, on one of a
// receiver of GPS, GLONASS and Galileo speaking NMEA 4.10 (its satellites merged each epoch),
// and on real receivers' captures, fed whole and in reads of 512 and 4096 bytes.

#include "positioning/NmeaParser.h"
#include "tests/positioning/CorpusCaptures.h"
#include "tests/positioning/NmeaLogWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using korvtest::withChecksum;

// The time and position fields of second i of the generated drives.
struct EpochFields {
    explicit EpochFields(int i) {
        std::snprintf(time, sizeof time, "%02d%02d%02d.00", i / 3600 % 24, i / 60 % 60, i % 60);
        std::snprintf(lat, sizeof lat, "55%02d.%05d", 10 + i % 40, (i * 37) % 100000);
        std::snprintf(lon, sizeof lon, "037%02d.%05d", 20 + i % 30, (i * 53) % 100000);
    }
    char time[16];
    char lat[24];
    char lon[24];
};

// One second of a moving receiver: the six sentences the parser knows and two it skips.
void appendEpoch(std::string& log, int i) {
    const EpochFields f(i);
    const char* time = f.time;
    const char* lat = f.lat;
    const char* lon = f.lon;
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "GPRMC,%s,A,%s,N,%s,E,%03d.%d,%03d.%d,%02d%02d%02d,,,A",
                  time, lat, lon, i % 120, i % 10, i % 360, i % 10, 1 + i % 28, 1 + i % 12,
                  i % 30);
    log += withChecksum(buffer);
    std::snprintf(buffer, sizeof buffer, "GPGGA,%s,%s,N,%s,E,1,%02d,%d.%d,%d.%d,M,14.2,M,,",
                  time, lat, lon, 4 + i % 8, 1 + i % 3, i % 10, 100 + i % 300, i % 10);
    log += withChecksum(buffer);
    log += withChecksum("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1");
    log += withChecksum("GPGSV,3,1,11,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45");
    log += withChecksum("GPGSV,3,2,11,15,33,070,40,16,05,184,,18,20,046,,19,73,304,38");
    log += withChecksum("GPGSV,3,3,11,21,12,111,30,22,45,222,33,25,67,333,44");
    std::snprintf(buffer, sizeof buffer, "GPGLL,%s,N,%s,E,%s,A,A", lat, lon, time);
    log += withChecksum(buffer);
    log += withChecksum("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,A");
    log += withChecksum("PGRMZ,1246,f,3");
}

// One second of a receiver of three systems: the combined sentences under GN with NMEA 4.10's
// extra fields, one GSA per system, each system's GSV series with its signal number. With
// every talker "GP" the same sentences are a GPS receiver's, which tells the cost of merging
// the systems' satellites from the cost of the longer epoch.
struct Talkers {
    const char* combined;
    const char* gps;
    const char* glonass;
    const char* galileo;
};

void appendCombinedEpoch(std::string& log, int i, const Talkers& t) {
    const EpochFields f(i);
    const char* time = f.time;
    const char* lat = f.lat;
    const char* lon = f.lon;
    char buffer[160];
    std::snprintf(buffer, sizeof buffer,
                  "%sRMC,%s,A,%s,N,%s,E,%03d.%d,%03d.%d,%02d%02d%02d,,,A,V", t.combined, time,
                  lat, lon, i % 120, i % 10, i % 360, i % 10, 1 + i % 28, 1 + i % 12, i % 30);
    log += withChecksum(buffer);
    std::snprintf(buffer, sizeof buffer, "%sGGA,%s,%s,N,%s,E,1,%02d,%d.%d,%d.%d,M,14.2,M,,",
                  t.combined, time, lat, lon, 12 + i % 8, 1 + i % 3, i % 10, 100 + i % 300,
                  i % 10);
    log += withChecksum(buffer);
    const std::string c = t.combined;
    const std::string p = t.gps;
    const std::string l = t.glonass;
    const std::string a = t.galileo;
    log += withChecksum(c + "GSA,A,3,04,05,,09,12,,,24,,,,,1.5,0.8,1.2,1");
    log += withChecksum(c + "GSA,A,3,65,66,71,,,,,,,,,,1.5,0.8,1.2,2");
    log += withChecksum(c + "GSA,A,3,03,07,11,30,,,,,,,,,1.5,0.8,1.2,3");
    log += withChecksum(p + "GSV,3,1,11,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45,1");
    log += withChecksum(p + "GSV,3,2,11,15,33,070,40,16,05,184,,18,20,046,,19,73,304,38,1");
    log += withChecksum(p + "GSV,3,3,11,21,12,111,30,22,45,222,33,25,67,333,44,1");
    log += withChecksum(l + "GSV,2,1,07,65,20,018,33,66,50,294,42,67,26,069,35,69,34,204,,1");
    log += withChecksum(l + "GSV,2,2,07,71,45,266,42,72,29,069,36,80,18,336,32,1");
    log += withChecksum(a + "GSV,2,1,06,03,41,236,44,07,15,040,,11,20,319,36,30,48,291,43,7");
    log += withChecksum(a + "GSV,2,2,06,08,18,065,32,10,43,191,42,7");
    std::snprintf(buffer, sizeof buffer, "%sGLL,%s,N,%s,E,%s,A,A", t.combined, lat, lon, time);
    log += withChecksum(buffer);
    log += withChecksum(c + "VTG,054.7,T,034.4,M,005.5,N,010.2,K,A");
}

std::string combinedLogOf(const Talkers& talkers) {
    std::string text;
    for (int i = 0; text.size() < (8u << 20); ++i)
        appendCombinedEpoch(text, i, talkers);
    return text;
}

const std::string& combinedLog() {
    static const std::string log = combinedLogOf({"GN", "GP", "GL", "GA"});
    return log;
}

const std::string& combinedSentencesAsGps() {
    static const std::string log = combinedLogOf({"GP", "GP", "GP", "GP"});
    return log;
}

const std::string& generatedLog() {
    static const std::string log = [] {
        std::string text;
        for (int i = 0; text.size() < (8u << 20); ++i)
            appendEpoch(text, i);
        return text;
    }();
    return log;
}

const std::string& captures() {
    static const std::string text = [] {
        std::string all;
        for (const std::string& file : korvtest::captureFiles()) {
            std::ifstream in(file, std::ios::binary);
            all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            all += "\r\n";
        }
        return all;
    }();
    return text;
}

void parseIn(benchmark::State& state, const std::string& text) {
    if (text.empty()) {
        state.SkipWithError(korvtest::skipReasonForCaptures().c_str());
        return;
    }
    const size_t chunk = state.range(0) == 0 ? text.size() : static_cast<size_t>(state.range(0));
    const auto sentences = static_cast<double>(std::count(text.begin(), text.end(), '$'));
    for (auto _ : state) {
        GPSInfo record;
        sentrel::NmeaParser parser(record);
        int32_t flags = 0;
        for (size_t at = 0; at < text.size(); at += chunk)
            flags |= parser.parse(text.data() + at, std::min(chunk, text.size() - at));
        benchmark::DoNotOptimize(flags);
        benchmark::DoNotOptimize(record);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["sentences"] = benchmark::Counter(
        sentences * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void generated(benchmark::State& state) { parseIn(state, generatedLog()); }
void combinedReceiver(benchmark::State& state) { parseIn(state, combinedLog()); }
void combinedAsGps(benchmark::State& state) { parseIn(state, combinedSentencesAsGps()); }
void realCaptures(benchmark::State& state) { parseIn(state, captures()); }

// The argument is the size of one read; 0 feeds the whole text in one call.
BENCHMARK(generated)->Arg(0)->Arg(512)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(combinedReceiver)->Arg(0)->Arg(512)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(combinedAsGps)->Arg(0)->Arg(512)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(realCaptures)->Arg(0)->Arg(512)->Arg(4096)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
