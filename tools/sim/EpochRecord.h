#pragma once

#include "tools/sim/CoordinateEncoder.h"
#include "tools/sim/SatelliteSystem.h"
#include "tools/sim/SkyReport.h"
#include "tools/sim/UtcInstant.h"

#include <cstddef>
#include <vector>

namespace korv::sim {

// One satellite system's part of the sky.
struct SystemSky {
    const SatelliteSystem* system = nullptr;
    SkyReport sky;
};

// Everything about one fix epoch: what the receiver writes and what really happened. The
// written numbers are already rounded to the decimals of their sentence fields, so the log
// and the trajectory file show the same values.
struct EpochRecord {
    static constexpr double kNoFixDop = 99.9;
    static constexpr double kGeoidSeparation = 14.6; // metres, written in GGA

    UtcInstant utc;
    bool fix = false;
    int fixMode = 1; // 1 no fix, 3 three-dimensional

    EncodedCoordinate latitude; // with a fix only
    EncodedCoordinate longitude;
    double speedKnots = 0.0;
    double course = 0.0;
    double altitude = 0.0;
    double pdop = kNoFixDop;
    double hdop = kNoFixDop;
    double vdop = kNoFixDop;
    std::vector<SystemSky> skies; // one per satellite system, in the order of --talkers

    size_t satellitesInView() const {
        size_t count = 0;
        for (const SystemSky& s : skies)
            count += s.sky.channels.size();
        return count;
    }
    size_t satellitesUsed() const {
        size_t count = 0;
        for (const SystemSky& s : skies)
            count += s.sky.usedPrns.size();
        return count;
    }

    double trueLatitude = 0.0;
    double trueLongitude = 0.0;
    double trueAltitude = 0.0;
    double trueSpeedKnots = 0.0;
    double trueCourse = 0.0;
};

} // namespace korv::sim
