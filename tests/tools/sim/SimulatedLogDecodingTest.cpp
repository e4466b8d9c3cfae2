// The library's parser on the simulator's logs: fed a byte at a time, as a slow serial link
// delivers them, every fix decodes to the values of the simulated truth.

#include "tools/sim/SimLogReader.h"

#include "positioning/NmeaParser.h"

#include <gtest/gtest.h>

#include <ctime>
#include <map>

using namespace simtest;

namespace {

constexpr double kDegrees = 180.0 / 3.14159265358979323846;

TEST(SimulatedLogDecoding, EveryFixDecodesToTheTruth) {
    const std::vector<std::vector<std::string>> variants = {
        {"--duration", "900", "--decimals", "5", "--seed", "3"},
        {"--duration", "600", "--interval", "3", "--start", "-33.9,-70.6", "--decimals", "4"},
        {"--duration", "300", "--start", "10,179.9999", "--decimals", "6", "--seed", "11"},
    };
    for (const auto& args : variants) {
        SCOPED_TRACE(args[1] + " s, " + args.back());
        ScratchFolder folder;
        const std::string path = folder.file("log.nm");
        std::vector<std::string> run = args;
        run.insert(run.end(), {"--output", path});
        const RunResult made = runSim(run);
        ASSERT_EQ(made.code, 0) << made.err;
        const std::string text = readFile(path);
        const std::vector<CsvRow> truth = csvRows(readFile(path + ".truth.csv"));

        std::map<int32_t, const CsvRow*> byTime;
        std::size_t fixRows = 0;
        for (const CsvRow& row : truth) {
            byTime[static_cast<int32_t>(unixSeconds(row.at("utc")))] = &row;
            fixRows += row.at("fix") == "1" ? 1 : 0;
        }

        GPSInfo record{};
        sentrel::NmeaParser parser(record);
        std::size_t fixes = 0;
        for (const char byte : text) {
            // One byte completes at most one sentence: when it is an epoch's RMC, the record
            // holds that epoch (its GGA came before, the next epoch's GGA comes after).
            if ((parser.parse(&byte, 1) & SentenceFlags::RMC) == 0 || record.status != 'A')
                continue;
            const auto found = byTime.find(record.fixTime);
            ASSERT_NE(found, byTime.end()) << "no epoch at " << record.fixTime;
            const CsvRow& row = *found->second;
            ASSERT_EQ(row.at("fix"), "1") << row.at("utc");
            ++fixes;
            // The point holds radians; the truth, degrees.
            EXPECT_NEAR(record.position.latitude.value * kDegrees, std::stod(row.at("lat")), 1e-9) << row.at("utc");
            EXPECT_NEAR(record.position.longitude.value * kDegrees, std::stod(row.at("lon")), 1e-9) << row.at("utc");
            EXPECT_DOUBLE_EQ(record.speedKnots, std::stod(row.at("speed_knots"))) << row.at("utc");
            EXPECT_DOUBLE_EQ(record.course, std::stod(row.at("course_deg"))) << row.at("utc");
            EXPECT_DOUBLE_EQ(record.altitude, std::stod(row.at("altitude_m"))) << row.at("utc");
            EXPECT_DOUBLE_EQ(record.hdop, std::stod(row.at("hdop"))) << row.at("utc");
            EXPECT_EQ(record.satellitesUsed, std::stoi(row.at("satellites_used"))) << row.at("utc");
        }
        // The last RMC waits for text after it; every fix before it was checked.
        EXPECT_GE(fixes + 1, fixRows);
        EXPECT_GT(fixRows, truth.size() / 2);
    }
}

} // namespace
