#include "tools/nmea/OptionParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korv::nmea {
namespace {

struct GoodCase {
    std::vector<std::string> args;
    bool json;
    size_t chunk;
    std::string input;
    bool help;
};

TEST(NmeaOptionParser, AcceptsTheDocumentedForms) {
    const GoodCase cases[] = {
        {{}, false, 4096, "-", false},
        {{"-"}, false, 4096, "-", false},
        {{"trip.nm"}, false, 4096, "trip.nm", false},
        {{"--json", "trip.nm"}, true, 4096, "trip.nm", false},
        {{"trip.nm", "--json"}, true, 4096, "trip.nm", false},
        {{"--chunk", "1", "-"}, false, 1, "-", false},
        {{"--chunk=17", "--json"}, true, 17, "-", false},
        {{"--chunk", "16777216"}, false, 16777216, "-", false},
        {{"--help"}, false, 4096, "-", true},
        {{"-h", "x.log"}, false, 4096, "x.log", true},
        // After "--" a name that starts with '-' is a file.
        {{"--", "--json"}, false, 4096, "--json", false},
        {{"--chunk", "0007"}, false, 7, "-", false},
    };
    for (const GoodCase& c : cases) {
        const OptionParser p(c.args);
        std::string shown;
        for (const std::string& a : c.args)
            shown += "[" + a + "]";
        ASSERT_TRUE(p.ok()) << shown << ": " << p.error();
        EXPECT_EQ(p.options().json, c.json) << shown;
        EXPECT_EQ(p.options().chunk, c.chunk) << shown;
        EXPECT_EQ(p.options().input, c.input) << shown;
        EXPECT_EQ(p.options().help, c.help) << shown;
    }
}

struct BadCase {
    std::vector<std::string> args;
    std::string messagePart;
};

TEST(NmeaOptionParser, RefusesBadCommandLinesWithAReason) {
    const BadCase cases[] = {
        {{"--jsn"}, "unknown option '--jsn'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--chunk"}, "--chunk needs"},
        {{"--chunk", "0"}, "not '0'"},
        {{"--chunk", "-5"}, "not '-5'"},
        {{"--chunk", "12k"}, "not '12k'"},
        {{"--chunk", ""}, "not ''"},
        {{"--chunk=", "a.log"}, "not ''"},
        {{"--chunk", "16777217"}, "not '16777217'"},
        {{"--chunk", "99999999999999999999999"}, "from 1 to"},
        {{"a.log", "b.log"}, "only one input file"},
        {{"-", "b.log"}, "only one input file"},
        {{""}, "file name is empty"},
    };
    for (const BadCase& c : cases) {
        const OptionParser p(c.args);
        std::string shown;
        for (const std::string& a : c.args)
            shown += "[" + a + "]";
        EXPECT_FALSE(p.ok()) << shown;
        EXPECT_NE(p.error().find(c.messagePart), std::string::npos)
            << shown << " gave: " << p.error();
    }
}

TEST(NmeaOptionParser, UsageExplainsTheTailOfLineEnds) {
    const std::string usage = OptionParser::usage();
    EXPECT_NE(usage.find("83 characters"), std::string::npos);
    EXPECT_NE(usage.find("--chunk N"), std::string::npos);
    EXPECT_NE(usage.find("--json"), std::string::npos);
}

} // namespace
} // namespace korv::nmea
