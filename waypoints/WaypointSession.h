#pragma once

#include "waypoints/CaptureCounter.h"

#include <cstdint>

namespace korv {

// The process-wide state of waypoint capture: the capture counter and the waypoints-changed
// flag, set by every change made through the waypoint pages or the editor and cleared only by
// a successful save, so that the program asks about the changes at exit.
struct WaypointSession {
    CaptureCounter counter;
    int32_t changed = 0;
};

} // namespace korv
