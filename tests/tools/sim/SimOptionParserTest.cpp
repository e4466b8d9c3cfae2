/*
 * Feeds argument lists to the option parser and checks the options it returns or the message it
 * gives. An empty error string marks success, so the tests of accepted input check it along with
 * the values. Refused input is tested from a table that pairs a command line with a piece of the
 * message it must produce.
 */
#include "tools/sim/SimOptionParser.h"

#include <gtest/gtest.h>

using korv::sim::SimOptionParser;
using korv::sim::SimOptions;

namespace {

TEST(SimOptionParser, ReadsEveryOptionInBothSpellings) {
    // Values come both as the next argument and after an equals sign. The start point begins with
    // a minus, so a value must not be mistaken for an option because of its first character.
    const auto parsed = SimOptionParser::parse(
        {"--duration", "86400", "--interval=15", "--start", "-33.5,-70.25", "--start-time",
         "2030-02-28T23:59:59Z", "--noise=0.5", "--seed", "18446744073709551615", "--pgrmz",
         "--no-fix", "0", "--decimals=6", "--output", "a.nm", "--truth=t.csv",
         "--talkers=GN,GP,GL,GA,BD,GQ,GI"});
    ASSERT_EQ(parsed.error, "");
    const SimOptions& o = parsed.options;
    EXPECT_EQ(o.durationSeconds, 86400);
    EXPECT_EQ(o.intervalSeconds, 15);
    EXPECT_DOUBLE_EQ(o.startLatitude, -33.5);
    EXPECT_DOUBLE_EQ(o.startLongitude, -70.25);
    EXPECT_EQ(o.startTime, 1898553599);
    EXPECT_DOUBLE_EQ(o.noiseMetres, 0.5);
    // This is 2^64 - 1, the largest seed; one more is refused in the table of bad command lines.
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_TRUE(o.pgrmz);
    EXPECT_EQ(o.noFixSeconds, 0);
    EXPECT_EQ(o.decimals, 6);
    EXPECT_EQ(o.outputPath, "a.nm");
    EXPECT_EQ(o.truthPath, "t.csv");
    EXPECT_EQ(o.talkers, (std::vector<std::string>{"GN", "GP", "GL", "GA", "BD", "GQ", "GI"}));
}

TEST(SimOptionParser, DefaultsAreAFixedReproducibleJourney) {
    const auto parsed = SimOptionParser::parse({});
    ASSERT_EQ(parsed.error, "");
    // A constant rather than the current time, so that two runs without options give the same log.
    EXPECT_EQ(parsed.options.startTime, 1780300800); // 2026-06-01T08:00:00Z
    EXPECT_EQ(parsed.options.intervalSeconds, 1);
    EXPECT_EQ(parsed.options.decimals, 4);
    EXPECT_EQ(parsed.options.outputPath, "");
    EXPECT_FALSE(parsed.options.pgrmz);
    EXPECT_EQ(parsed.options.talkers, std::vector<std::string>{"GP"});
}

TEST(SimOptionParser, RefusesBadCommandLinesWithAMessageNamingTheProblem) {
    struct Case {
        // Only a part of the message has to match, so most rows name just the option and a few pin
        // the wording.
        std::vector<std::string> args;
        const char* mentions;
    };
    // Many rows sit just outside a limit: 0 and 16 for an interval of 1 to 15, 2^64 for the seed,
    // 29 February in a year without one. "inf" and "nan" are included because the standard number
    // functions accept them. GB and BD are two talkers of one system, so naming both counts as a
    // repeat.
    const Case cases[] = {
        {{"--interval", "0"}, "--interval must be a whole number of seconds from 1 to 15"},
        {{"--interval", "16"}, "--interval"},
        {{"--interval", "1.5"}, "--interval"},
        {{"--interval", ""}, "--interval"},
        {{"--duration", "0"}, "--duration"},
        {{"--duration", "-5"}, "--duration"},
        {{"--duration", "10s"}, "--duration"},
        {{"--duration", "99999999999999999999"}, "--duration"},
        {{"--decimals", "3"}, "--decimals must be 4, 5 or 6"},
        {{"--decimals", "7"}, "--decimals"},
        {{"--start", "55.7"}, "--start must be LAT,LON"},
        {{"--start", "91,10"}, "--start"},
        {{"--start", "10,180.5"}, "--start"},
        {{"--start", "10,abc"}, "--start"},
        {{"--start", "inf,10"}, "--start"},
        {{"--start-time", "2026-06-01 08:00:00"}, "--start-time"},
        {{"--start-time", "2026-02-29T08:00:00Z"}, "--start-time"},
        {{"--start-time", "2026-06-01T24:00:00Z"}, "--start-time"},
        {{"--start-time", "2026-06-01T08:00:00+03:00"}, "--start-time"},
        {{"--start-time", "1969-12-31T23:59:59Z"}, "--start-time"},
        {{"--start-time", "2070-01-01T00:00:00Z"}, "--start-time"},
        {{"--start-time", "2069-12-31T23:59:00Z", "--duration", "61"}, "2069"},
        {{"--noise", "-1"}, "--noise"},
        {{"--noise", "nan"}, "--noise"},
        {{"--noise", "1e6"}, "--noise"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--no-fix", "-1"}, "--no-fix"},
        {{"--pgrmz=yes"}, "--pgrmz takes no value"},
        {{"--talkers", "GN"}, "--talkers needs a satellite system besides GN"},
        {{"--talkers", "GP,GP"}, "--talkers names GP twice"},
        {{"--talkers", "GB,BD"}, "BeiDou twice"},
        {{"--talkers", "GP,"}, "--talkers wants a list"},
        {{"--talkers", "GP,GX"}, "not 'GP,GX'"},
        {{"--talkers", "gp"}, "--talkers wants a list"},
        {{"--talkers", ""}, "--talkers wants a list"},
        {{"--output"}, "--output needs a value"},
        {{"--output="}, "--output needs a file name"},
        {{"--output", "a.nm", "--truth", "a.nm"}, "the same file"},
        {{"--speed", "2"}, "unknown option '--speed'"},
        {{"log.nm"}, "unexpected argument 'log.nm'"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.args)
            joined += a + " ";
        // Shows the command line on failure, since the rows share the same check.
        SCOPED_TRACE(joined);
        const auto parsed = SimOptionParser::parse(c.args);
        EXPECT_NE(parsed.error.find(c.mentions), std::string::npos) << parsed.error;
    }
}

TEST(SimOptionParser, TheLastSecondOf2069IsStillAllowed) {
    const auto parsed =
        SimOptionParser::parse({"--start-time", "2069-12-31T23:59:00Z", "--duration", "60"});
    EXPECT_EQ(parsed.error, "");
}

} // namespace
