/*
 * Gives the outline of a track for a view while redoing as little as it can. A call brings the
 * track's entry up to date in stages: places for new points, then the committed thinning of all
 * but the last point, then an outline finished on a copy of it. A changed revision drops all three
 * stages, a changed view only the last two. For a drawable view the returned reference points into
 * the entry, so a later call may rewrite or remove what it refers to.
 */
#include "map/TrackOutlineCache.h"

#include "map/MapViewport.h"
#include "navdata/Track.h"

#include <cmath>
#include <limits>

namespace korv {

TrackOutlineCache::View TrackOutlineCache::viewOf(const MapViewport& viewport) {
    return View{viewport.centre().latitude.value, viewport.centre().longitude.value,
                viewport.scale(), viewport.client()};
}

TrackOutlineCache::Place TrackOutlineCache::placeOf(const RoutePoint& point) {
    if (!point.isValid()) {
        // NaN carries through the subtraction in feed, whose isfinite test then skips the point.
        // The places thus keep one element for each track point, and their indices match.
        const double none = std::numeric_limits<double>::quiet_NaN();
        return Place{none, none, none, none};
    }
    const CachedGeoPoint& here = point.data.position;
    const double kx = here.metresPerRadianEast();
    const double ky = here.metresPerRadianNorth();
    return Place{here.longitude.value * kx, here.latitude.value * ky, kx, ky};
}

// The offset as RoutePoint::computeOffsetFrom makes it, operation for operation, so that the
// outline is the very one the points' own offsets give. An offset that is not a number has no
// pixel (MapViewport::fromOffset), so the point is passed over before the thinning looks at it.
// The last place fed is the track's last point when `lastEnds` is set.
void TrackOutlineCache::feed(TrackThinning& thinning, const Place* from, const Place* to,
                             const MapViewport& viewport, bool lastEnds) {
    const double longitude = viewport.centre().longitude.value;
    const double latitude = viewport.centre().latitude.value;
    for (const Place* place = from; place != to; ++place) {
        const double east = -(longitude * place->perRadianEast - place->east);
        const double north = -(latitude * place->perRadianNorth - place->north);
        if (!std::isfinite(east) || !std::isfinite(north))
            continue;
        // The distance test needs no pixel, so dropped points are spared the projection; the
        // track's last point bypasses the test.
        if (!(lastEnds && place + 1 == to) && thinning.drops(east, north))
            continue;
        if (const std::optional<QPointF> pixel = viewport.fromOffset(east, north))
            thinning.keep(*pixel, east, north);
    }
}

// Leaves revision and places alone, since a place does not depend on the view.
void TrackOutlineCache::restart(Entry& entry, const View& view, const MapViewport& viewport) {
    entry.view = view;
    entry.thinned = 0;
    entry.committed = TrackThinning(viewport);
    entry.made = false;
    entry.outlined = 0;
    entry.outline = TrackOutline();
}

const TrackOutline& TrackOutlineCache::of(const Track& track, const MapViewport& viewport) {
    static const TrackOutline nothing;
    if (!TrackOutline::drawable(viewport))
        return nothing;
    const View view = viewOf(viewport);
    auto found = entries_.find(&track);
    if (found == entries_.end()) {
        if (entries_.size() >= kMaxEntries)
            entries_.clear();
        found = entries_.emplace(&track, Entry{track.revision(), {}, view, 0, TrackThinning(viewport), false, 0, {}}).first;
    }
    Entry& entry = found->second;
    const auto& points = track.points();
    if (entry.revision != track.revision() || points.size() < entry.places.size()) {
        entry.revision = track.revision();
        entry.places.clear();
        restart(entry, view, viewport);
    } else if (entry.view != view) {
        restart(entry, view, viewport);
    } else if (entry.made && entry.outlined == points.size()) {
        return entry.outline;
    }
    entry.places.reserve(points.size());
    for (std::size_t i = entry.places.size(); i < points.size(); ++i)
        entry.places.push_back(placeOf(points[i]));
    const Place* places = entry.places.data();
    // With 5 points, indices 0 to 3 go in and thinned becomes 4; grown to 8, indices 4 to 6
    // follow, so point 4 is now judged by distance like the others.
    if (entry.thinned + 1 < points.size()) {
        feed(entry.committed, places + entry.thinned, places + points.size() - 1, viewport, false);
        entry.thinned = points.size() - 1;
    }
    // Works on a copy because take spends the thinning, and forcing the last point in would alter
    // what later points are measured against.
    TrackThinning ended = entry.committed;
    if (!points.empty())
        feed(ended, places + points.size() - 1, places + points.size(), viewport, true);
    entry.outline = ended.take();
    entry.outlined = points.size();
    entry.made = true;
    return entry.outline;
}

} // namespace korv
