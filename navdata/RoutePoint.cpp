#include "navdata/RoutePoint.h"

namespace korv {

void RoutePoint::computeOffsetFrom(const GeoPoint& reference, int32_t key) const {
    if (cacheKey == key)
        return;
    const Offset toReference = data.position.offsetTo(reference);
    cachedEast = -toReference.east;
    cachedNorth = -toReference.north;
    cacheKey = key;
}

bool RoutePoint::operator==(const RoutePoint& other) const {
    return data.name == other.data.name && data.symbol == other.data.symbol &&
           data.sourceFile == other.data.sourceFile && data.voiceFile == other.data.voiceFile &&
           data.position.equals(other.data.position) && data.altitude == other.data.altitude &&
           data.time == other.data.time && data.insideTime == other.data.insideTime;
}

} // namespace korv
