/*
 * Turns a track into the lines a map view can draw. Points run in order through a TrackThinning,
 * which calls clip for the segment between two kept points. A view that is not drawable gives an
 * empty outline first, because the thinning divides by the scale.
 */
#include "map/TrackOutline.h"

#include "map/MapViewport.h"
#include "map/TrackThinning.h"
#include "navdata/Track.h"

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
        // The other end does not share this side, or the test above would have returned, so the
        // divisor is not zero. With a box from 0 to 100, the segment (-50, 20) to (50, 60) enters
        // at the left edge at y = 20 + 40 * 50 / 100 = 40.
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
    if (!drawable(viewport))
        return {};
    TrackThinning thinning(viewport);
    const auto& points = track.points();
    // Only the final index is fed as last, which keeps that point however near it lies to the one
    // before.
    for (std::size_t i = 0; i < points.size(); ++i)
        thinning.feed(points[i], viewport, i + 1 == points.size());
    return thinning.take();
}

bool TrackOutline::drawable(const MapViewport& viewport) {
    return viewport.scale() > 0.0 && viewport.centre().isValid();
}

} // namespace korv
