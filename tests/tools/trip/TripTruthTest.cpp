// korvantix-trip on simulated drives whose truth is known: the trip's distance, average and
// maximum speed, maximum altitude and the quickest acceleration and quarter-mile runs,
// against the trajectory the simulator wrote beside each log.

#include "TripRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace {

using triptest::counters;
using triptest::Folder;

// This is 1/0.54 rather than the rounded 1.852. The speeds in km/h are compared almost exactly
// below, so the rounded factor would fail.
constexpr double kKnotsToKmh = 1.8518518518518519;
constexpr double kKnotsToMetresPerSecond = 1851.851851851852 / 3600.0;

// The epochs of the trajectory file with a fix: what the sentences said.
struct Epoch {
    double speedKnots;
    double trueSpeedKnots;
    double altitude;
};

// Columns are found by their header names, so their order in the file does not matter. Each data
// row gives one entry, empty when there was no fix.
std::vector<std::optional<Epoch>> readTruth(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    std::map<std::string, std::size_t> column;
    {
        std::istringstream names(line);
        std::string name;
        for (std::size_t i = 0; std::getline(names, name, ','); ++i)
            column[name] = i;
    }
    std::vector<std::optional<Epoch>> epochs;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');)
            cells.push_back(cell);
        // std::getline yields no cell after a trailing comma, so "1,2," gives two cells. The
        // resize adds the missing empty ones and keeps the lookups below inside the vector.
        cells.resize(column.size());
        if (cells[column["fix"]] != "1") {
            // The empty entry keeps the row's place, because quickestRun() takes time from the
            // difference of two indices. Leaving here also spares std::stod an empty cell, on
            // which it throws.
            epochs.emplace_back();
            continue;
        }
        epochs.push_back(Epoch{std::stod(cells[column["speed_knots"]]),
                               std::stod(cells[column["true_speed_knots"]]),
                               std::stod(cells[column["altitude_m"]])});
    }
    return epochs;
}

// The quickest run, in seconds of fix time, from the first moving fix after a standstill to
// the fix that completes it; -1 when no run completes. A run ends at the next standstill.
template <class Completes>
double quickestRun(const std::vector<std::optional<Epoch>>& epochs, int interval,
                   Completes completes) {
    double best = -1.0;
    for (std::size_t i = 1; i < epochs.size(); ++i) {
        // A run starts where a fix at exactly zero speed is followed directly by a moving one. A
        // log that begins in motion, or a fix regained while moving, starts none.
        if (!epochs[i - 1] || epochs[i - 1]->speedKnots != 0.0 || !epochs[i] ||
            epochs[i]->speedKnots == 0.0)
            continue;
        double metres = 0.0;
        // A lost fix ends the run just as a standstill does.
        for (std::size_t j = i; j < epochs.size() && epochs[j] && epochs[j]->speedKnots != 0.0;
             ++j) {
            // The first moving fix already counts for a whole interval: 10 knots with two-second
            // fixes adds about 10.3 m before the first test.
            metres += epochs[j]->speedKnots * kKnotsToMetresPerSecond * interval;
            if (completes(*epochs[j], metres)) {
                // With two-second fixes, a run from index 10 to index 18 took 16 s. One completed
                // by its first moving fix takes 0 s.
                const double seconds = static_cast<double>((j - i) * interval);
                if (best < 0.0 || seconds < best)
                    best = seconds;
                break;
            }
        }
    }
    return best;
}

struct Drive {
    const char* what;
    std::vector<std::string> simulator;
    int interval;
    // Until the library has seen two fixes it takes the interval for one second, so with
    // longer intervals the first moving fix counts for less.
    double slackMetres;
};

class TripTruthTest : public ::testing::TestWithParam<Drive> {
  protected:
    Folder folder;
};

TEST_P(TripTruthTest, TheCountersAgreeWithTheSimulatedDrive) {
    const Drive drive = GetParam();
    const std::string log = triptest::simulate(folder, "drive.nm", drive.simulator);
    const auto truth = readTruth(log + ".truth.csv");
    ASSERT_GT(truth.size(), 100u);

    // The order of the --field options fixes the indices given to counters() below, from 0 for
    // Odometer to 7 for Travel Time. A field inserted in the middle shifts those after it.
    const auto run = triptest::trip({"--json",
                                     "--accel-target",
                                     "60",
                                     "--field",
                                     "Odometer",
                                     "--field",
                                     "Average Speed",
                                     "--field",
                                     "Max Speed",
                                     "--field",
                                     "Max. Altitude",
                                     "--field",
                                     "Min Time To Accel",
                                     "--field",
                                     "Min Travel Time",
                                     "--field",
                                     "Time To Accel",
                                     "--field",
                                     "Travel Time",
                                     log});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto reports = run.reports();
    ASSERT_EQ(reports.size(), 1u);
    const QJsonObject& end = reports.back();
    EXPECT_TRUE(end["final"].toBool());

    double sentMetres = 0.0;
    double trueMetres = 0.0;
    double maxKnots = 0.0;
    double maxAltitude = 0.0;
    for (const auto& e : truth) {
        if (!e)
            continue;
        // Epochs without a fix add no distance to either sum.
        sentMetres += e->speedKnots * kKnotsToMetresPerSecond * drive.interval;
        trueMetres += e->trueSpeedKnots * kKnotsToMetresPerSecond * drive.interval;
        maxKnots = std::max(maxKnots, e->speedKnots);
        maxAltitude = std::max(maxAltitude, e->altitude);
    }

    const QJsonObject odometer = counters(end, 0);
    EXPECT_NEAR(odometer["distance_m"].toDouble(), sentMetres, drive.slackMetres);
    // The speeds in the log differ from the true ones, so this bound is relative: 50 m for a 10 km
    // drive. The check above is tighter because it uses the speeds that were sent.
    EXPECT_NEAR(odometer["distance_m"].toDouble(), trueMetres, trueMetres * 0.005);

    // The average weighs every fix by its interval, the standstills too.
    const QJsonObject average = counters(end, 1);
    const double seconds = average["counted_s"].toDouble();
    ASSERT_GT(seconds, 0.0);
    // Mean speed times counted time must give the distance back: 20 knots over 600 s is about 6173
    // m. A standstill left out of the mean but not of the time would show here.
    EXPECT_NEAR(average["mean_speed_kn"].toDouble() * seconds * kKnotsToMetresPerSecond, sentMetres,
                drive.slackMetres);

    // A maximum is picked from the fixes, not accumulated, so no slack is needed.
    EXPECT_DOUBLE_EQ(counters(end, 2)["max_speed_kn"].toDouble(), maxKnots);
    EXPECT_DOUBLE_EQ(counters(end, 2)["max_speed_kmh"].toDouble(), maxKnots * kKnotsToKmh);
    EXPECT_DOUBLE_EQ(counters(end, 3)["max_altitude_m"].toDouble(), maxAltitude);

    // The timers count 250 ms ticks while moving, from the refresh that armed them.
    const double accel = quickestRun(truth, drive.interval, [](const Epoch& e, double) {
        // The target is 60 * 0.54 = 32.4 knots and the speed loses its fraction first, so 32.9
        // knots does not complete the run but 33.0 does.
        return std::trunc(e.speedKnots) >= 60.0 * 0.54;
    });
    const double quarter = quickestRun(truth, drive.interval,
                                       [](const Epoch&, double metres) { return metres > 402.0; });
    // This rules out both -1, no run at all, and a run of 0 s, so the comparisons below have a
    // real time to check.
    ASSERT_GT(accel, 0.0) << "the drive has a run to 60 km/h";
    ASSERT_GT(quarter, 0.0) << "the drive has a quarter-mile run";
    // The quarter second is one timer tick, and the tolerance is one interval between fixes.
    EXPECT_NEAR(counters(end, 4)["min_accel_time_s"].toDouble(), accel + 0.25, drive.interval);
    EXPECT_NEAR(counters(end, 5)["min_travel_time_s"].toDouble(), quarter + 0.25, drive.interval);
    EXPECT_EQ(counters(end, 6)["target_kmh"].toDouble(), 60.0 * 0.54 * kKnotsToKmh);
    // 0.21708 nautical miles of 1851.85 m are 402 m, the distance the quarter-mile run above must
    // exceed.
    EXPECT_EQ(counters(end, 7)["target_m"].toDouble(), 0.21708 * 1851.851851851852);
}

INSTANTIATE_TEST_SUITE_P(
    Drives, TripTruthTest,
    ::testing::Values(
        Drive{"ten minutes", {"--duration", "600"}, 1, 1.0},
        Drive{"half an hour", {"--duration", "1800", "--seed", "4"}, 1, 1.0},
        Drive{"two-second fixes", {"--duration", "1800", "--interval", "2", "--seed", "2"}, 2, 5.0},
        Drive{"noisy positions", {"--duration", "1200", "--noise", "15", "--seed", "3"}, 1, 1.0}),
    [](const auto& info) {
        // GoogleTest accepts no spaces or hyphens in these names, so "two-second fixes" becomes
        // "two_second_fixes".
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST(TripTruth, ADriveThatNeverReaches100KmhHasNoAccelerationTime) {
    Folder folder;
    const std::string log = triptest::simulate(folder, "drive.nm", {"--duration", "600"});
    const auto run = triptest::trip({"--json", "--field", "27", "--field", "13", log});
    ASSERT_EQ(run.code, 0) << run.err;
    // The report is copied, since the list returned by reports() is gone after this statement.
    const QJsonObject end = run.reports().back();
    // No --accel-target is given here, so the target is 100 km/h, and -1 stands for a run that was
    // not completed.
    EXPECT_EQ(counters(end, 0)["min_accel_time_s"].toDouble(), -1.0);
    EXPECT_EQ(counters(end, 1)["target_kmh"].toDouble(), 100.0);
}

} // namespace
