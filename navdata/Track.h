#pragma once

#include "navdata/BoundingBox.h"
#include "navdata/PointCollection.h"

#include <cstdint>
#include <string>

namespace korv {

// A point collection that keeps the box of its own points. The waypoint list is a Track too.
class Track : public PointCollection, public BoundingBox {
public:
    // Offsets from the position under the current-fix key, computed when the cache is stale.
    double squaredDistance(const GeoPoint& position, const RoutePoint& point) const override;
    // Recomputes the box from the remaining points when the removed point lay on its edge.
    bool removeAt(std::size_t index) override;
    // The box is recomputed once, after all removals.
    std::size_t removeWhere(const std::function<bool(std::size_t index)>& drop) override;
    void clear() override;
    // Refuses an invalid point (returns null, stores nothing): file readers rely on this to
    // skip points whose coordinates did not convert.
    RoutePoint* add(const RoutePoint& point) override;

    void recomputeBox();

    std::string filePath;   // last read from or saved to; empty when none
    int32_t hidden = 0;     // 1 = not drawn and left out of the route map's box
    std::string name;
    int32_t nameHidden = 0; // 1 = the name (waypoint names for the waypoint list) is not drawn

private:
    bool touchesBox(const RoutePoint& point) const;
};

} // namespace korv
