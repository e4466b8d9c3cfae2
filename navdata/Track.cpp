/*
 * Keeps a track's bounding box in step with its points: adding a point extends the box, while a
 * removal that may shrink it rebuilds it from the points that remain. PointCollection holds the
 * points, so each override pairs the base call with its box update.
 */
#include "navdata/Track.h"

namespace korv {

double Track::squaredDistance(const GeoPoint& position, const RoutePoint& point) const {
    // An offset still valid under this key is returned whatever position is passed, so the key
    // must be invalidated when the fix moves.
    const RoutePoint::CachedOffset& offset = point.computeOffsetFrom(position, RoutePoint::kCurrentFixKey);
    return offset.east * offset.east + offset.north * offset.north;
}

bool Track::touchesBox(const RoutePoint& p) const {
    if (!p.isValid() || !isValid())
        return false;
    return p.west().value == west().value || p.east().value == east().value ||
           p.south().value == south().value || p.north().value == north().value;
}

bool Track::removeAt(std::size_t index) {
    if (index >= points_.size())
        return false;
    // Tested before the removal, while the index still names this point.
    const bool onEdge = touchesBox(points_[index]);
    PointCollection::removeAt(index);
    if (onEdge)
        recomputeBox();
    return true;
}

std::size_t Track::removeWhere(const std::function<bool(std::size_t)>& drop) {
    const std::size_t removed = PointCollection::removeWhere(drop);
    if (removed > 0)
        recomputeBox();
    return removed;
}

void Track::clear() {
    PointCollection::clear();
    invalidateBox();
}

RoutePoint* Track::add(const RoutePoint& point) {
    if (!point.isValid())
        return nullptr;
    RoutePoint* stored = PointCollection::add(point);
    include(*stored);
    return stored;
}

void Track::recomputeBox() {
    invalidateBox();
    for (const RoutePoint& p : points_)
        include(p);
}

} // namespace korv
