// Logs of receivers that see several satellite systems (korvantix-sim --talkers), read back
// sentence by sentence and decoded by the library's parser a byte at a time: each system's
// own GSV series and GSA, NMEA 4.10's combined sentences under GN, and per fix the position
// of the truth, the satellites in view of all systems, the union of the used ones and the
// strongest twelve in the table.

#include "tools/sim/SimLogReader.h"

#include "positioning/NmeaParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <set>

using namespace simtest;

namespace {

constexpr double kDegrees = 180.0 / 3.14159265358979323846;

struct Variant {
    std::string talkers;
    std::string position;              // talker of GGA, RMC, GLL
    std::vector<std::string> systems;  // talkers of the GSV series, in order
    bool combinedGsa;                  // GNGSA with the system's number, else one per talker
};

// What one epoch of the log says of its satellites, read from its own sentences.
struct EpochSky {
    std::vector<int> usedUnion; // the first twelve distinct PRNs of its GSAs, in order
    int inView = 0;             // the sum of the series' counts
    int strongest = 0;          // the highest SNR of any GSV block
};

// The epochs by their GGA time, "hhmmss.ss" as written.
std::map<std::string, EpochSky> epochSkies(const std::vector<Sentence>& sentences) {
    std::map<std::string, EpochSky> out;
    EpochSky* current = nullptr;
    for (const Sentence& s : sentences) {
        const std::string type = s.address().substr(2);
        if (type == "GGA")
            current = &out[s.fields[1]];
        if (!current)
            continue;
        if (type == "GSA") {
            for (size_t i = 3; i < 15; ++i) {
                if (s.fields[i].empty())
                    continue;
                const int prn = std::stoi(s.fields[i]);
                std::vector<int>& u = current->usedUnion;
                if (u.size() < 12 && std::find(u.begin(), u.end(), prn) == u.end())
                    u.push_back(prn);
            }
        } else if (type == "GSV") {
            if (s.fields[2] == "1")
                current->inView += std::stoi(s.fields[3]);
            for (size_t i = 7; i < s.fields.size(); i += 4) {
                if (!s.fields[i].empty())
                    current->strongest = std::max(current->strongest, std::stoi(s.fields[i]));
            }
        }
    }
    return out;
}

TEST(MultiConstellationLog, EachSystemSpeaksWithItsTalkerAndEveryFixDecodesToTheTruth) {
    const Variant variants[] = {
        {"GN,GP,GL,GA,GB", "GN", {"GP", "GL", "GA", "GB"}, true},
        {"GP,GL,GA", "GP", {"GP", "GL", "GA"}, false},
        {"GN,GP,BD,GQ,GI", "GN", {"GP", "BD", "GQ", "GI"}, true},
        {"GL", "GL", {"GL"}, false},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.talkers);
        ScratchFolder folder;
        const std::string path = folder.file("log.nm");
        const RunResult made = runSim({"--duration", "300", "--no-fix", "20", "--seed", "5",
                                       "--start", "35.68,139.77", "--talkers", v.talkers,
                                       "--output", path});
        ASSERT_EQ(made.code, 0) << made.err;
        const std::string text = readFile(path);
        const std::vector<Sentence> sentences = simtest::sentences(text);

        // The shape of the log.
        std::set<std::string> addresses;
        for (const Sentence& s : sentences) {
            ASSERT_TRUE(checksumCorrect(s.line)) << s.line;
            addresses.insert(s.address());
        }
        std::set<std::string> expected = {v.position + "GGA", v.position + "RMC",
                                          v.position + "GLL"};
        for (const std::string& system : v.systems) {
            expected.insert(system + "GSV");
            expected.insert((v.combinedGsa ? "GN" : system) + "GSA");
        }
        EXPECT_EQ(addresses, expected);
        for (const Sentence& s : sentences) {
            const std::string type = s.address().substr(2);
            if (type == "GSA") {
                EXPECT_EQ(s.fields.size(), v.combinedGsa ? 19u : 18u) << s.line;
            } else if (type == "RMC") {
                EXPECT_EQ(s.fields.size(), v.combinedGsa ? 14u : 13u) << s.line;
            }
        }

        // Decoding.
        const std::map<std::string, EpochSky> skies = epochSkies(sentences);
        std::map<int32_t, CsvRow> truth;
        for (const CsvRow& row : csvRows(readFile(path + ".truth.csv")))
            truth[static_cast<int32_t>(unixSeconds(row.at("utc")))] = row;
        GPSInfo record{};
        sentrel::NmeaParser parser(record);
        size_t fixes = 0;
        bool manySatellites = false;
        for (const char byte : text) {
            if ((parser.parse(&byte, 1) & SentenceFlags::RMC) == 0 || record.status != 'A')
                continue;
            const CsvRow& row = truth.at(record.fixTime);
            const std::string utc = row.at("utc");
            char hhmmss[16];
            std::snprintf(hhmmss, sizeof hhmmss, "%s%s%s.00", utc.substr(11, 2).c_str(),
                          utc.substr(14, 2).c_str(), utc.substr(17, 2).c_str());
            const EpochSky& sky = skies.at(hhmmss);
            ++fixes;
            EXPECT_NEAR(record.position.latitude.value * kDegrees, std::stod(row.at("lat")), 1e-9)
                << utc;
            EXPECT_NEAR(record.position.longitude.value * kDegrees, std::stod(row.at("lon")),
                        1e-9)
                << utc;
            EXPECT_EQ(record.satellitesInView, std::stoi(row.at("satellites_in_view"))) << utc;
            EXPECT_EQ(record.satellitesInView, sky.inView) << utc;
            EXPECT_EQ(record.satellitesUsed, std::stoi(row.at("satellites_used"))) << utc;
            std::vector<int> used;
            for (int prn : record.usedPrns)
                if (prn != 0)
                    used.push_back(prn);
            EXPECT_EQ(used, sky.usedUnion) << utc;
            if (v.systems.size() > 1) {
                EXPECT_EQ(record.satellites[0].snr, sky.strongest) << utc;
                const int shown = std::min(record.satellitesInView, 12);
                for (int i = 1; i < shown; ++i)
                    EXPECT_GE(record.satellites[i - 1].snr, record.satellites[i].snr) << utc;
            }
            manySatellites = manySatellites || record.satellitesInView > 12;
        }
        EXPECT_GT(fixes, 200u);
        if (v.systems.size() > 2) {
            EXPECT_TRUE(manySatellites) << "a sky of several systems holds more than twelve";
        }
    }
}

TEST(MultiConstellationLog, WithoutTalkersTheLogIsAGpsReceiversAsBefore) {
    ScratchFolder folder;
    const std::string plain = folder.file("plain.nm");
    const std::string gps = folder.file("gps.nm");
    ASSERT_EQ(runSim({"--duration", "120", "--output", plain}).code, 0);
    ASSERT_EQ(runSim({"--duration", "120", "--talkers", "GP", "--output", gps}).code, 0);
    EXPECT_EQ(readFile(plain), readFile(gps));
    for (const Sentence& s : sentences(readFile(plain)))
        EXPECT_EQ(s.address().substr(0, 2), "GP") << s.line;
}

} // namespace
