#pragma once

#include "navdata/Extent.h"
#include "navdata/RoutePointData.h"

#include <cstdint>

namespace korv {

// A waypoint or track point with a cache of its offset from one reference point. The cache is
// lazy: whoever needs offsets from a reference computes them under that reference's key and
// invalidates the key when the reference moves.
class RoutePoint : public Extent {
public:
    // Cache keys in use.
    static constexpr int32_t kNoKey = 0;
    static constexpr int32_t kCurrentFixKey = 1; // proximity sounds and guidance
    static constexpr int32_t kMapCentreKey = 2;  // the map view

    Coordinate west() const override { return data.position.longitude; }
    Coordinate east() const override { return data.position.longitude; }
    Coordinate south() const override { return data.position.latitude; }
    Coordinate north() const override { return data.position.latitude; }
    bool isValid() const override { return data.position.isValid(); }

    // Leaves the cache alone when it already belongs to the key; otherwise stores the metres
    // east and north from the reference to this point, measured at this point's latitude.
    void computeOffsetFrom(const GeoPoint& reference, int32_t key) const;
    void invalidateOffset() const { cacheKey = kNoKey; }

    // Texts, positions (both valid and exactly equal), altitude and both times; not the cache.
    bool operator==(const RoutePoint& other) const;

    RoutePointData data;
    mutable double cachedEast = 0.0;
    mutable double cachedNorth = 0.0;
    mutable int32_t cacheKey = kNoKey;
};

} // namespace korv
