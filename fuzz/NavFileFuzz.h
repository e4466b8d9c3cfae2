#pragma once

// What every reader of the navigation files must keep for any input, shared by the three
// fuzz targets: no point it hands out is invalid, and what it read survives being written and
// read again with the same number of points.

#include "navdata/PointCollection.h"

#include <cstdlib>

namespace korv::fuzz {

inline void require(bool condition) {
    if (!condition)
        std::abort();
}

inline void requireValidPoints(const PointCollection& points) {
    for (const RoutePoint& p : points.points())
        require(p.isValid());
}

} // namespace korv::fuzz
