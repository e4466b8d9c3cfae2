#pragma once

#include <cstddef>

namespace korv {

class GeoPoint;

// The waypoint editor as the map's menu opens it; true when it closed with OK.
class WaypointEditing {
public:
    virtual ~WaypointEditing() = default;
    virtual bool addAt(const GeoPoint& position) = 0;
    virtual bool edit(std::size_t index) = 0;
};

} // namespace korv
