#pragma once

// Helpers shared by the positioning tests: sentences with their checksums and a field-by-field
// comparison of position records.

#include "positioning/NmeaLogWriter.h"
#include "positioning/NmeaParser.h"
#include "positioning/sentrel2.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

namespace nmeatest {

using korvtest::checksumOf;

// "$" + body + "*hh" + CR LF, with the correct checksum.
inline std::string sentence(const std::string& body) {
    return korvtest::withChecksum(body);
}

// "$" + body + CR LF, without a checksum.
inline std::string bare(const std::string& body) { return "$" + body + "\r\n"; }

// Text without '$' that lets every sentence before it be parsed.
inline std::string padding() { return std::string(100, ' '); }

// The receiver library's conversion of degrees and minutes to radians.
inline double radians(int degrees, double minutes) {
    return (minutes * 0.0166666666667 + degrees) * std::numbers::pi / 180.0;
}

inline void expectSameRecord(const GPSInfo& a, const GPSInfo& b) {
    EXPECT_EQ(a.position.longitude.value, b.position.longitude.value);
    EXPECT_EQ(a.position.latitude.value, b.position.latitude.value);
    EXPECT_EQ(a.position.longitude.kind, b.position.longitude.kind);
    EXPECT_EQ(a.position.latitude.kind, b.position.latitude.kind);
    EXPECT_EQ(a.position.flags, b.position.flags);
    EXPECT_EQ(a.spare1, b.spare1);
    EXPECT_EQ(a.spare2, b.spare2);
    EXPECT_EQ(a.fixTime, b.fixTime);
    EXPECT_EQ(a.fixDateTime.value, b.fixDateTime.value);
    EXPECT_EQ(a.fixDateTime.status, b.fixDateTime.status);
    for (int i = 0; i < GPSInfo::kMaxSatellites; ++i) {
        EXPECT_EQ(a.satellites[i].prn, b.satellites[i].prn) << "satellite " << i;
        EXPECT_EQ(a.satellites[i].snr, b.satellites[i].snr) << "satellite " << i;
        EXPECT_EQ(a.satellites[i].elevation, b.satellites[i].elevation) << "satellite " << i;
        EXPECT_EQ(a.satellites[i].azimuth, b.satellites[i].azimuth) << "satellite " << i;
        EXPECT_EQ(a.usedPrns[i], b.usedPrns[i]) << "used PRN " << i;
    }
    EXPECT_EQ(a.satellitesUsed, b.satellitesUsed);
    EXPECT_EQ(a.satellitesInView, b.satellitesInView);
    EXPECT_EQ(a.fixMode, b.fixMode);
    EXPECT_EQ(a.course, b.course);
    EXPECT_EQ(a.speedKnots, b.speedKnots);
    EXPECT_EQ(a.status, b.status);
    EXPECT_EQ(a.altitude, b.altitude);
    EXPECT_EQ(a.altitudeUnit, b.altitudeUnit);
    EXPECT_EQ(a.altitudePgrmz, b.altitudePgrmz);
    EXPECT_EQ(a.vdop, b.vdop);
    EXPECT_EQ(a.hdop, b.hdop);
    EXPECT_EQ(a.pdop, b.pdop);
    EXPECT_EQ(a.fixInterval, b.fixInterval);
    EXPECT_EQ(a.spare3, b.spare3);
    EXPECT_EQ(a.spare4, b.spare4);
    EXPECT_EQ(a.minAccelTime, b.minAccelTime);
    EXPECT_EQ(a.minTravelTime, b.minTravelTime);
    EXPECT_EQ(a.verticalSpeed, b.verticalSpeed);
}

// A parser on a record of its own.
class ParserFixture : public ::testing::Test {
protected:
    // Parses the text whole, then enough padding to flush its last sentence; returns the flags.
    int32_t feed(const std::string& text) {
        const int32_t flags = parser.parse(text.data(), text.size());
        const std::string pad = padding();
        return flags | parser.parse(pad.data(), pad.size());
    }

    GPSInfo record;
    sentrel::NmeaParser parser{record};
};

} // namespace nmeatest
