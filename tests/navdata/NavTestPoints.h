/*
 * Lets tests name places in degrees, latitude first, although the positions of points are set in
 * radians.
 */
#pragma once

#include "navdata/RoutePoint.h"

#include <numbers>

namespace korv::test {

inline double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

inline RoutePoint pointAt(double latDegrees, double lonDegrees) {
    RoutePoint p;
    p.data.position.set(radians(latDegrees), radians(lonDegrees));
    return p;
}

} // namespace korv::test
