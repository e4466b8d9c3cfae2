/*
 * Repaints the map for each reported fix. onFix counts fixes while accompaniment is on, lets
 * recentre pan the view when one is due, and otherwise invalidates the squares around the arrow's
 * old and new places. The old place comes from lastDrawn_, so that field is replaced only at the
 * end.
 */
#include "map/MapFollow.h"

#include "map/MapSurface.h"
#include "map/MapViewport.h"

namespace korv {

QRect MapFollow::arrowSquare(QPoint at) {
    const int half = kMarkerRadius + 4;
    return QRect(at.x() - half, at.y() - half, 2 * half, 2 * half);
}

bool MapFollow::recentre(QPoint at) {
    const QRect middle = QRect(QPoint(0, 0), viewport_.client())
                             .adjusted(kMargin, kMargin, -kMargin, -kMargin);
    if (middle.contains(at))
        return false;
    const QPoint origin = viewport_.origin();
    viewport_.panBy(at.x() - origin.x(), at.y() - origin.y());
    surface_.invalidateAll();
    return true;
}

void MapFollow::onFix(const GeoPoint& fix, bool accompaniment, bool stylusDown) {
    const std::optional<QPoint> at = stylusDown ? std::nullopt : viewport_.project(fix);
    bool recentred = false;
    if (accompaniment) {
        ++counter_;
        // The count keeps growing while the stylus is down, so the first accompanied fix after a
        // long press can recentre at once.
        if (counter_ >= kEveryFix && !stylusDown) {
            counter_ = 0;
            recentred = at && recentre(*at);
        }
    }
    if (!recentred && !stylusDown) {
        const std::optional<QPoint> last = viewport_.project(lastDrawn_);
        if (last)
            surface_.invalidate(arrowSquare(*last));
        else
            surface_.invalidateAll();
        if (!lastDrawn_.equals(fix)) {
            if (at)
                surface_.invalidate(arrowSquare(*at));
            surface_.updateNow();
        }
    }
    lastDrawn_ = fix;
}

} // namespace korv
