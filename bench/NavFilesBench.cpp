// The navigation files with a 100,000-point track: encoding and decoding each kind in memory,
// reading a .tr from disk as the program does, and "korvantix-files convert" of a GPX file to
// .tr beside gpsbabel converting the same file to GPX, both run as processes.

#include "navfiles/FileContext.h"
#include "navfiles/NavFileCodec.h"
#include "navfiles/NavFileStore.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QStandardPaths>

#include <cstdlib>
#include <string>

namespace {

using korv::NavFileCodec;
using korv::NavFileContent;
using korv::NavFileKind;

constexpr int kPoints = 100000;

// Fixes the time zone and the clock, so the benchmarks do not depend on the machine's own zone or
// the current time. Built on the first call and shared by all encoding and decoding here.
const korv::FileContext& context() {
    static const korv::FileContext c = [] {
        korv::FileContext fixed;
        fixed.calendar = korv::LocalCalendar(QTimeZone(QByteArray("Europe/Moscow")));
        fixed.now = [] { return int64_t(1735689600); };
        return fixed;
    }();
    return c;
}

// A day's drive recorded once a second: points along a slow curve, a name every 100 points.
const NavFileContent& drive() {
    static const NavFileContent c = [] {
        NavFileContent content;
        korv::Track t;
        t.name = "Поездка";
        for (int i = 0; i < kPoints; ++i) {
            korv::RoutePoint p;
            p.data.position.setValidated(55.75 + i * 1e-5, 37.62 + i * 1.3e-5, false);
            // Climbs from 150.0 to 199.9 over 500 points, then drops back: i = 499 gives 199.9, i
            // = 500 gives 150.0 again.
            p.data.altitude = 150.0 + (i % 500) * 0.1;
            p.data.time = 1714600000 + i;
            p.data.insideTime = p.data.time;
            // Names 1,000 of the points, from i = 0 to i = 99,900.
            if (i % 100 == 0)
                p.data.name = "Точка " + std::to_string(i);
            t.add(p);
        }
        content.tracks.push_back(std::move(t));
        return content;
    }();
    return c;
}

// Encodes the drive once per kind and keeps the bytes, so callers that ask before their loop leave
// this work out of the timing. The reference stays valid for the whole run.
const QByteArray& encoded(NavFileKind kind) {
    // One slot per kind, indexed by the enumerator's value, which must therefore stay within 0 to
    // 3; a further kind needs a larger array.
    static QByteArray bytes[4];
    QByteArray& b = bytes[static_cast<int>(kind)];
    if (b.isEmpty())
        b = NavFileCodec::encode(kind, drive(), drive().tracks[0].name, context());
    return b;
}

std::string scratchFile(const char* name, NavFileKind kind) {
    const std::string path = QDir::temp().filePath(QString::fromLatin1(name)).toStdString();
    korv::NavFileStore::write(path, encoded(kind));
    return path;
}

void encode(benchmark::State& state, NavFileKind kind) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            NavFileCodec::encode(kind, drive(), drive().tracks[0].name, context()));
    // Throughput is counted in bytes of the encoded file, not in the size of the points in memory.
    state.SetBytesProcessed(state.iterations() * encoded(kind).size());
    state.counters["points"] = kPoints;
}

void decode(benchmark::State& state, NavFileKind kind) {
    const QByteArray& bytes = encoded(kind);
    for (auto _ : state) {
        // A fresh content each pass, so the count checked below is that pass's own.
        NavFileContent c;
        NavFileCodec::decode(kind, bytes, "bench", c, context());
        // Keeps a decoder that drops points from passing as a fast one.
        if (c.pointCount() != kPoints)
            state.SkipWithError("points lost");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["points"] = kPoints;
}

BENCHMARK_CAPTURE(encode, plain, NavFileKind::Plain)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(encode, scrambled, NavFileKind::Scrambled)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(encode, xml, NavFileKind::WaypointXml)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(encode, gpx, NavFileKind::Gpx)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decode, plain, NavFileKind::Plain)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decode, scrambled, NavFileKind::Scrambled)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decode, xml, NavFileKind::WaypointXml)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decode, gpx, NavFileKind::Gpx)->Unit(benchmark::kMillisecond);

// The program's open of a 100,000-point track: the bounded read from disk and the decoding.
void readTrackFile(benchmark::State& state) {
    const std::string path = scratchFile("korv-bench-drive.tr", NavFileKind::Plain);
    for (auto _ : state) {
        QByteArray bytes;
        NavFileContent c;
        korv::NavFileStore::read(path, bytes);
        NavFileCodec::decode(NavFileKind::Plain, bytes, path, c, context());
        if (c.pointCount() != kPoints)
            state.SkipWithError("points lost");
    }
    state.counters["points"] = kPoints;
    QFile::remove(QString::fromStdString(path));
}
BENCHMARK(readTrackFile)->Unit(benchmark::kMillisecond);

// Times a shell command from start to exit, so starting the shell and the process counts too. A
// non-zero status fails the benchmark with the command as its message; the break is needed because
// SkipWithError does not leave a range-based loop by itself.
void runCommand(benchmark::State& state, const std::string& command) {
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(command.c_str());
            break;
        }
    }
}

void convertGpxToTr(benchmark::State& state) {
    const std::string in = scratchFile("korv-bench-drive.gpx", NavFileKind::Gpx);
    const std::string out = QDir::temp().filePath("korv-bench-out.tr").toStdString();
    // KORV_BIN_DIR must be a string literal, since it is joined to the next one at compile time.
    // The quotes keep a temporary path with spaces as one argument.
    runCommand(state, KORV_BIN_DIR "/korvantix-files convert '" + in + "' '" + out + "'");
}
// The work happens in a child process, which this process's CPU time does not include, so
// wall-clock time decides the iterations.
BENCHMARK(convertGpxToTr)->Unit(benchmark::kMillisecond)->UseRealTime();

void gpsbabelGpxToGpx(benchmark::State& state) {
    // Checked before the input is written, so a machine without the tool reports why instead of a
    // failed command.
    if (QStandardPaths::findExecutable(QStringLiteral("gpsbabel")).isEmpty()) {
        state.SkipWithError("gpsbabel is not installed");
        return;
    }
    const std::string in = scratchFile("korv-bench-drive.gpx", NavFileKind::Gpx);
    const std::string out = QDir::temp().filePath("korv-bench-babel.gpx").toStdString();
    // Here -t selects the tracks, and the output has its own name so that the input stays intact
    // between iterations.
    runCommand(state, "gpsbabel -t -i gpx -f '" + in + "' -o gpx -F '" + out + "'");
}
BENCHMARK(gpsbabelGpxToGpx)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
