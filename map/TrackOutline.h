#pragma once

#include <QPoint>
#include <QPolygon>
#include <QRectF>

#include <optional>
#include <vector>

namespace korv {

class MapViewport;
class Track;

// What of a track the map draws: its valid points thinned to one every 10 pixels (the last
// point always kept), the segments between them clipped to the client area, joined into
// polylines where one segment starts where the last one ended, and the first and last kept
// points for the start and end icons and the name.
struct TrackOutline {
    std::vector<QPolygon> lines;
    std::optional<QPoint> first;
    std::optional<QPoint> last;

    bool operator==(const TrackOutline&) const = default;

    static TrackOutline of(const Track& track, const MapViewport& viewport);
    // A viewport without a scale or a centre draws no track.
    static bool drawable(const MapViewport& viewport);

    // Cohen–Sutherland: the part of the segment inside the rectangle, or nothing.
    static bool clip(QPointF& a, QPointF& b, const QRectF& box);
};

} // namespace korv
