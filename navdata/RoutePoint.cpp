#include "navdata/RoutePoint.h"

namespace korv {

const RoutePoint::CachedOffset& RoutePoint::computeOffsetFrom(const GeoPoint& reference, int32_t key) const {
    CachedOffset& cached = offsets_[slot(key)];
    if (cached.valid)
        return cached;
    // GeoPoint::offsetTo from this point to the reference, negated, with the radii read from
    // this point's caches directly: a search over a long track computes one offset per point,
    // and offsetTo finds the caches by a dynamic cast each time.
    const CachedGeoPoint& here = data.position;
    const double kx = here.metresPerRadianEast();
    const double ky = here.metresPerRadianNorth();
    const double referenceEast = reference.longitude.value * kx;
    const double hereEast = here.longitude.value * kx;
    const double referenceNorth = reference.latitude.value * ky;
    const double hereNorth = here.latitude.value * ky;
    cached.east = -(referenceEast - hereEast);
    cached.north = -(referenceNorth - hereNorth);
    cached.valid = true;
    return cached;
}

void RoutePoint::invalidateOffset() const {
    for (CachedOffset& cached : offsets_)
        cached.valid = false;
}

bool RoutePoint::operator==(const RoutePoint& other) const {
    return data.name == other.data.name && data.symbol == other.data.symbol &&
           data.sourceFile == other.data.sourceFile && data.voiceFile == other.data.voiceFile &&
           data.position.equals(other.data.position) && data.altitude == other.data.altitude &&
           data.time == other.data.time && data.insideTime == other.data.insideTime;
}

} // namespace korv
