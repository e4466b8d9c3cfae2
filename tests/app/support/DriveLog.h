#pragma once

// A drive made of straight legs at one speed, written as an NMEA 0183 log of one epoch a
// second (RMC, GGA, GSA) for the program to replay. Positions are metres east and north of a
// start, so that a test can say where the road goes and where the car turns.

#include "geo/GeoPoint.h"
#include "positioning/NmeaLogWriter.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace drivetest {

struct Leg {
    double course;  // degrees clockwise from north
    int seconds;
};

class DriveLog {
public:
    static constexpr double kSpeed = 10.0; // metres a second

    explicit DriveLog(std::vector<Leg> legs) : legs_(std::move(legs)) {
        start_.setFromDegreesMinutes(55, 30.0, 'N', 37, 15.0, 'E');
    }

    const korv::GeoPoint& start() const { return start_; }

    // Metres east and north of the start at a second of the drive, and the course then.
    korv::Offset offsetAt(int second) const {
        korv::Offset at;
        int left = second;
        for (const Leg& leg : legs_) {
            const int run = left < leg.seconds ? left : leg.seconds;
            at.east += std::sin(leg.course * M_PI / 180.0) * kSpeed * run;
            at.north += std::cos(leg.course * M_PI / 180.0) * kSpeed * run;
            left -= run;
            if (left == 0)
                break;
        }
        return at;
    }
    double courseAt(int second) const {
        int left = second;
        for (const Leg& leg : legs_) {
            if (left < leg.seconds)
                return leg.course;
            left -= leg.seconds;
        }
        return legs_.empty() ? 0.0 : legs_.back().course;
    }
    int seconds() const {
        int all = 0;
        for (const Leg& leg : legs_)
            all += leg.seconds;
        return all;
    }
    korv::GeoPoint at(double east, double north) const {
        korv::GeoPoint p;
        p.moveBy(start_, east, north);
        return p;
    }

    std::string nmea() const {
        std::string text;
        for (int second = 0; second <= seconds(); ++second)
            text += epoch(second);
        return text;
    }

private:
    std::string epoch(int second) const {
        const korv::Offset o = offsetAt(second);
        const korv::GeoPoint p = at(o.east, o.north);
        const korv::DegreesMinutes lat = korv::GeoPoint::toDegreesMinutes(p.latitude);
        const korv::DegreesMinutes lon = korv::GeoPoint::toDegreesMinutes(p.longitude);
        const int clock = 12 * 3600 + second;
        char time[32];
        std::snprintf(time, sizeof time, "%02d%02d%02d.00", clock / 3600, (clock / 60) % 60, clock % 60);
        char position[80];
        std::snprintf(position, sizeof position, "%02d%07.4f,%c,%03d%07.4f,%c", lat.degrees, lat.minutes,
                      lat.letter, lon.degrees, lon.minutes, lon.letter);
        char body[160];
        std::string text;
        std::snprintf(body, sizeof body, "GPRMC,%s,A,%s,%.1f,%.1f,170524,,,A", time, position,
                      kSpeed * 3600.0 / 1852.0, courseAt(second));
        text += korvtest::withChecksum(body);
        std::snprintf(body, sizeof body, "GPGGA,%s,%s,1,08,0.9,150.0,M,14.0,M,,", time, position);
        text += korvtest::withChecksum(body);
        text += korvtest::withChecksum("GPGSA,A,3,02,05,07,09,13,17,20,30,,,,,1.6,0.9,1.3");
        return text;
    }

    std::vector<Leg> legs_;
    korv::GeoPoint start_;
};

} // namespace drivetest
