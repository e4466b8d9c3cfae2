#pragma once

#include "geo/GeoPoint.h"

namespace korv {

// A point that remembers cos(latitude) and the ellipsoid's radius factor at its latitude,
// because tracks compute many offsets from the same points.
class CachedGeoPoint : public GeoPoint {
public:
    static constexpr double kNoCos = 2.0;
    static constexpr double kNoRadius = 0.0;

    CachedGeoPoint() = default;
    CachedGeoPoint(const CachedGeoPoint& other) = default;
    explicit CachedGeoPoint(const GeoPoint& other) : GeoPoint(other) {}
    CachedGeoPoint& operator=(const CachedGeoPoint& other) = default;
    CachedGeoPoint& operator=(const GeoPoint& other);

    void set(double latitude, double longitude) override;

    double cosLatitudeValue() const;
    double radiusFactorValue() const;

    // Metres per radian of longitude and of latitude at this latitude.
    double metresPerRadianEast() const;
    double metresPerRadianNorth() const;

    // The raw caches, exposed for tests of when they are recomputed.
    double cachedCos() const { return cosLatitude; }
    double cachedRadius() const { return radiusFactor; }

private:
    void clearCaches();

    mutable double cosLatitude = kNoCos;
    mutable double radiusFactor = kNoRadius;
};

} // namespace korv
