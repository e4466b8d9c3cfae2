/*
 * Builds an outline while remembering just the last kept point, against which the next one is
 * measured. Feeding leads to keep, which clips the new segment and adds it to a polyline; take
 * closes the outline with the last kept point. Points must therefore come in track order.
 */
#include "map/TrackThinning.h"

#include "map/MapViewport.h"
#include "navdata/RoutePoint.h"

#include <cmath>

namespace korv {

namespace {

// Uses floor rather than a bare cast, which cuts towards zero: -1.6 becomes -2, not -1.
QPoint rounded(QPointF p) {
    return QPoint(static_cast<int>(std::floor(p.x() + 0.5)), static_cast<int>(std::floor(p.y() + 0.5)));
}

} // namespace

TrackThinning::TrackThinning(const MapViewport& viewport)
    : box_(0.0, 0.0, viewport.client().width(), viewport.client().height()) {
    // At a scale of 500 this is 20 m, stored squared as 400 so that drops needs no square root.
    const double minMetres = 10000.0 / viewport.scale(); // 10 pixels
    minSquared_ = minMetres * minMetres;
}

void TrackThinning::feed(const RoutePoint& point, const MapViewport& viewport, bool last) {
    const std::optional<QPointF> pixel = viewport.projectF(point);
    const RoutePoint::CachedOffset& offset = point.cachedOffset(RoutePoint::kMapCentreKey);
    feed(pixel, offset.east, offset.north, last);
}

void TrackThinning::feed(const std::optional<QPointF>& pixel, double east, double north, bool last) {
    if (pixel && (last || !drops(east, north)))
        keep(*pixel, east, north);
}

void TrackThinning::keep(QPointF pixel, double east, double north) {
    if (!kept_)
        outline_.first = rounded(pixel);
    if (kept_) {
        QPointF a = keptPixel_;
        QPointF b = pixel;
        if (TrackOutline::clip(a, b, box_)) {
            const QPoint start = rounded(a);
            const QPoint end = rounded(b);
            // A segment cut at its start begins away from the last line end, so it opens a new
            // polyline.
            if (!lineEnd_ || *lineEnd_ != start)
                outline_.lines.push_back(QPolygon{start});
            outline_.lines.back() << end;
            lineEnd_ = end;
        }
    }
    kept_ = true;
    keptEast_ = east;
    keptNorth_ = north;
    keptPixel_ = pixel;
}

TrackOutline TrackThinning::take() {
    if (kept_)
        outline_.last = rounded(keptPixel_);
    return std::move(outline_);
}

} // namespace korv
