#include "map/TrackOutlineCache.h"

#include "map/MapViewport.h"
#include "navdata/Track.h"

#include <limits>

namespace korv {

TrackOutlineCache::View TrackOutlineCache::viewOf(const MapViewport& viewport) {
    return View{viewport.centre().latitude.value, viewport.centre().longitude.value,
                viewport.scale(), viewport.client()};
}

TrackOutlineCache::Place TrackOutlineCache::placeOf(const RoutePoint& point) {
    if (!point.isValid()) {
        const double none = std::numeric_limits<double>::quiet_NaN();
        return Place{none, none, none, none};
    }
    const CachedGeoPoint& here = point.data.position;
    const double kx = here.metresPerRadianEast();
    const double ky = here.metresPerRadianNorth();
    return Place{here.longitude.value * kx, here.latitude.value * ky, kx, ky};
}

// The offset as RoutePoint::computeOffsetFrom makes it, operation for operation, so that the
// outline is the very one the points' own offsets give.
void TrackOutlineCache::feed(TrackThinning& thinning, const Place& place,
                             const MapViewport& viewport, bool last) {
    const CachedGeoPoint& centre = viewport.centre();
    const double east = -(centre.longitude.value * place.perRadianEast - place.east);
    const double north = -(centre.latitude.value * place.perRadianNorth - place.north);
    thinning.feed(viewport.fromOffset(east, north), east, north, last);
}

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
    for (; entry.thinned + 1 < points.size(); ++entry.thinned)
        feed(entry.committed, entry.places[entry.thinned], viewport, false);
    TrackThinning ended = entry.committed;
    if (!points.empty())
        feed(ended, entry.places.back(), viewport, true);
    entry.outline = ended.take();
    entry.outlined = points.size();
    entry.made = true;
    return entry.outline;
}

} // namespace korv
