#pragma once

#include "map/TrackOutline.h"

#include <QPointF>
#include <QRectF>

#include <optional>

namespace korv {

class MapViewport;
class RoutePoint;

// The outline of a track built point by point in the track's order: a point is kept when it
// lies more than 10 pixels from the last kept one, or when it is the track's last; the segment
// from the last kept point to it is clipped to the client area and joins the polyline it
// continues. It remembers the last kept point's offset itself, because the point's own offset
// cache may since hold an offset from another reference.
class TrackThinning {
public:
    explicit TrackThinning(const MapViewport& viewport);

    // The viewport is the one given at the start, or one equal to it.
    void feed(const RoutePoint& point, const MapViewport& viewport, bool last);
    // A point already placed: its pixel (nothing for a point not drawn) and its metres east
    // and north of the centre.
    void feed(const std::optional<QPointF>& pixel, double east, double north, bool last);
    // Whether a point drawn at this offset, not the track's last, is dropped: within 10 pixels
    // of the last kept one. For long tracks thinned again and again, ahead of its pixel.
    bool drops(double east, double north) const {
        const double de = east - keptEast_;
        const double dn = north - keptNorth_;
        return kept_ && de * de + dn * dn <= minSquared_;
    }
    // Keeps a point that is not dropped.
    void keep(QPointF pixel, double east, double north);
    // The outline of the points fed so far; the thinning is spent.
    TrackOutline take();

private:
    double minSquared_;
    QRectF box_;
    bool kept_ = false;
    double keptEast_ = 0.0;
    double keptNorth_ = 0.0;
    QPointF keptPixel_;
    std::optional<QPoint> lineEnd_;
    TrackOutline outline_;
};

} // namespace korv
