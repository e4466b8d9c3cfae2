#include "map/TrackPointRefresh.h"

#include "map/MapViewport.h"
#include "navdata/RoutePoint.h"

namespace korv {

std::optional<QRect> TrackPointRefresh::next(const MapViewport& viewport, const RoutePoint& point) {
    const std::optional<QPoint> at = viewport.project(point);
    if (!at)
        return std::nullopt;
    const QPoint from = last_.value_or(*at);
    last_ = *at;
    // Exclusive right and bottom: 4 px left, 10 up, 10 right and 4 down of the span.
    const QRect span(QPoint(std::min(from.x(), at->x()) - 4, std::min(from.y(), at->y()) - 10),
                     QPoint(std::max(from.x(), at->x()) + 9, std::max(from.y(), at->y()) + 3));
    const QRect area = span & QRect(QPoint(0, 0), viewport.client());
    if (area.isEmpty())
        return std::nullopt;
    return area;
}

} // namespace korv
