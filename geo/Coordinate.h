#pragma once

#include <cstdint>

namespace korv {

// One axis of a point: an angle in radians, east and north positive. The kind is fixed by
// the coordinate's place in the point and never changes.
struct Coordinate {
    enum Kind : uint8_t { Latitude = 0, Longitude = 1 };

    double value = 0.0;
    uint8_t kind = Latitude;

    // Used to grow bounding boxes; neither wraps at the 180th meridian.
    bool operator>(const Coordinate& other) const { return value > other.value; }
    double operator-(const Coordinate& other) const { return value - other.value; }
};

} // namespace korv
