/*
 * Keeps two values derived from the latitude, its cosine and a radius factor, and works them out
 * only when first asked for. Changing the point resets them to marker values outside their real
 * ranges, which the getters take as a sign to recompute.
 */
#include "geo/CachedGeoPoint.h"

#include "geo/Ellipsoid.h"

#include <cmath>

namespace korv {

CachedGeoPoint& CachedGeoPoint::operator=(const GeoPoint& other) {
    if (this != &other) {
        GeoPoint::operator=(other);
        clearCaches();
    }
    return *this;
}

void CachedGeoPoint::set(double newLatitude, double newLongitude) {
    // Compared before the base class overwrites the latitude; a new longitude alone leaves both
    // caches usable.
    if (!isValid() || newLatitude != latitude.value)
        clearCaches();
    GeoPoint::set(newLatitude, newLongitude);
}

void CachedGeoPoint::clearCaches() {
    cosLatitude = kNoCos;
    radiusFactor = kNoRadius;
}

double CachedGeoPoint::cosLatitudeValue() const {
    if (cosLatitude > 1.0)
        cosLatitude = std::cos(latitude.value);
    return cosLatitude;
}

double CachedGeoPoint::radiusFactorValue() const {
    if (radiusFactor < 1.0) {
        const double c = cosLatitudeValue();
        // 1 - c * c is the squared sine of the latitude, so the factor is 1 at the equator and
        // grows towards the poles.
        radiusFactor = 1.0 / std::sqrt(1.0 - Ellipsoid::wgs84().eSquared() * (1.0 - c * c));
    }
    return radiusFactor;
}

double CachedGeoPoint::metresPerRadianEast() const {
    return cosLatitudeValue() * radiusFactorValue() * Ellipsoid::wgs84().a();
}

double CachedGeoPoint::metresPerRadianNorth() const {
    const double r = radiusFactorValue();
    return r * r * r * Ellipsoid::wgs84().bSquaredOverA();
}

} // namespace korv
