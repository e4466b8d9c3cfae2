#pragma once

#include <QPoint>
#include <QRect>

#include <optional>

namespace korv {

class MapViewport;
class RoutePoint;

// The part of the map to paint again when the current track gains a point: the span from
// the point refreshed last time to the new one, with room for the line's ends, within the
// client area.
class TrackPointRefresh {
public:
    // Nothing when the point cannot be placed or the area lies outside the client.
    std::optional<QRect> next(const MapViewport& viewport, const RoutePoint& point);
    void forget() { last_.reset(); }

private:
    std::optional<QPoint> last_;
};

} // namespace korv
