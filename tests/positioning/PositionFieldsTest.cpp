/*
 * Checks how the latitude and longitude fields of a sentence become signed radians in a point.
 * Most cases go through a helper that wraps the field text in a sentence, frames it and passes a
 * cursor to the reader, so field splitting is exercised along with the conversion. Others call the
 * degree and minute conversion or the home position directly. Expected values come from the shared
 * radians helper, which uses the same rounded minutes factor as the conversion under test.
 */
#include "positioning/PositionFields.h"

#include "positioning/FieldCursor.h"
#include "positioning/SentenceFrame.h"
#include "positioning/NmeaTestSupport.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

namespace sentrel {
namespace {

using nmeatest::radians;

constexpr double kPi = std::numbers::pi;

// Reads the position fields of "lat,N,lon,E" the way a handler hands them over.
bool readPosition(const std::string& fields, korv::GeoPoint& point) {
    // The sentence name takes field 0, so the latitude is field 1, where the cursor is moved
    // before the read. The frame is built on pointers into this string, which is declared first
    // and therefore outlives both frame and cursor.
    const std::string text = "GPGLL," + fields + "\r\n";
    const SentenceFrame frame(text.data(), text.data() + text.size());
    FieldCursor cursor(frame);
    EXPECT_TRUE(cursor.move(1));
    return PositionFields::read(cursor, point);
}

// Expected angles are in radians, negative for S and W.
struct Good {
    std::string fields;
    double latitude;
    double longitude;
};

// The limits are part of the list: 90 degrees at either pole, 180 degrees east, and minutes of
// exactly 60, so 4860.0 reads as 48 degrees plus 60 minutes, about 49 degrees.
TEST(PositionFieldsTest, ReadsEveryDecimalOfTheMinutes) {
    const std::vector<Good> cases = {
        {"4807.038,N,01131.000,E", radians(48, 7.038), radians(11, 31.0)},
        {"4807.0381,N,01131.0001,E", radians(48, 7.0381), radians(11, 31.0001)},
        {"4807.03812,S,01131.00019,W", -radians(48, 7.03812), -radians(11, 31.00019)},
        {"4807.0381234,N,01131.0001234,W", radians(48, 7.0381234), -radians(11, 31.0001234)},
        {"4807,N,01131,E", radians(48, 7.0), radians(11, 31.0)},
        {"0000.0000,N,00000.0000,E", 0.0, 0.0},
        {"9000.0000,N,18000.0000,E", kPi / 2, kPi},
        {"9000.0000,S,17959.9999,W", -kPi / 2, -radians(179, 59.9999)},
        {"4860.0,N,01100.0,E", radians(48, 60.0), radians(11, 0.0)},
    };
    for (const Good& c : cases) {
        korv::GeoPoint point;
        ASSERT_TRUE(readPosition(c.fields, point)) << c.fields;
        EXPECT_TRUE(point.isValid());
        // Allows a few units in the last place, since the minutes are parsed from decimal text.
        EXPECT_DOUBLE_EQ(point.latitude.value, c.latitude) << c.fields;
        EXPECT_DOUBLE_EQ(point.longitude.value, c.longitude) << c.fields;
    }
    // Five decimals are not cut to three: the dropped digits were worth up to 0.001'.
    korv::GeoPoint five;
    korv::GeoPoint three;
    readPosition("4807.03899,N,01131.000,E", five);
    readPosition("4807.038,N,01131.000,E", three);
    EXPECT_NE(five.latitude.value, three.latitude.value);
}

TEST(PositionFieldsTest, RefusesWhatCannotBeAPositionAndKeepsThePoint) {
    const std::vector<std::string> cases = {
        ",,,",                         // no fix
        "4807.038,,01131.000,E",       // hemisphere missing
        "4807.038,N,01131.000,",       // hemisphere missing
        "4807.038,n,01131.000,E",      // lower case
        "4807.038,E,01131.000,N",      // letters swapped
        "4807.038,X,01131.000,E",
        "4860.001,N,01131.000,E",      // minutes above 60
        "4807.038,N,01160.5,E",
        "9000.0001,N,01131.000,E",     // beyond the pole
        "9100.0000,S,01131.000,E",
        "4807.038,N,18000.0000,W",     // exactly 180 degrees west
        "4807.038,N,18000.0001,E",
        "-107.038,N,01131.000,E",      // negative degrees
        "4807.038,N,011-1.000,E",      // negative minutes
        "4807.038,N",                  // the line ends
        "4807.038,N,01131.000",
    };
    for (const std::string& fields : cases) {
        korv::GeoPoint point;
        // Recognisable coordinates with the valid flag cleared afterwards, so a refused read that
        // stored even one coordinate, or marked the point valid, would show.
        point.set(0.5, 0.25);
        point.setFlag(korv::GeoPoint::kValidBit, false);
        EXPECT_FALSE(readPosition(fields, point)) << fields;
        EXPECT_EQ(point.latitude.value, 0.5) << fields;
        EXPECT_EQ(point.longitude.value, 0.25) << fields;
        EXPECT_FALSE(point.isValid()) << fields;
    }
}

TEST(PositionFieldsTest, UsesTheLibraryMinutesFactor) {
    double value = 0.0;
    ASSERT_TRUE(PositionFields::toRadians(10, 30.0, 'E', korv::Coordinate::Longitude, value));
    // The rounded factor turns 30 minutes into slightly more than half a degree, 10.500000000001
    // in all, so the result must match this formula exactly and differ from the one using 10.5.
    EXPECT_EQ(value, (30.0 * 0.0166666666667 + 10) * kPi / 180.0);
    EXPECT_NE(value, 10.5 * kPi / 180.0);
    // The letter must suit the axis: N is refused for a longitude and W for a latitude.
    EXPECT_FALSE(PositionFields::toRadians(10, 30.0, 'N', korv::Coordinate::Longitude, value));
    EXPECT_FALSE(PositionFields::toRadians(10, 30.0, 'W', korv::Coordinate::Latitude, value));
}

TEST(PositionFieldsTest, HomeIsTheFixedValidPoint) {
    korv::GeoPoint point;
    ASSERT_TRUE(PositionFields::setHome(point));
    EXPECT_TRUE(point.isValid());
    // Exact comparison works because the helper applies the same factor; 55.754 degrees converted
    // directly would differ in the last digits.
    EXPECT_EQ(point.latitude.value, radians(55, 45.24));
    EXPECT_EQ(point.longitude.value, radians(37, 37.02));
}

} // namespace
} // namespace sentrel
