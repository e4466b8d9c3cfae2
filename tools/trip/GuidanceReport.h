#pragma once

#include "map/FixDispatcher.h"

#include <cstdint>
#include <string>

namespace korv {
class RouteGuidance;
class GeoPoint;
}

namespace korv::trip {

// The JSON lines of --guidance and --sounds, one object per line.
class GuidanceReport {
  public:
    // The active guide after a dispatched fix: the current target's index and position, the
    // guide's flags by name, the compass direction from the fix to the target and both
    // distances (straight, and left along the track back, 0 outside track back).
    static std::string guidanceLine(int64_t tick, const RouteGuidance& guidance, const GeoPoint& fix);
    static std::string soundLine(int64_t tick, const FixDispatcher::Sound& sound);
};

} // namespace korv::trip
