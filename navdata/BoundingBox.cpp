/*
 * Grows, clears and copies a box through its two corners, each of which holds two of the edges.
 */
#include "navdata/BoundingBox.h"

namespace korv {

void BoundingBox::include(const Extent& e) {
    if (!e.isValid())
        return;
    if (!isValid()) {
        northWest.set(e.north().value, e.west().value);
        southEast.set(e.south().value, e.east().value);
        return;
    }
    // The sides are tested one by one, since an extent may stick out on several; each set passes
    // the corner's other coordinate back unchanged.
    if (e.west().value < west().value)
        northWest.set(northWest.latitude.value, e.west().value);
    if (e.east().value > east().value)
        southEast.set(southEast.latitude.value, e.east().value);
    if (e.north().value > north().value)
        northWest.set(e.north().value, northWest.longitude.value);
    if (e.south().value < south().value)
        southEast.set(e.south().value, southEast.longitude.value);
}

void BoundingBox::invalidateBox() {
    northWest.invalidate();
    southEast.invalidate();
}

void BoundingBox::assignBox(const BoundingBox& other) {
    northWest = other.northWest;
    southEast = other.southEast;
}

} // namespace korv
