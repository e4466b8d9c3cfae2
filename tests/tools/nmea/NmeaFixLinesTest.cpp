// The readable output's grouping of parse calls into fixes: one line per time stamp, the
// position sentences of that time named together; a repeated sentence without a new time
// begins a new fix; calls without a position sentence only add to the fix they follow.

#include "tools/nmea/FixLines.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using korv::nmea::FixLines;

struct Call {
    int32_t flags;
    int32_t fixTime;
    int satellitesInView;
};

std::vector<std::string> linesOf(const std::vector<Call>& calls) {
    FixLines fixes;
    std::vector<std::string> lines;
    GPSInfo record{};
    for (const Call& c : calls) {
        record.fixTime = c.fixTime;
        record.fixDateTime.value = 40000.0 + c.fixTime / 86400.0;
        record.satellitesInView = c.satellitesInView;
        if (std::optional<std::string> line = fixes.take(c.flags, record))
            lines.push_back(*line);
    }
    if (std::optional<std::string> line = fixes.finish())
        lines.push_back(*line);
    return lines;
}

TEST(NmeaFixLinesTest, OneLinePerFix) {
    using F = SentenceFlags;
    struct Case {
        const char* what;
        std::vector<Call> calls;
        std::vector<std::string> tags; // the end of each line
    };
    const Case cases[] = {
        {"two epochs of RMC, GGA, GSV", {{F::RMC, 6, 0}, {F::GGA, 6, 0}, {F::GSV, 6, 9}, {F::RMC, 7, 9}, {F::GGA, 7, 9}},
         {"sats 0/9 [GGA,RMC]", "sats 0/9 [GGA,RMC]"}},
        {"both in one call", {{F::RMC | F::GGA, 6, 0}, {F::RMC | F::GGA, 7, 0}}, {"[GGA,RMC]", "[GGA,RMC]"}},
        {"no times: a repeated sentence", {{F::GLL, 0, 0}, {F::GLL, 0, 0}, {F::GLL, 0, 0}}, {"[GLL]", "[GLL]", "[GLL]"}},
        {"satellites only", {{F::GSV, 6, 9}, {F::GSA, 6, 9}}, {}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> lines = linesOf(c.calls);
        ASSERT_EQ(lines.size(), c.tags.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(lines[i].ends_with(c.tags[i])) << lines[i];
    }
}

} // namespace
