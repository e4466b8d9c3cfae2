#include "map/TrackOutline.h"

#include "map/MapViewport.h"
#include "navdata/Track.h"

#include <algorithm>
#include <cmath>

namespace korv {

namespace {

enum Outcode : int { Inside = 0, Left = 1, Right = 2, Bottom = 4, Top = 8 };

int outcode(QPointF p, const QRectF& box) {
    int code = Inside;
    if (p.x() < box.left())
        code |= Left;
    else if (p.x() > box.right())
        code |= Right;
    if (p.y() < box.top())
        code |= Top;
    else if (p.y() > box.bottom())
        code |= Bottom;
    return code;
}

QPoint rounded(QPointF p) {
    return QPoint(static_cast<int>(std::floor(p.x() + 0.5)), static_cast<int>(std::floor(p.y() + 0.5)));
}

} // namespace

bool TrackOutline::clip(QPointF& a, QPointF& b, const QRectF& box) {
    int codeA = outcode(a, box);
    int codeB = outcode(b, box);
    // Each pass moves one end onto an edge, so four passes per end always settle it.
    for (int pass = 0; pass < 8; ++pass) {
        if ((codeA | codeB) == 0)
            return true;
        if ((codeA & codeB) != 0)
            return false;
        const int out = codeA != 0 ? codeA : codeB;
        QPointF p;
        const double dx = b.x() - a.x();
        const double dy = b.y() - a.y();
        if (out & Top) {
            p = QPointF(a.x() + dx * (box.top() - a.y()) / dy, box.top());
        } else if (out & Bottom) {
            p = QPointF(a.x() + dx * (box.bottom() - a.y()) / dy, box.bottom());
        } else if (out & Right) {
            p = QPointF(box.right(), a.y() + dy * (box.right() - a.x()) / dx);
        } else {
            p = QPointF(box.left(), a.y() + dy * (box.left() - a.x()) / dx);
        }
        if (out == codeA) {
            a = p;
            codeA = outcode(a, box);
        } else {
            b = p;
            codeB = outcode(b, box);
        }
    }
    return (codeA | codeB) == 0;
}

TrackOutline TrackOutline::of(const Track& track, const MapViewport& viewport) {
    TrackOutline outline;
    const double scale = viewport.scale();
    if (!(scale > 0.0) || !viewport.centre().isValid())
        return outline;
    const double minMetres = 10000.0 / scale; // 10 pixels
    const double minSquared = minMetres * minMetres;
    const QRectF box(0.0, 0.0, viewport.client().width(), viewport.client().height());
    const auto& points = track.points();

    const RoutePoint* previous = nullptr;
    std::optional<QPointF> previousPixel;
    std::optional<QPoint> lineEnd;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const RoutePoint& point = points[i];
        const std::optional<QPointF> pixel = viewport.projectF(point);
        if (!pixel)
            continue;
        if (previous && i + 1 < points.size()) {
            const double de = point.cachedEast - previous->cachedEast;
            const double dn = point.cachedNorth - previous->cachedNorth;
            if (de * de + dn * dn <= minSquared)
                continue;
        }
        if (!previous)
            outline.first = rounded(*pixel);
        outline.last = rounded(*pixel);
        if (previousPixel) {
            QPointF a = *previousPixel;
            QPointF b = *pixel;
            if (clip(a, b, box)) {
                const QPoint start = rounded(a);
                const QPoint end = rounded(b);
                if (!lineEnd || *lineEnd != start)
                    outline.lines.push_back(QPolygon{start});
                outline.lines.back() << end;
                lineEnd = end;
            }
        }
        previous = &point;
        previousPixel = pixel;
    }
    return outline;
}

} // namespace korv
