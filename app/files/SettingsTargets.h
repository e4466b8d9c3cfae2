#pragma once

#include "app/core/ReceiverLink.h"
#include "app/files/SystemSettings.h"
#include "dashboard/MeaningDefaults.h"
#include "navdata/RouteMap.h"
#include "positioning/sentrel2.h"

namespace korv {

// The owners of what a settings file holds. The program passes the library's position
// record, ReceiverLink::instance() and its one route map; tests pass their own.
struct SettingsTargets {
    SystemSettings& settings;
    GPSInfo& gps;
    ReceiverLink& link;
    RouteMap& routeMap;
    MeaningDefaults& meaningDefaults;
};

} // namespace korv
