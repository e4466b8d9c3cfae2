#pragma once

#include "geo/CachedGeoPoint.h"

struct GPSInfo;

namespace korv {

// What a guide reads of one fix: where, and which way how fast.
struct GuideFix {
    CachedGeoPoint position;
    double courseDegrees = 0.0; // clockwise from north
    double speedKnots = 0.0;

    static GuideFix from(const GPSInfo& record);
};

} // namespace korv
