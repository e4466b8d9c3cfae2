/*
 * Runs the simulator with chosen options and checks the log it writes, both as NMEA text and
 * against the truth table written with it. A test calls simulate, checks the exit code, splits the
 * log into epochs that begin at a GGA, and compares fields by their position in the sentence.
 * Epoch number e of the log belongs to row e of the table, so several tests first require equal
 * counts. The checks cover framing, sentence order, start-up without a fix, satellites, timing,
 * precision, noise and the shape of the journey.
 */
#include "tools/sim/SimLogReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace simtest;

namespace {

// The result of one run with its log and parsed truth table; run.code tells whether the other two
// can be relied on.
struct Log {
    RunResult run;
    std::string text;
    std::vector<CsvRow> truth;
};

// The file name is fixed, so a second call with the same folder overwrites the log and truth of
// the first. Whatever is needed from the files themselves must be read before the next call.
Log simulate(const ScratchFolder& folder, std::vector<std::string> args) {
    const std::string path = folder.file("log.nm");
    args.push_back("--output");
    args.push_back(path);
    Log log;
    log.run = runSim(args);
    log.text = readFile(path);
    log.truth = csvRows(readFile(path + ".truth.csv"));
    return log;
}

// Seconds of the day of an NMEA time field "hhmmss.ss".
int secondsOfDay(const std::string& field) {
    // The fraction is ignored: "235959.00" gives 23 * 3600 + 59 * 60 + 59 = 86399.
    return std::stoi(field.substr(0, 2)) * 3600 + std::stoi(field.substr(2, 2)) * 60 +
           std::stoi(field.substr(4, 2));
}

// The test framework builds a new fixture for each test, so logs of different tests never share a
// folder.
class SimulatedLog : public ::testing::Test {
  protected:
    ScratchFolder folder;
};

TEST_F(SimulatedLog, EveryLineIsAFramedSentenceWithACorrectChecksum) {
    const std::vector<std::vector<std::string>> variants = {
        {"--duration", "300", "--pgrmz"},
        {"--duration", "300", "--decimals", "6", "--noise", "25", "--seed", "99"},
        {"--duration", "900", "--interval", "15", "--start", "-33.9,-70.6", "--decimals", "5"},
    };
    const std::set<std::string> addresses = {"GPGGA", "GPGSA", "GPGSV", "GPRMC", "GPGLL", "PGRMZ"};
    for (const auto& args : variants) {
        SCOPED_TRACE(args[1] + " " + args[2]);
        const Log log = simulate(folder, args);
        ASSERT_EQ(log.run.code, 0) << log.run.err;
        bool allCrlf = false;
        const auto lines = crlfLines(log.text, allCrlf);
        EXPECT_TRUE(allCrlf);
        ASSERT_FALSE(lines.empty());
        for (const std::string& line : lines) {
            EXPECT_TRUE(checksumCorrect(line)) << line;
            // 82 characters at most including CR LF, so that no reader's buffer overflows.
            EXPECT_LE(line.size() + 2, 82u) << line;
            // crlfLines cuts off a single CR, so a doubled one would still be in the line here.
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
            // The five characters after the dollar sign are the whole address, for PGRMZ as well
            // as for the GP sentences.
            EXPECT_TRUE(addresses.count(line.substr(1, 5))) << line;
        }
    }
}

TEST_F(SimulatedLog, EachEpochHasItsSentencesInReceiverOrder) {
    const Log log = simulate(folder, {"--duration", "120", "--pgrmz", "--no-fix", "10"});
    ASSERT_EQ(log.run.code, 0) << log.run.err;
    const auto all = epochs(log.text);
    ASSERT_EQ(all.size(), 120u);
    for (const auto& epoch : all) {
        std::vector<std::string> order;
        // Repeats in a row count once, because a GSV series has as many sentences as its
        // satellites need. A GSV that appeared again after another sentence would still show up as
        // a wrong order.
        for (const Sentence& s : epoch)
            if (order.empty() || order.back() != s.address())
                order.push_back(s.address());
        const bool fix = find(epoch, "GPRMC")->fields[2] == "A";
        std::vector<std::string> expected = {"GPGGA", "GPGSA", "GPGSV", "GPRMC", "GPGLL"};
        // The altitude sentence is expected only once there is a position.
        if (fix)
            expected.push_back("PGRMZ");
        EXPECT_EQ(order, expected) << epoch.front().line;
    }
}

TEST_F(SimulatedLog, SameOptionsGiveTheSameBytesAndAnotherSeedAnotherLog) {
    const std::vector<std::string> args = {"--duration", "400", "--seed", "7", "--pgrmz"};
    const Log first = simulate(folder, args);
    // Read now because the second run writes to the same path; raw bytes also catch differences in
    // formatting.
    const std::string firstTruth = readFile(folder.file("log.nm.truth.csv"));
    const Log second = simulate(folder, args);
    const std::string secondTruth = readFile(folder.file("log.nm.truth.csv"));
    ASSERT_EQ(first.run.code, 0);
    EXPECT_EQ(first.text, second.text);
    EXPECT_EQ(firstTruth, secondTruth);

    auto otherArgs = args;
    // Index 3 is the value after --seed.
    otherArgs[3] = "8";
    const Log other = simulate(folder, otherArgs);
    EXPECT_NE(first.text, other.text);
    // Not only the noise: the journey itself differs.
    EXPECT_NE(first.truth.back().at("true_lat"), other.truth.back().at("true_lat"));
}

TEST_F(SimulatedLog, StartUpPhaseHasNoPositionWhileSatellitesAreAcquired) {
    const Log log = simulate(folder, {"--duration", "90", "--no-fix", "40"});
    ASSERT_EQ(log.run.code, 0) << log.run.err;
    const auto all = epochs(log.text);
    ASSERT_EQ(all.size(), 90u);
    std::vector<int> heard;
    // At the default interval of one second, 40 seconds without a fix are the epochs 0 to 39.
    for (size_t t = 0; t < 40; ++t) {
        SCOPED_TRACE(t);
        const auto& epoch = all[t];
        const auto& rmc = find(epoch, "GPRMC")->fields;
        EXPECT_EQ(rmc[2], "V");
        // Fields 3 to 8 are latitude, longitude, their two letters, speed and course. They must be
        // empty rather than zero, since zero would read as a real position and speed.
        for (int i = 3; i <= 8; ++i)
            EXPECT_EQ(rmc[static_cast<size_t>(i)], "") << "RMC field " << i;
        EXPECT_EQ(rmc[9], "010626"); // the receiver's clock knows the date
        const auto& gga = find(epoch, "GPGGA")->fields;
        EXPECT_EQ(gga[6], "0");
        for (int i = 2; i <= 5; ++i)
            EXPECT_EQ(gga[static_cast<size_t>(i)], "");
        // The number of satellites used is known to be none, so it is written in two digits and
        // not left empty.
        EXPECT_EQ(gga[7], "00");
        const auto& gsa = find(epoch, "GPGSA")->fields;
        // Mode 1 means no fix and mode 3 a fix with height, as expected at epoch 40 below.
        EXPECT_EQ(gsa[2], "1");
        for (int i = 3; i <= 14; ++i)
            EXPECT_EQ(gsa[static_cast<size_t>(i)], "");
        const auto& gll = find(epoch, "GPGLL")->fields;
        EXPECT_EQ(gll[1], "");
        EXPECT_EQ(gll[6], "V");
        EXPECT_EQ(log.truth[t].at("fix"), "0");
        EXPECT_EQ(log.truth[t].at("lat"), "");

        int withSignal = 0;
        for (const Sentence& s : epoch)
            if (s.address() == "GPGSV")
                for (size_t b = 4; b + 3 < s.fields.size(); b += 4)
                    withSignal += s.fields[b + 3].empty() ? 0 : 1;
        heard.push_back(withSignal);
    }
    EXPECT_EQ(heard.front(), 0);
    // A position with height and clock needs four satellites, so four must be heard by the last
    // epoch before the fix.
    EXPECT_GE(heard.back(), 4);
    // Equal neighbours are allowed, but a satellite once heard must not be lost during start-up.
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));

    // The fix arrives when the start-up ends and the vehicle only then drives off.
    EXPECT_EQ(find(all[40], "GPRMC")->fields[2], "A");
    EXPECT_EQ(find(all[40], "GPGSA")->fields[2], "3");
    EXPECT_EQ(log.truth[0].at("true_lat"), log.truth[40].at("true_lat"));
    EXPECT_NE(log.truth[40].at("true_lat"), log.truth[60].at("true_lat"));
}

TEST_F(SimulatedLog, SatellitesInViewSeriesAreConsistent) {
    // Three hours at 15 seconds give 720 epochs, time enough for satellites to rise and set
    // without a huge log.
    const Log log = simulate(folder, {"--duration", "10800", "--interval", "15", "--seed", "3"});
    ASSERT_EQ(log.run.code, 0) << log.run.err;
    std::set<int> counts;
    std::set<int> everSeen;
    const auto all = epochs(log.text);
    ASSERT_EQ(all.size(), log.truth.size());
    for (size_t e = 0; e < all.size(); ++e) {
        const auto& epoch = all[e];
        std::vector<const Sentence*> series;
        for (const Sentence& s : epoch)
            if (s.address() == "GPGSV")
                series.push_back(&s);
        ASSERT_FALSE(series.empty());
        const int inView = std::stoi(series[0]->fields[3]);
        ASSERT_LE(inView, 12);
        counts.insert(inView);
        EXPECT_EQ(std::to_string(inView), log.truth[e].at("satellites_in_view"));
        // Four satellites fit in a sentence, rounded up: 9 in view give (9 + 3) / 4 = 3. An empty
        // sky still needs one sentence to report its zero.
        const size_t messages = static_cast<size_t>(std::max(1, (inView + 3) / 4));
        ASSERT_EQ(series.size(), messages) << series[0]->line;

        std::set<std::string> prns;
        std::set<std::string> heard;
        for (size_t m = 0; m < series.size(); ++m) {
            const auto& f = series[m]->fields;
            EXPECT_EQ(f[1], std::to_string(messages));
            EXPECT_EQ(f[2], std::to_string(m + 1));
            EXPECT_EQ(f[3], series[0]->fields[3]);
            // With 9 in view the third sentence has 9 - 8 = 1 block. The subtraction is unsigned
            // and cannot wrap, because the check of the series length above keeps 4 * m within the
            // count.
            const size_t blocks = std::min<size_t>(4, static_cast<size_t>(inView) - 4 * m);
            // Four leading fields plus four for each block, so one block makes 8 fields. This
            // stops the test before the loop below could index past the end.
            ASSERT_EQ(f.size(), 4 + 4 * blocks) << series[m]->line;
            for (size_t b = 0; b < blocks; ++b) {
                const std::string& prn = f[4 + 4 * b];
                const int elevation = std::stoi(f[5 + 4 * b]);
                const int azimuth = std::stoi(f[6 + 4 * b]);
                const std::string& snr = f[7 + 4 * b];
                EXPECT_EQ(prn.size(), 2u);
                // The set spans the whole series, so a satellite repeated in a later sentence is
                // found too.
                EXPECT_TRUE(prns.insert(prn).second) << "PRN listed twice: " << prn;
                everSeen.insert(std::stoi(prn));
                EXPECT_GE(elevation, 5);
                EXPECT_LE(elevation, 90);
                EXPECT_GE(azimuth, 0);
                EXPECT_LT(azimuth, 360);
                if (!snr.empty()) {
                    EXPECT_GE(std::stoi(snr), 0);
                    EXPECT_LE(std::stoi(snr), 99);
                    heard.insert(prn);
                }
            }
        }
        // The fix uses only satellites that are heard, and GGA counts the same ones.
        const auto& gsa = find(epoch, "GPGSA")->fields;
        int used = 0;
        for (int i = 3; i <= 14; ++i) {
            const std::string& prn = gsa[static_cast<size_t>(i)];
            if (prn.empty())
                continue;
            ++used;
            EXPECT_TRUE(heard.count(prn)) << gsa[static_cast<size_t>(i)];
        }
        EXPECT_EQ(std::stoi(find(epoch, "GPGGA")->fields[7]), used);
        EXPECT_EQ(std::to_string(used), log.truth[e].at("satellites_used"));
    }
    // Satellites rise and set: the count changes, reaching the twelve channels and nine.
    EXPECT_TRUE(counts.count(12));
    EXPECT_TRUE(counts.count(9));
    EXPECT_GT(everSeen.size(), 16u);
}

TEST_F(SimulatedLog, IntervalSpacesTheFixes) {
    for (int interval : {1, 2, 5, 15}) {
        SCOPED_TRACE(interval);
        const Log log =
            simulate(folder, {"--duration", "300", "--interval", std::to_string(interval)});
        ASSERT_EQ(log.run.code, 0) << log.run.err;
        const auto all = epochs(log.text);
        // Rounded up, as an interval that began before the end still yields a fix; 300 seconds at
        // 15 give 20.
        ASSERT_EQ(all.size(), static_cast<size_t>((300 + interval - 1) / interval));
        ASSERT_EQ(log.truth.size(), all.size());
        for (size_t e = 0; e < all.size(); ++e) {
            // The default start is 08:00:00, so at 15 seconds epoch 2 is expected at 28800 + 30 =
            // 28830.
            const int expected = 8 * 3600 + static_cast<int>(e) * interval;
            for (const char* address : {"GPGGA", "GPRMC"})
                EXPECT_EQ(secondsOfDay(find(all[e], address)->fields[1]), expected);
            // GLL puts the position first, which moves its time to field 5.
            EXPECT_EQ(secondsOfDay(find(all[e], "GPGLL")->fields[5]), expected);
        }
    }
}

TEST_F(SimulatedLog, DecimalsSetTheMinutesPrecisionOfEveryPosition) {
    for (int decimals : {4, 5, 6}) {
        SCOPED_TRACE(decimals);
        const Log log = simulate(
            folder, {"--duration", "120", "--no-fix", "5", "--decimals", std::to_string(decimals)});
        ASSERT_EQ(log.run.code, 0) << log.run.err;
        int positions = 0;
        for (const Sentence& s : sentences(log.text)) {
            // Index of the latitude field, with the longitude two fields later. Zero can stand for
            // a sentence without a position because field 0 is the address.
            size_t lat = 0;
            if (s.address() == "GPGGA" || s.address() == "GPRMC")
                lat = s.address() == "GPGGA" ? 2 : 3;
            else if (s.address() == "GPGLL")
                lat = 1;
            if (lat == 0 || s.fields[lat].empty())
                continue;
            ++positions;
            EXPECT_EQ(minuteDecimals(s.fields[lat]), decimals) << s.line;
            EXPECT_EQ(minuteDecimals(s.fields[lat + 2]), decimals) << s.line;
            // Degrees take two digits in a latitude and three in a longitude, followed by two
            // digits of minutes. A point elsewhere means that leading zeros were lost.
            EXPECT_EQ(s.fields[lat].find('.'), 4u) << s.line;
            EXPECT_EQ(s.fields[lat + 2].find('.'), 5u) << s.line;
        }
        // Of 120 epochs 5 have no fix, and the other 115 carry the position in GGA, RMC and GLL.
        // The count also proves that the loop did not skip everything.
        EXPECT_EQ(positions, 3 * 115);
    }
}

TEST_F(SimulatedLog, TruthRowsHoldTheValuesOfTheSentences) {
    // The second start tests the S and W letters. The third lies about 11 m from the 180 degree
    // meridian, so noise of 40 m can put fixes on both sides of it.
    const std::vector<std::vector<std::string>> variants = {
        {"--duration", "600", "--pgrmz"},
        {"--duration", "600", "--pgrmz", "--decimals", "6", "--start", "-33.9,-70.6"},
        {"--duration", "300", "--pgrmz", "--decimals", "5", "--start", "10,179.9999", "--noise",
         "40"},
    };
    for (const auto& args : variants) {
        SCOPED_TRACE(args.back());
        const Log log = simulate(folder, args);
        ASSERT_EQ(log.run.code, 0) << log.run.err;
        const auto all = epochs(log.text);
        ASSERT_EQ(all.size(), log.truth.size());
        for (size_t e = 0; e < all.size(); ++e) {
            const CsvRow& row = log.truth[e];
            const auto& rmc = find(all[e], "GPRMC")->fields;
            const auto& gga = find(all[e], "GPGGA")->fields;
            const std::string iso = row.at("utc");
            EXPECT_EQ(iso.substr(11, 2) + iso.substr(14, 2) + iso.substr(17, 2) + ".00", rmc[1]);
            // The date turns from year-month-day into ddmmyy: 2026-06-01 becomes 010626.
            EXPECT_EQ(iso.substr(8, 2) + iso.substr(5, 2) + iso.substr(2, 2), rmc[9]);
            EXPECT_EQ(row.at("fix"), rmc[2] == "A" ? "1" : "0");
            // Compared before the skip below, so it must also agree while there is no fix.
            EXPECT_EQ(row.at("hdop"), gga[8]);
            if (rmc[2] != "A")
                continue;
            // The lat and lon columns hold the position as written, with noise and rounding. The
            // tolerance is therefore far below one step of the last decimal and allows only for
            // floating-point error.
            EXPECT_NEAR(std::stod(row.at("lat")), coordinateDegrees(rmc[3], rmc[4], 2), 1e-9);
            EXPECT_NEAR(std::stod(row.at("lon")), coordinateDegrees(rmc[5], rmc[6], 3), 1e-9);
            // Compared as text, so both outputs must round and format the value alike.
            EXPECT_EQ(row.at("speed_knots"), rmc[7]);
            EXPECT_EQ(row.at("course_deg"), rmc[8]);
            EXPECT_EQ(row.at("altitude_m"), gga[9]);
            EXPECT_EQ(gga[2] + gga[3] + gga[4] + gga[5], rmc[3] + rmc[4] + rmc[5] + rmc[6]);
            const auto& gll = find(all[e], "GPGLL")->fields;
            EXPECT_EQ(gll[1] + gll[2] + gll[3] + gll[4], rmc[3] + rmc[4] + rmc[5] + rmc[6]);
            // Readers refuse 180 degrees west; the meridian is written as east.
            EXPECT_FALSE(rmc[5].starts_with("180") && rmc[6] == "W") << rmc[5];
            const double feet = std::stod(find(all[e], "PGRMZ")->fields[1]);
            // Altitude in feet is a whole number, so it may be off by half a foot, 0.1524 m; the
            // small extra covers an exact half.
            EXPECT_NEAR(feet * 0.3048, std::stod(gga[9]), 0.3048 / 2 + 1e-9);
        }
    }
}

TEST_F(SimulatedLog, NoiseMovesTheWrittenPositionAwayFromTheTruth) {
    struct Case {
        const char* noise;
        double meanLow; // metres
        double meanHigh;
    };
    // Without noise only the rounding of 0.0001' (up to about 0.1 m) remains.
    for (const Case c : {Case{"0", 0.0, 0.15}, Case{"10", 3.0, 30.0}}) {
        SCOPED_TRACE(c.noise);
        const Log log = simulate(folder, {"--duration", "1800", "--noise", c.noise});
        ASSERT_EQ(log.run.code, 0) << log.run.err;
        double sum = 0.0;
        double largest = 0.0;
        int fixes = 0;
        for (const CsvRow& row : log.truth) {
            if (row.at("fix") != "1")
                continue;
            const double lat = std::stod(row.at("true_lat"));
            // A degree of latitude is about 111320 m. A degree of longitude shrinks with the
            // cosine of the latitude, which the line for east applies.
            const double north = (std::stod(row.at("lat")) - lat) * 111'320.0;
            const double east = (std::stod(row.at("lon")) - std::stod(row.at("true_lon"))) *
                                111'320.0 * std::cos(lat * 3.141592653589793 / 180.0);
            const double d = std::hypot(east, north);
            sum += d;
            largest = std::max(largest, d);
            ++fixes;
        }
        // Besides asking for a fair sample, this keeps the divisions below from dividing by zero.
        ASSERT_GT(fixes, 1000);
        EXPECT_GE(sum / fixes, c.meanLow);
        EXPECT_LE(sum / fixes, c.meanHigh);
        // Turned into a string because comparing two char pointers would compare addresses.
        // Rounding to 0.0001' is off by at most 0.093 m on each axis, about 0.13 m diagonally, so
        // no single fix may exceed 0.15 m.
        if (std::string(c.noise) == "0") {
            EXPECT_LE(largest, 0.15);
        }
    }
}

TEST_F(SimulatedLog, JourneyHasRunsTurnsStopsAndAClimb) {
    const Log log = simulate(folder, {"--duration", "600"});
    ASSERT_EQ(log.run.code, 0) << log.run.err;
    int longestStop = 0;
    int stop = 0;
    double fastest = 0.0;
    double lowest = 1e9;
    double highest = -1e9;
    double largestTurn = 0.0;
    std::vector<double> courses;
    for (const CsvRow& row : log.truth) {
        if (row.at("fix") != "1")
            continue;
        const double speed = std::stod(row.at("speed_knots"));
        EXPECT_GE(speed, 0.0);
        fastest = std::max(fastest, speed);
        // Counts fixes in a row at zero speed, which are seconds at the default interval.
        stop = speed == 0.0 ? stop + 1 : 0;
        // The longest stop is recorded only from the 32nd fix on, so a standstill that ends before
        // then is not mistaken for a stop on the way.
        if (courses.size() > 30)
            longestStop = std::max(longestStop, stop);
        // The true altitude is used so that noise cannot pass for a climb.
        const double altitude = std::stod(row.at("true_altitude_m"));
        lowest = std::min(lowest, altitude);
        highest = std::max(highest, altitude);
        const double course = std::stod(row.at("course_deg"));
        EXPECT_GE(course, 0.0);
        EXPECT_LT(course, 360.0);
        courses.push_back(course);
    }
    for (size_t i = 20; i < courses.size(); ++i) {
        double change = std::fabs(courses[i] - courses[i - 20]);
        // The shorter way round the circle: 350 and 10 degrees differ by 340, which counts as a
        // turn of 20. Without this, driving roughly north would look like a sharp turn.
        largestTurn = std::max(largestTurn, std::min(change, 360.0 - change));
    }
    EXPECT_GE(longestStop, 10) << "a stop after driving off";
    EXPECT_GT(fastest, 25.0);
    EXPECT_GT(highest - lowest, 5.0);
    EXPECT_GT(largestTurn, 25.0);
}

TEST_F(SimulatedLog, JourneyBeginsAtTheStartPoint) {
    // The expected longitude is kept apart from the argument because -180 has to come back as 180.
    struct Case {
        const char* start;
        double lat;
        double lon;
    };
    // 180 degrees west and east are one meridian.
    for (const Case c :
         {Case{"55.7512,37.6184", 55.7512, 37.6184}, Case{"-33.9,-70.6", -33.9, -70.6},
          Case{"-89,-180", -89.0, 180.0}, Case{"0,180", 0.0, 180.0}}) {
        SCOPED_TRACE(c.start);
        const Log log = simulate(
            folder, {"--duration", "40", "--no-fix", "30", "--noise", "0", "--start", c.start});
        ASSERT_EQ(log.run.code, 0) << log.run.err;
        EXPECT_NEAR(std::stod(log.truth[0].at("true_lat")), c.lat, 1e-9);
        EXPECT_NEAR(std::stod(log.truth[0].at("true_lon")), c.lon, 1e-9);
        // With 30 seconds of start-up this is the first row with a fix, and the vehicle has not
        // left the start point yet.
        const CsvRow& firstFix = log.truth[30];
        ASSERT_EQ(firstFix.at("fix"), "1");
        // Wider than for the true position, since the fix is rounded to 0.0001', an error of up to
        // 0.00000083 degrees.
        EXPECT_NEAR(std::stod(firstFix.at("lat")), c.lat, 1e-6);
        EXPECT_NEAR(std::stod(firstFix.at("lon")), c.lon, 1e-6);
    }
}

TEST_F(SimulatedLog, DateAndTimeRollOverAtMidnight) {
    // Epoch 9 is the last second of the year and epoch 10 is midnight, so day, month and year must
    // all change together. Without a start-up phase the clock fields are checked on ordinary
    // fixes.
    const Log log = simulate(
        folder, {"--duration", "20", "--no-fix", "0", "--start-time", "2027-12-31T23:59:50Z"});
    ASSERT_EQ(log.run.code, 0) << log.run.err;
    const auto all = epochs(log.text);
    ASSERT_EQ(all.size(), 20u);
    EXPECT_EQ(find(all[9], "GPRMC")->fields[1], "235959.00");
    EXPECT_EQ(find(all[9], "GPRMC")->fields[9], "311227");
    EXPECT_EQ(find(all[10], "GPRMC")->fields[1], "000000.00");
    EXPECT_EQ(find(all[10], "GPRMC")->fields[9], "010128");
    EXPECT_EQ(log.truth[10].at("utc"), "2028-01-01T00:00:00Z");
}

} // namespace
