/*
 * Checks UtcInstant in both directions against tables of fixed times. One test feeds ISO text to
 * the parser and compares the seconds or the refusal; the other formats seconds as ISO and NMEA
 * text, then parses the ISO form back to the same number. The accepted years run from 1970 to
 * 2069, a span in which each two-digit NMEA year stands for one year: 99 is 1999 and 69 is 2069.
 */
#include "tools/sim/UtcInstant.h"

#include <gtest/gtest.h>

using korv::sim::UtcInstant;

namespace {

TEST(UtcInstant, ParsesIsoUtcTimes) {
    struct Case {
        const char* text;
        int64_t seconds; // -1: refused
    };
    // The final Z may be left out, but a fraction, a one-digit month, a lower-case t or a second Z
    // is refused.
    const Case cases[] = {
        {"1970-01-01T00:00:00Z", 0},         {"2026-06-01T08:00:00Z", 1780300800},
        {"2026-06-01T08:00:00", 1780300800}, {"2028-02-29T12:00:00Z", 1835438400},
        {"2000-02-29T00:00:00Z", 951782400}, {"2069-12-31T23:59:59Z", 3155759999},
        {"2027-02-29T12:00:00Z", -1},        {"1900-02-29T12:00:00Z", -1},
        {"2026-04-31T00:00:00Z", -1},        {"2026-13-01T00:00:00Z", -1},
        {"2026-00-10T00:00:00Z", -1},        {"2026-06-01T23:60:00Z", -1},
        {"2026-06-01T23:00:60Z", -1},        {"1969-12-31T23:59:59Z", -1},
        {"2070-01-01T00:00:00Z", -1},        {"2026-06-01T08:00:00.5Z", -1},
        {"2026-6-01T08:00:00Z", -1},         {"2026-06-01t08:00:00Z", -1},
        {"2026-06-01T08:00:00ZZ", -1},       {"", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = UtcInstant::parseIso(c.text);
        if (c.seconds < 0) {
            EXPECT_FALSE(parsed.has_value());
        } else {
            // Stops the test before an empty optional is dereferenced below.
            ASSERT_TRUE(parsed.has_value());
            EXPECT_EQ(parsed->seconds(), c.seconds);
        }
    }
}

TEST(UtcInstant, WritesIsoAndNmeaForms) {
    struct Case {
        int64_t seconds;
        const char* iso;
        const char* time;
        const char* date;
    };
    const Case cases[] = {
        {1780300800, "2026-06-01T08:00:00Z", "080000.00", "010626"},
        {946684799, "1999-12-31T23:59:59Z", "235959.00", "311299"},
        {951825600, "2000-02-29T12:00:00Z", "120000.00", "290200"},
        {3155759999, "2069-12-31T23:59:59Z", "235959.00", "311269"},
    };
    for (const Case& c : cases) {
        const UtcInstant instant(c.seconds);
        EXPECT_EQ(instant.iso(), c.iso);
        // Starts empty for each case, so the comparison sees only what this call appended.
        std::string time;
        instant.appendNmeaTime(time);
        EXPECT_EQ(time, c.time);
        std::string date;
        instant.appendNmeaDate(date);
        EXPECT_EQ(date, c.date);
        EXPECT_EQ(UtcInstant::parseIso(c.iso)->seconds(), c.seconds);
    }
}

} // namespace
