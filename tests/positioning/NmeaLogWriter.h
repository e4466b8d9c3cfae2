#pragma once

// Writes small, valid NMEA 0183 logs for the input tests: one epoch per second, each an
// RMC followed by GGA and GSA, with correct checksums and CR LF line ends.

#include <cstdio>
#include <string>
#include <vector>

namespace korvtest {

// The exclusive-or of the bytes between '$' and '*'.
inline unsigned checksumOf(const std::string& body) {
    unsigned sum = 0;
    for (const char c : body)
        sum ^= static_cast<unsigned char>(c);
    return sum;
}

// "$" + body + "*HH" + CR LF, with the correct checksum.
inline std::string withChecksum(const std::string& body) {
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", checksumOf(body));
    return "$" + body + tail;
}

// Epoch i: 12:00:00 + i seconds on 2024-05-17, moving north-east from 55 N 37 E, with the
// speed and course fields of its RMC as given.
inline std::string nmeaEpochWith(int i, const std::string& speed, const std::string& course) {
    const int seconds = 12 * 3600 + i;
    char time[16];
    std::snprintf(time, sizeof time, "%02d%02d%02d.00", (seconds / 3600) % 24, (seconds / 60) % 60,
                  seconds % 60);
    const int day = 17 + seconds / 86400;
    char date[16];
    std::snprintf(date, sizeof date, "%02d0524", day);
    const double latMinutes = 30.0 + 0.001 * (i % 20000);
    const double lonMinutes = 15.0 + 0.002 * (i % 20000);
    char body[160];
    std::string text;
    std::snprintf(body, sizeof body, "GPRMC,%s,A,55%07.4f,N,037%07.4f,E,%s,%s,%s,,,A", time,
                  latMinutes, lonMinutes, speed.c_str(), course.c_str(), date);
    text += withChecksum(body);
    std::snprintf(body, sizeof body, "GPGGA,%s,55%07.4f,N,037%07.4f,E,1,08,0.9,%.1f,M,14.0,M,,",
                  time, latMinutes, lonMinutes, 150.0 + 0.1 * (i % 100));
    text += withChecksum(body);
    text += withChecksum("GPGSA,A,3,02,05,07,09,13,17,20,30,,,,,1.6,0.9,1.3");
    return text;
}

inline std::string nmeaEpoch(int i, double speedKnots = 12.5) {
    char speed[32];
    std::snprintf(speed, sizeof speed, "%.1f", speedKnots);
    return nmeaEpochWith(i, speed, "45.0");
}

inline std::vector<std::string> nmeaEpochs(int count, int first = 0) {
    std::vector<std::string> epochs;
    for (int i = 0; i < count; ++i)
        epochs.push_back(nmeaEpoch(first + i));
    return epochs;
}

inline std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts)
        text += part;
    return text;
}

} // namespace korvtest
