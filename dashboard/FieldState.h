#pragma once

#include "dashboard/CounterArea.h"
#include "navdata/RoutePoint.h"

#include <string>

namespace korv {

// What a field keeps for its meaning: counters and options, the unit it shows, its target
// waypoint, and the texts the view draws.
struct FieldState {
    CounterArea counterArea;
    double unitFactor = 1.0; // stored unit to displayed unit
    std::string unitLabelEnglish;
    std::string unitLabelRussian;
    RoutePoint targetWaypoint; // of the Waypoint and Track meanings
    std::string valueText;
    std::string captionEnglish; // drawn instead of the meaning's name by some meanings
    std::string captionRussian;
};

} // namespace korv
