#pragma once

#include "navdata/Extent.h"
#include "navdata/RoutePointData.h"

#include <cstdint>

namespace korv {

// A waypoint or track point with caches of its offset from the reference points in use. The
// caches are lazy: whoever needs offsets from a reference computes them under that reference's
// key and invalidates the key when the reference moves. Each key has a slot of its own, so the
// guidance, which measures from every fix, and the open map, which measures from its centre,
// never evict each other's offsets.
class RoutePoint : public Extent {
public:
    // Cache keys in use.
    static constexpr int32_t kNoKey = 0;
    static constexpr int32_t kCurrentFixKey = 1; // proximity sounds and guidance
    static constexpr int32_t kMapCentreKey = 2;  // the map view
    static constexpr int32_t kKeyCount = 2;

    // Metres east and north from a reference to this point.
    struct CachedOffset {
        double east = 0.0;
        double north = 0.0;
        bool valid = false;
    };

    Coordinate west() const override { return data.position.longitude; }
    Coordinate east() const override { return data.position.longitude; }
    Coordinate south() const override { return data.position.latitude; }
    Coordinate north() const override { return data.position.latitude; }
    bool isValid() const override { return data.position.isValid(); }

    // Leaves the key's cache alone when it holds an offset already; otherwise stores the
    // metres east and north from the reference to this point, measured at this point's
    // latitude. Returns the key's offset.
    const CachedOffset& computeOffsetFrom(const GeoPoint& reference, int32_t key) const;
    const CachedOffset& cachedOffset(int32_t key) const { return offsets_[slot(key)]; }
    bool hasOffset(int32_t key) const { return cachedOffset(key).valid; }
    // The point has moved: every reference measures again.
    void invalidateOffset() const;
    void invalidateOffset(int32_t key) const { offsets_[slot(key)].valid = false; }

    // Texts, positions (both valid and exactly equal), altitude and both times; not the cache.
    bool operator==(const RoutePoint& other) const;

    RoutePointData data;

private:
    static int32_t slot(int32_t key) { return key - 1; }

    mutable CachedOffset offsets_[kKeyCount];
};

} // namespace korv
