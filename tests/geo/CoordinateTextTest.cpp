/*
 * Pins the exact texts CoordinateText makes from a GeoPoint: the list form with four decimals of
 * minutes, the CSV form with three decimals and a closing semicolon, and the two-line form of a
 * whole point. Table cases hold the expected texts with a placeholder that withSign replaces
 * before comparing. Separate tests cover invalid points and a process locale that writes decimal
 * commas.
 */
#include "geo/CoordinateText.h"

#include "DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <numbers>
#include <ostream>
#include <string>

using korv::Coordinate;
using korv::CoordinateText;
using korv::GeoPoint;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
// The degree sign U+00B0 in UTF-8.
const std::string kSign = "\xC2\xB0";

GeoPoint pointDeg(double latDeg, double lonDeg) {
    GeoPoint p;
    p.set(latDeg * kDeg, lonDeg * kDeg);
    return p;
}

// Minutes are added as sixtieths, so degrees(55, 45.24) is 55.754; southern and western cases
// negate the whole result, not just the degrees.
double degrees(int whole, double minutes) { return whole + minutes / 60.0; }

} // namespace

TEST(CoordinateText, DegreeSignIsUtf8) { EXPECT_EQ(std::string(CoordinateText::kDegreeSign), kSign); }

struct TextCase {
    const char* name;
    double latDeg;
    double lonDeg;
    const char* listLat;
    const char* listLon;
    const char* csvLat;
    const char* csvLon;
};

// GoogleTest finds this overload through the argument's type and uses it in failure messages;
// without it the struct would be shown as raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class CoordinateTextPatternTest : public testing::TestWithParam<TextCase> {};

// Expected texts are written with '@' where the degree sign goes.
std::string withSign(const char* text) {
    std::string out;
    for (const char* c = text; *c; ++c)
        out += *c == '@' ? kSign : std::string(1, *c);
    return out;
}

TEST_P(CoordinateTextPatternTest, ListAndCsvPatterns) {
    const TextCase& c = GetParam();
    const GeoPoint p = pointDeg(c.latDeg, c.lonDeg);
    EXPECT_EQ(CoordinateText::list(p, Coordinate::Latitude), withSign(c.listLat));
    EXPECT_EQ(CoordinateText::list(p, Coordinate::Longitude), withSign(c.listLon));
    EXPECT_EQ(CoordinateText::csv(p, Coordinate::Latitude), withSign(c.csvLat));
    EXPECT_EQ(CoordinateText::csv(p, Coordinate::Longitude), withSign(c.csvLon));
}

// Minutes that round up to 60 are not carried over: 10 degrees 59.9996 minutes is expected as 10
// degrees 60.000 in CSV, not as 11 degrees.
INSTANTIATE_TEST_SUITE_P(
    Points, CoordinateTextPatternTest,
    testing::Values(
        TextCase{"moscow", degrees(55, 45.24), degrees(37, 37.02), "N 55@ 45.2400'",
                 "E 37@ 37.0200'", "N 55@ 45.240';", "E 37@ 37.020';"},
        TextCase{"single_digit_degrees_get_a_zero", degrees(5, 3.5), degrees(8, 0.125),
                 "N 05@ 03.5000'", "E 08@ 00.1250'", "N 05@ 03.500';", "E 08@ 00.125';"},
        TextCase{"south_west_three_digit_longitude", -degrees(33, 52.1), -degrees(151, 12.75),
                 "S 33@ 52.1000'", "W 151@ 12.7500'", "S 33@ 52.100';", "W 151@ 12.750';"},
        TextCase{"origin", 0.0, 0.0, "N 00@ 00.0000'", "E 00@ 00.0000'", "N 00@ 00.000';",
                 "E 00@ 00.000';"},
        // 59.9996 minutes: four decimals keep it, three decimals round it up to 60.000.
        TextCase{"minutes_round_up_to_sixty", degrees(10, 59.9996), -degrees(20, 59.99997),
                 "N 10@ 59.9996'", "W 20@ 60.0000'", "N 10@ 60.000';", "W 20@ 60.000';"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CoordinateText, WholePointIsLatitudeFirstOnTwoLines) {
    const GeoPoint p = pointDeg(degrees(55, 45.24), -degrees(3, 7.5));
    // Unlike the list form, this one has no space after the degree sign, and it begins and ends
    // with a space.
    EXPECT_EQ(CoordinateText::point(p), withSign(" N 55@45.2400'\n W 03@07.5000' "));
}

TEST(CoordinateText, InvalidPointShowsDashesAndZeros) {
    GeoPoint p = pointDeg(55.0, 37.0); // values are ignored once invalid
    // Neither 55 nor 37 may show through: the dash takes the place of the hemisphere letter and
    // the numbers are printed as zeros.
    p.invalidate();
    EXPECT_EQ(CoordinateText::list(p, Coordinate::Latitude), withSign("- 00@ 00.0000'"));
    EXPECT_EQ(CoordinateText::list(p, Coordinate::Longitude), withSign("- 00@ 00.0000'"));
    EXPECT_EQ(CoordinateText::csv(p, Coordinate::Latitude), withSign("- 00@ 00.000';"));
    EXPECT_EQ(CoordinateText::point(p), withSign(" - 00@00.0000'\n - 00@00.0000' "));
}

TEST(CoordinateText, KeepsTheDecimalPointUnderADecimalCommaLocale) {
    DecimalCommaLocale locale;
    KORV_REQUIRE_DECIMAL_COMMA(locale);
    const GeoPoint p = pointDeg(degrees(55, 45.24), degrees(37, 37.02));
    EXPECT_EQ(CoordinateText::list(p, Coordinate::Latitude), withSign("N 55@ 45.2400'"));
    EXPECT_EQ(CoordinateText::csv(p, Coordinate::Longitude), withSign("E 37@ 37.020';"));
}
