/*
 * These tests pin the exact text that UtcText, JsonFormatter and ReadableFormatter produce from a
 * GPSInfo record. Most start from knownRecord(), change the few fields under test and compare the
 * output either as a literal string or after parsing it back with the small JSON reader. Positions
 * are stored in radians and shown in degrees, and times are day counts that become calendar text
 * only when they hold a real date.
 */
#include "tools/nmea/JsonFormatter.h"
#include "tools/nmea/ReadableFormatter.h"
#include "tools/nmea/UtcText.h"

#include "MiniJson.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace korv::nmea {
namespace {

using test::Json;

// Degrees to radians, the unit the record's position and the latitude and longitude writers take.
constexpr double kRad = std::numbers::pi / 180.0;

// The values are shared by literal expected strings further down, so a change here must be
// repeated there. fixTime and fixDateTime name the same second, once as Unix seconds and once as
// days.
GPSInfo knownRecord() {
    GPSInfo r;
    r.position.setValidated(38.908478333 * kRad, -77.440871667 * kRad, true);
    r.fixTime = 1319460666;
    r.fixDateTime.value = 40840.53548611111; // 2011-10-24 12:51:06
    r.speedKnots = 12.5;
    r.course = 271.3;
    r.status = 'A';
    r.altitude = 268.8;
    r.altitudeUnit = 'M';
    r.altitudePgrmz = 882.0;
    r.fixMode = 3;
    r.hdop = 2.0;
    r.vdop = 3.0;
    r.pdop = 3.6;
    r.satellitesUsed = 10;
    r.satellitesInView = 2;
    r.satellites[0] = {3, 46, 41, 50};
    r.satellites[1] = {7, 49, 60, 317};
    // The odd values make it obvious in the output if a row past satellitesInView is ever listed.
    r.satellites[2] = {99, 99, 99, 99}; // stale, beyond the count
    r.usedPrns[0] = 3;
    r.usedPrns[1] = 7;
    r.verticalSpeed = -0.25;
    r.fixInterval = 1;
    return r;
}

struct UtcCase {
    double value;
    int32_t status;
    const char* expected; // nullptr: no time to show
};

// The fraction is the time of day: 0.53548611111 * 86400 is 46266 seconds, or 12:51:06. Day 25569
// is the Unix epoch, and 50424.1348 is the last second a signed 32-bit Unix time can hold. The
// value 25569.9999999999 lies about 9 microseconds before midnight, less than half a millisecond,
// so it rounds up and the date must move with it.
TEST(NmeaUtcText, WritesIsoTimeOnlyForRealDates) {
    const UtcCase cases[] = {
        {40840.53548611111, OleDateTime::Valid, "2011-10-24T12:51:06.000Z"},
        {25569.0, OleDateTime::Valid, "1970-01-01T00:00:00.000Z"},
        {36525.0, OleDateTime::Valid, "1999-12-31T00:00:00.000Z"},
        {36585.99999421296, OleDateTime::Valid, "2000-02-29T23:59:59.500Z"},
        {50424.13480324074, OleDateTime::Valid, "2038-01-19T03:14:07.000Z"},
        // A hair below midnight rounds into the next day, not to "24:00:00".
        {25569.9999999999, OleDateTime::Valid, "1970-01-02T00:00:00.000Z"},
        {40840.53548611111, OleDateTime::Invalid, nullptr},
        // Time of day received but no date yet: still 1899-12-30.
        {0.53548611111, OleDateTime::Valid, nullptr},
        {0.0, OleDateTime::Valid, nullptr},
        {std::numeric_limits<double>::quiet_NaN(), OleDateTime::Valid, nullptr},
        {std::numeric_limits<double>::infinity(), OleDateTime::Valid, nullptr},
        {1.0e300, OleDateTime::Valid, nullptr},
    };
    for (const UtcCase& c : cases) {
        const std::optional<std::string> text = UtcText::iso8601({c.value, c.status});
        if (c.expected) {
            // Stops the test before an empty optional is dereferenced on the next line.
            ASSERT_TRUE(text.has_value()) << c.value;
            EXPECT_EQ(*text, c.expected) << c.value;
        } else {
            EXPECT_FALSE(text.has_value()) << c.value << " gave " << text.value_or("");
        }
    }
}

// The whole part picks the day and the fraction's size is added forwards: -1 is 29 December and
// 0.25 is six hours. Rounding down to -2 and adding 0.75 would give 28 December 18:00 instead.
TEST(NmeaUtcText, DaysBeforeTheOriginCountTimeForwards) {
    // -1.25 is 1899-12-29 06:00 in the automation-date convention.
    const std::optional<CalendarTime> t = UtcText::split(-1.25);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->year, 1899);
    EXPECT_EQ(t->month, 12);
    EXPECT_EQ(t->day, 29);
    EXPECT_EQ(t->hour, 6);
}

// The flags 0x12 appear in decimal as 18, and whole numbers lose their fraction, so 882.0 is
// written as 882. usedPrns is written with all twelve slots, zeros included, whereas satellites
// stops at the count of two.
TEST(NmeaJsonFormatter, WritesTheKnownRecordExactly) {
    EXPECT_EQ(JsonFormatter::format(1234, 0x12, knownRecord()),
              "{\"bytes\":1234,\"flags\":18,\"fixTime\":1319460666,"
              "\"utc\":\"2011-10-24T12:51:06.000Z\",\"valid\":true,"
              "\"lat\":38.908478333,\"lon\":-77.440871667,\"speedKnots\":12.5,\"course\":271.3,"
              "\"status\":\"A\",\"altitude\":268.8,\"altitudeUnit\":\"M\","
              "\"altitudePgrmz\":882,\"fixMode\":3,\"hdop\":2,\"vdop\":3,\"pdop\":3.6,"
              "\"usedPrns\":[3,7,0,0,0,0,0,0,0,0,0,0],\"satellitesUsed\":10,"
              "\"satellitesInView\":2,\"verticalSpeed\":-0.25,\"fixInterval\":1,"
              "\"satellites\":[{\"prn\":3,\"snr\":46,\"elevation\":41,\"azimuth\":50},"
              "{\"prn\":7,\"snr\":49,\"elevation\":60,\"azimuth\":317}]}");
}

TEST(NmeaJsonFormatter, KeepsTheDecimalPointUnderADecimalCommaLocale) {
    // Copied into a string because later setlocale calls may overwrite the buffer behind the
    // returned pointer.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // The second locale is tried only if the first is missing. A failed setlocale changes nothing,
    // so skipping here leaves no locale to restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "ru_RU.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    const std::string line = JsonFormatter::format(1, 2, knownRecord());
    // The locale is process-wide, so it is put back before the checks and cannot affect later
    // tests.
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_NE(line.find("\"lat\":38.908478333,"), std::string::npos) << line;
    EXPECT_NE(line.find("\"pdop\":3.6,"), std::string::npos) << line;
}

TEST(NmeaJsonFormatter, LetterFieldsStayValidJsonForEveryByte) {
    EXPECT_EQ(JsonFormatter::letter('\0'), "null");
    EXPECT_EQ(JsonFormatter::letter(' '), "\"\"");
    EXPECT_EQ(JsonFormatter::letter('V'), "\"V\"");
    EXPECT_EQ(JsonFormatter::letter('"'), "\"\\\"\"");
    EXPECT_EQ(JsonFormatter::letter('\\'), "\"\\\\\"");
    EXPECT_EQ(JsonFormatter::letter('\n'), "\"\\u000a\"");
    EXPECT_EQ(JsonFormatter::letter('\xc3'), "\"\\u00c3\"");
    // An int counter, since a char could not reach 256 to end the loop.
    for (int b = 0; b < 256; ++b) {
        GPSInfo r = knownRecord();
        r.status = static_cast<char>(b);
        r.altitudeUnit = static_cast<char>(b);
        const std::string line = JsonFormatter::format(0, 0, r);
        for (char c : line)
            ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "byte " << b << ": " << line;
        Json parsed;
        ASSERT_NO_THROW(parsed = Json::parse(line)) << "byte " << b << ": " << line;
        // These two bytes are left out because they come back as null and as an empty string, not
        // as themselves.
        if (b != 0 && b != ' ') {
            EXPECT_EQ(parsed["status"].str(), std::string(1, static_cast<char>(b))) << b;
        }
    }
}

// JSON has no literal for infinity or NaN. The pdop check shows that neighbouring numbers are
// unaffected.
TEST(NmeaJsonFormatter, NumbersThatAreNotFiniteBecomeNull) {
    GPSInfo r = knownRecord();
    r.altitude = std::numeric_limits<double>::infinity();
    r.hdop = std::numeric_limits<double>::quiet_NaN();
    r.speedKnots = -std::numeric_limits<double>::infinity();
    const Json parsed = Json::parse(JsonFormatter::format(0, 0, r));
    EXPECT_TRUE(parsed["altitude"].isNull());
    EXPECT_TRUE(parsed["hdop"].isNull());
    EXPECT_TRUE(parsed["speedKnots"].isNull());
    EXPECT_DOUBLE_EQ(parsed["pdop"].num(), 3.6);
}

TEST(NmeaJsonFormatter, SatelliteListFollowsTheCountWithinTheTable) {
    // Only the list is limited to the table's twelve rows; the count is written as received. With
    // 13 in view, twelve satellites are listed beside satellitesInView 13, and a negative count
    // lists none.
    const struct {
        int32_t inView;
        size_t listed;
    } cases[] = {{0, 0}, {2, 2}, {12, 12}, {13, 12}, {2000000000, 12}, {-1, 0}, {-2147483647, 0}};
    for (const auto& c : cases) {
        GPSInfo r = knownRecord();
        r.satellitesInView = c.inView;
        const Json parsed = Json::parse(JsonFormatter::format(0, 0, r));
        EXPECT_EQ(parsed["satellites"].items.size(), c.listed) << c.inView;
        EXPECT_EQ(parsed["satellitesInView"].num(), c.inView);
    }
}

TEST(NmeaJsonFormatter, ShowsNoTimeBeforeTheFirstDate) {
    GPSInfo r = knownRecord();
    r.fixDateTime.value = 0.53548611111;
    EXPECT_TRUE(Json::parse(JsonFormatter::format(0, 2, r))["utc"].isNull());
}

// Latitude degrees take two digits and longitude three, with the sign turned into a letter and
// zero counted as north. For 38.908478333, the fraction times 60 gives 54.50870 minutes.
TEST(NmeaReadableFormatter, WritesDegreesAndMinutes) {
    const struct {
        double degrees;
        bool latitude;
        const char* expected;
    } cases[] = {
        {38.908478333, true, "N38 54.50870"},
        {-77.440871667, false, "W077 26.45230"},
        {0.0, true, "N00 00.00000"},
        {-0.5, true, "S00 30.00000"},
        {180.0, false, "E180 00.00000"},
        {5.4039250, false, "E005 24.23550"},
        // 59.9999996 minutes rounds up to the next whole degree, never to "60.00000".
        {10.99999999333, true, "N11 00.00000"},
    };
    for (const auto& c : cases) {
        const double radians = c.degrees * kRad;
        EXPECT_EQ(c.latitude ? ReadableFormatter::latitude(radians)
                             : ReadableFormatter::longitude(radians),
                  c.expected)
            << c.degrees;
    }
}

TEST(NmeaReadableFormatter, WritesOneLineForAFix) {
    // The tag order is the formatter's own: RMC is named first here, yet GGA comes first in the
    // text. Satellites read as used/in view.
    EXPECT_EQ(ReadableFormatter::format(SentenceFlags::RMC | SentenceFlags::GGA, knownRecord()),
              "2011-10-24 12:51:06Z A N38 54.50870 W077 26.45230 12.5 kn 271.3 deg 268.8 M "
              "sats 10/2 [GGA,RMC]");
    GPSInfo r = knownRecord();
    r.position.invalidate();
    // Day zero with a time fraction: the date becomes dashes but the time of day is still shown,
    // whereas the JSON writes null for the whole value.
    r.fixDateTime.value = 0.53548611111;
    r.status = ' ';
    // A zero unit prints as a dash, as does the blank status above.
    r.altitudeUnit = 0;
    EXPECT_EQ(ReadableFormatter::format(SentenceFlags::GLL, r),
              "---------- 12:51:06Z - no position 12.5 kn 271.3 deg 268.8 - sats 10/2 [GLL]");
}

// One position flag is enough, whatever else is set with it.
TEST(NmeaReadableFormatter, OnlyPositionSentencesMakeAFix) {
    EXPECT_TRUE(ReadableFormatter::isFix(SentenceFlags::GLL));
    EXPECT_TRUE(ReadableFormatter::isFix(SentenceFlags::GGA | SentenceFlags::GSV));
    EXPECT_TRUE(ReadableFormatter::isFix(SentenceFlags::RMC));
    EXPECT_FALSE(ReadableFormatter::isFix(0));
    EXPECT_FALSE(ReadableFormatter::isFix(SentenceFlags::GSA | SentenceFlags::GSV |
                                          SentenceFlags::PGRMZ));
}

} // namespace
} // namespace korv::nmea
