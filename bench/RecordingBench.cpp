// The recorders' costs: one fix offered to the current-track recorder writing its file, one
// CSV line formatted and one appended; and korvantix-trip recording a 24-hour drive with the
// current track and the four CSV logs (every column, log 2 at every tick), whose memory should
// not grow with the drive beyond the current track's points.

#include "TripDay.h"
#include "dashboard/ManualDeviceClock.h"
#include "platform/Prompter.h"
#include "recording/CsvLine.h"
#include "recording/TrackFileOutput.h"
#include "recording/TrackRecorder.h"
#include "recording/TripLog.h"
#include "tests/app/support/SettingsFileBytes.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <cmath>
#include <fstream>
#include <numbers>

namespace {

// Only builds the name and creates nothing. The process id keeps two runs at once from writing to,
// and later deleting, the same files.
std::string scratch(const std::string& name) {
    return (std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))).string();
}

// A drive of fixes 10 m apart, gently curving, as a 36 km/h car at 1 Hz gives them.
std::vector<GPSInfo> curvingDrive(int fixes) {
    std::vector<GPSInfo> drive;
    korv::GeoPoint at;
    at.set(55.75 * std::numbers::pi / 180.0, 37.62 * std::numbers::pi / 180.0);
    double heading = 0.0;
    for (int i = 0; i < fixes; ++i) {
        // The turn per fix swings between -0.05 and 0.05 radians with a period of about 314 fixes,
        // so the heading climbs from 0 to about 5 radians and comes back.
        heading += std::sin(i / 50.0) * 0.05;
        GPSInfo fix;
        // Sine and cosine of one heading, each times 10, keep the step 10 m long whichever way the
        // drive points.
        fix.position.moveBy(at, 10.0 * std::sin(heading), 10.0 * std::cos(heading));
        fix.fixTime = 1780300000 + i;
        fix.altitude = 150.0;
        at = fix.position;
        drive.push_back(fix);
    }
    return drive;
}

void BM_RecorderPerFix(benchmark::State& state) {
    const std::vector<GPSInfo> drive = curvingDrive(10000);
    const std::string path = scratch("korv-recorder-bench") + ".tr";
    korv::TrackRecorder recorder(std::make_unique<korv::TrackFileOutput>(korv::FileContext{}), nullptr);
    recorder.openFile(QString::fromStdString(path));
    const korv::RecordingRules rules = korv::RecordingRules::make(5.0, 30.0, 200.0, 1);
    std::size_t accepted = 0;
    const korv::TrackRecorder::Accepted count = [&accepted](const korv::RoutePoint&) { ++accepted; };
    std::size_t i = 0;
    for (auto _ : state) {
        recorder.record(drive[i], rules, false, count);
        // The drive is offered again from its start when it runs out. Closing and reopening the
        // file falls inside the timed loop, so its cost is spread over 10,000 fixes.
        if (++i == drive.size()) {
            i = 0;
            recorder.close();
            recorder.openFile(QString::fromStdString(path));
        }
    }
    recorder.close();
    std::filesystem::remove(path);
    state.counters["accepted_per_fix"] = benchmark::Counter(static_cast<double>(accepted) / state.iterations());
}

GPSInfo movingFix() {
    // The second fix of a drive already has its position, time and altitude; the fields set below
    // are those the drive leaves alone.
    GPSInfo fix = curvingDrive(2).back();
    fix.speedKnots = 31.3;
    fix.course = 271.4;
    fix.hdop = 0.9;
    fix.satellitesUsed = 9;
    fix.satellitesInView = 12;
    fix.fixMode = 3;
    return fix;
}

void BM_CsvLineText(benchmark::State& state) {
    const GPSInfo fix = movingFix();
    const korv::CsvLogDefinition columns = korvtest::everyCsvColumn(0);
    const korv::ManualDeviceClock clock(0, 3 * 3600);
    // The conversion to local time is measured along with the formatting; DoNotOptimize keeps the
    // compiler from dropping the unused text.
    for (auto _ : state)
        benchmark::DoNotOptimize(korv::CsvLine::format(fix, columns, clock.toLocal(fix.fixTime)));
}

void BM_CsvLineWritten(benchmark::State& state) {
    const GPSInfo fix = movingFix();
    const korv::CsvLogDefinition columns = korvtest::everyCsvColumn(0);
    const korv::ManualDeviceClock clock(0, 3 * 3600);
    const std::string folder = scratch("korv-csv-bench");
    std::filesystem::create_directories(folder);
    korv::TripLog log(1, columns);
    log.open(QString::fromStdString(folder));
    for (auto _ : state)
        log.writeLine(fix, clock);
    log.close();
    std::filesystem::remove_all(folder);
}

const std::string& dayLog() {
    // Made on the first call and shared by both day benchmarks. The simulator runs in this process
    // before the timed loop, so its memory can count towards the peak they report.
    static const korvbench::SimulatedDay day("korv-recording-bench-day");
    return day.path();
}

std::string everyColumnSettings(const std::string& path) {
    korv::SystemSettings settings;
    // One period per log in order, so log 2 gets the 0 that means every tick. There must be at
    // least as many entries here as in settings.csvLogs.
    const int32_t periods[] = {10, 0, 60, 360};
    for (std::size_t i = 0; i < settings.csvLogs.size(); ++i)
        settings.csvLogs[i] = korvtest::everyCsvColumn(periods[i]);
    // The temporary stream is closed at the end of this statement, so the file is finished before
    // its path goes to the tool.
    std::ofstream(path, std::ios::binary) << korvtest::settingsFileBytes(settings);
    return path;
}

// Memory is the process's peak: the plain replay first, then the same day recorded.
void replay(benchmark::State& state, bool recording) {
    const std::string folder = scratch("korv-recording-bench");
    std::filesystem::create_directories(folder);
    std::vector<std::string> args;
    if (recording)
        args = {"--settings", everyColumnSettings(folder + "/logs.set"), "--current-track", folder + "/CurTrack.tr",
                "--csv-folder", folder};
    korvbench::replayDay(state, args, dayLog());
    if (recording) {
        // The sizes must be read before the folder is removed; file_size throws if the file is
        // absent.
        state.counters["track_kB"] = std::filesystem::file_size(folder + "/CurTrack.tr") / 1024.0;
        state.counters["log2_MB"] = std::filesystem::file_size(folder + "/log2.csv") / 1048576.0;
    }
    std::filesystem::remove_all(folder);
}

void BM_TripDayPlain(benchmark::State& state) { replay(state, false); }
void BM_TripDayRecorded(benchmark::State& state) { replay(state, true); }

} // namespace

BENCHMARK(BM_RecorderPerFix);
BENCHMARK(BM_CsvLineText);
BENCHMARK(BM_CsvLineWritten);
// Benchmarks run in the order registered here and the process's peak never falls, so a plain day
// placed after the recorded one could show the recorded one's peak.
BENCHMARK(BM_TripDayPlain)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_TripDayRecorded)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_MAIN();
