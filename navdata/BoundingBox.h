#pragma once

#include "geo/CachedGeoPoint.h"
#include "navdata/Extent.h"

namespace korv {

// A box held as its north-west and south-east corners. It never wraps across the 180th
// meridian: growing it compares plain radians values. Valid when both corners are.
class BoundingBox : public Extent {
public:
    Coordinate west() const override { return northWest.longitude; }
    Coordinate east() const override { return southEast.longitude; }
    Coordinate south() const override { return southEast.latitude; }
    Coordinate north() const override { return northWest.latitude; }
    bool isValid() const override { return northWest.isValid() && southEast.isValid(); }

    // Grows the box to cover the extent; an invalid extent has no place and changes nothing.
    // Every change goes through the corner's set operation so that its caches follow.
    void include(const Extent& extent);
    void invalidateBox();

    // The same box as another extent (or an invalid one when that is invalid).
    void assignBox(const BoundingBox& other);

    CachedGeoPoint northWest;
    CachedGeoPoint southEast;
};

} // namespace korv
