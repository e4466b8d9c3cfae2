#pragma once

// Points placed by metres east and north of a reference, for the map's tests.

#include "navdata/RoutePoint.h"

#include <cmath>

namespace maptest {

constexpr double kDegree = M_PI / 180.0;

inline korv::RoutePoint pointAt(const korv::GeoPoint& from, double east, double north) {
    korv::RoutePoint p;
    p.data.position.moveBy(from, east, north);
    return p;
}

} // namespace maptest
