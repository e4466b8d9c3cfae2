#pragma once

#include "geo/CachedGeoPoint.h"

#include <cstdint>
#include <string>

namespace korv {

// The attributes of a waypoint or track point. Texts are UTF-8.
class RoutePointData {
public:
    RoutePointData() = default;
    RoutePointData(const RoutePointData&) = default;
    // Moving keeps the texts' buffers, so lists of points grow without copying every text.
    RoutePointData(RoutePointData&&) noexcept = default;
    RoutePointData& operator=(const RoutePointData&) = default;
    RoutePointData& operator=(RoutePointData&&) noexcept = default;
    virtual ~RoutePointData() = default;

    std::string name;       // the user's comment or name ("Comment")
    std::string symbol;     // symbol name, in the language active when chosen ("Fixed Comment")
    std::string sourceFile; // file the point was read from or written to
    std::string voiceFile;  // WAV voice note, empty when none
    CachedGeoPoint position;
    double altitude = 0.0;  // metres
    int32_t time = 0;       // seconds since 1970-01-01 00:00 UTC
    int32_t insideTime = 0; // when the record was made or last edited on the device
};

} // namespace korv
