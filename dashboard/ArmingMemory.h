#pragma once

#include "positioning/sentrel2.h"

namespace korv {

// What the arming check of the acceleration and travel timers remembers from the last
// position step: one for the whole program run. The previous speed starts at 1.0 knot, not 0,
// so that no run starts before a standstill has really been seen.
struct ArmingMemory {
    double previousLatitude = 0.0;
    double previousLongitude = 0.0;
    double previousSpeed = 1.0; // knots

    // A run starts at the first change of position after a fix with a speed of exactly 0.
    bool runStarts(const GPSInfo& record) const {
        const bool moved = record.position.latitude.value != previousLatitude ||
                           record.position.longitude.value != previousLongitude;
        return moved && previousSpeed == 0.0;
    }

    void remember(const GPSInfo& record) {
        previousSpeed = record.speedKnots;
        previousLatitude = record.position.latitude.value;
        previousLongitude = record.position.longitude.value;
    }
};

} // namespace korv
