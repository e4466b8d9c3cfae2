#pragma once

// The bytes of a settings file holding the given settings, and defaults for what a settings
// file keeps besides them (the position record, the receiver, the route map, the meaning
// defaults), for tests and benchmarks that hand a settings file to the program or a tool.

#include "app/core/ReceiverLink.h"
#include "app/files/SystemSettingsArchive.h"
#include "dashboard/MeaningDefaults.h"
#include "navdata/RouteMap.h"

#include <string>

namespace korvtest {

inline std::string settingsFileBytes(const korv::SystemSettings& settings, korv::RouteMap* routeMap = nullptr) {
    korv::SystemSettings copy = settings;
    GPSInfo gps;
    korv::ReceiverLink link;
    korv::RouteMap empty;
    korv::MeaningDefaults defaults;
    korv::RouteMap& map = routeMap ? *routeMap : empty;
    const std::vector<uint8_t> bytes =
        korv::SystemSettingsArchive::write(korv::SettingsTargets{copy, gps, link, map, defaults});
    return std::string(bytes.begin(), bytes.end());
}

// Every column of a CSV trip log on, with the period given.
inline korv::CsvLogDefinition everyCsvColumn(int32_t period) {
    korv::CsvLogDefinition d;
    d.altitude = d.coords = d.course = d.dop = d.date = d.speed = d.status = d.satsInUse = d.satsInView =
        d.time = 1;
    d.period = period;
    return d;
}

} // namespace korvtest
