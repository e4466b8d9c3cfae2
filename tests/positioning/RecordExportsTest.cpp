/*
 * Checks that the exported functions work on one shared GPSInfo record, the same one the library's
 * parser holds, so what a test writes there stays after it.
 */
#include "positioning/NmeaParser.h"
#include "positioning/sentrel2.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

TEST(RecordExportsTest, GetGPSInfoHandsOutTheOneRecord) {
    GPSInfo* first = nullptr;
    GPSInfo* second = nullptr;
    ASSERT_EQ(NMEA_GetGPSInfo(&first), 0);
    ASSERT_EQ(NMEA_GetGPSInfo(&second), 0);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, &sentrel::libraryRecord());
    EXPECT_EQ(&sentrel::libraryParser().record(), first);
    EXPECT_EQ(NMEA_GetGPSInfo(nullptr), SENTREL2_E_FAIL);
}

TEST(RecordExportsTest, ToTarnwhelmMovesOnlyThePositionHome) {
    GPSInfo* record = nullptr;
    ASSERT_EQ(NMEA_GetGPSInfo(&record), 0);
    // Spoiling the position first means that a valid one afterwards must come from the call.
    record->position.invalidate();
    record->speedKnots = 12.5;
    record->fixInterval = 7;
    ASSERT_EQ(NMEA_ToTarnwhelm(), 0);
    EXPECT_TRUE(record->position.isValid());
    // The record holds radians. 45.24 minutes are 0.754 degrees, so the latitude expected is
    // 55.754.
    EXPECT_NEAR(record->position.latitude.value * 180 / std::numbers::pi, 55 + 45.24 / 60, 1e-9);
    EXPECT_NEAR(record->position.longitude.value * 180 / std::numbers::pi, 37 + 37.02 / 60, 1e-9);
    EXPECT_EQ(record->speedKnots, 12.5);
    EXPECT_EQ(record->fixInterval, 7);
}

} // namespace
