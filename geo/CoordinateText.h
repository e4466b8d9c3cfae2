#pragma once

#include "geo/GeoPoint.h"

#include <string>

namespace korv {

// The texts a coordinate is shown with. Each pattern takes, per coordinate, the hemisphere
// letter, the whole degrees, the degree sign and the minutes; an invalid point shows '-', 0,
// the degree sign and 0.0. Texts are UTF-8, so the degree sign (U+00B0) goes in as a string.
class CoordinateText {
public:
    // "N 55° 45.2400'" - waypoint lists and the map's context menu.
    static std::string list(const GeoPoint& point, Coordinate::Kind axis);
    // "N 55° 45.240';" - the CSV trip logs.
    static std::string csv(const GeoPoint& point, Coordinate::Kind axis);
    // " N 55°45.2400'\n E 37°37.0200' " - latitude first; dashboard and calibration window.
    static std::string point(const GeoPoint& point);

    static constexpr const char* kDegreeSign = "\u00B0";

private:
    static DegreesMinutes parts(const GeoPoint& point, Coordinate::Kind axis);
};

} // namespace korv
