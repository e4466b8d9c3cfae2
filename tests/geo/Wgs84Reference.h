#pragma once

#include <cmath>
#include <numbers>

// WGS-84 radii of curvature written out from the textbook formulas (sine form, eccentricity
// from the flattening), independent of the way the library arranges its arithmetic.
namespace wgs84ref {

constexpr double kA = 6378137.0;
constexpr double kB = 6356752.3142;
constexpr double kDeg = std::numbers::pi / 180.0;

inline double eccentricitySquared() {
    const double f = (kA - kB) / kA;
    return f * (2.0 - f);
}

// Radius of curvature in the prime vertical.
inline double primeVertical(double latitude) {
    const double s = std::sin(latitude);
    return kA / std::sqrt(1.0 - eccentricitySquared() * s * s);
}

// Radius of curvature in the meridian.
inline double meridian(double latitude) {
    const double s = std::sin(latitude);
    const double w = 1.0 - eccentricitySquared() * s * s;
    return kA * (1.0 - eccentricitySquared()) / (w * std::sqrt(w));
}

// Metres per radian of longitude along the parallel.
inline double eastScale(double latitude) { return primeVertical(latitude) * std::cos(latitude); }

} // namespace wgs84ref
