#pragma once

#include "dashboard/FieldState.h"
#include "dashboard/UnitChoice.h"
#include "dashboard/UnitGroups.h"
#include "navdata/RoutePoint.h"

#include <cstdint>

namespace korv {

// What a field receives when it is bound to a meaning without a state to copy. The values
// below are those of a first start; the counter settings page changes the rest threshold and
// the two targets, and the settings file keeps them.
struct MeaningDefaults {
    // Units of a first start: km/h for speeds, metres for altitudes, m/s for the variometer,
    // km for the odometer and the guidance distances.
    UnitChoice speed = UnitGroups::choice(UnitGroups::Speed, UnitGroups::First);
    UnitChoice averageSpeed = UnitGroups::choice(UnitGroups::Speed, UnitGroups::First);
    UnitChoice averageSpeedWithStops = UnitGroups::choice(UnitGroups::Speed, UnitGroups::First);
    UnitChoice maxSpeed = UnitGroups::choice(UnitGroups::Speed, UnitGroups::First);
    UnitChoice altitude = UnitGroups::choice(UnitGroups::Length, UnitGroups::Second);
    UnitChoice maxAltitude = UnitGroups::choice(UnitGroups::Length, UnitGroups::Second);
    UnitChoice variometer = UnitGroups::choice(UnitGroups::VerticalSpeed, UnitGroups::Second);
    UnitChoice odometer = UnitGroups::choice(UnitGroups::Odometer, UnitGroups::First);
    UnitChoice guidanceDistance = UnitGroups::choice(UnitGroups::Length, UnitGroups::First);
    // Timers show seconds; only their labels are taken.
    UnitChoice accelerationTime{1.0, "s", "с"};
    UnitChoice travelTime{1.0, "s", "с"};
    UnitChoice minimumTime{1.0, "s", "с"};

    // Counters.
    int32_t restThreshold = 1800;  // seconds
    double accelTarget = 54.0;     // knots (100 km/h)
    double travelTarget = 0.21708; // nautical miles (a quarter mile)
    int32_t odometerRunning = 1;
    int32_t accelArmed = 0;
    int32_t travelArmed = 0;
    // Copied into the time meanings' states and never read back.
    int32_t spareValue = 3;
    int32_t localTimeSpare = 0;

    // Options.
    int32_t gpsDateOrder = 0;   // 0 dd-MM-yyyy, 1 MM-dd-yyyy
    int32_t localDateOrder = 0;
    int32_t courseLanguage = 0; // 0 English, 1 Russian

    // The target of new Waypoint and Track fields: "Tarnwhelm" at 2002-01-01 00:00:00 UTC,
    // 145 m. Its position is the receiver library's home position, which start-up puts here
    // (setHomePosition); until then it has none.
    RoutePoint targetWaypoint = defaultTargetWaypoint();

    static RoutePoint defaultTargetWaypoint();
    void setHomePosition(const GeoPoint& home);

    // Sets what the meaning takes from the defaults into the state; valueText and the unit
    // labels are emptied first, everything the meaning does not name is kept.
    void applyTo(FieldState& state, int32_t meaningId) const;
};

} // namespace korv
