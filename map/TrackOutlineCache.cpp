#include "map/TrackOutlineCache.h"

#include "map/MapViewport.h"
#include "navdata/Track.h"

namespace korv {

TrackOutlineCache::View TrackOutlineCache::viewOf(const MapViewport& viewport) {
    return View{viewport.centre().latitude.value, viewport.centre().longitude.value,
                viewport.scale(), viewport.client()};
}

TrackOutlineCache::Entry TrackOutlineCache::fresh(const View& view, const Track& track,
                                                 const MapViewport& viewport) {
    return Entry{view, track.revision(), 0, TrackThinning(viewport), false, 0, {}};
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
        found = entries_.emplace(&track, fresh(view, track, viewport)).first;
    }
    Entry& entry = found->second;
    const auto& points = track.points();
    if (entry.view != view || entry.revision != track.revision() || points.size() < entry.outlined)
        entry = fresh(view, track, viewport);
    else if (entry.made && entry.outlined == points.size())
        return entry.outline;
    for (; entry.thinned + 1 < points.size(); ++entry.thinned)
        entry.committed.feed(points[entry.thinned], viewport, false);
    TrackThinning ended = entry.committed;
    if (!points.empty())
        ended.feed(points.back(), viewport, true);
    entry.outline = ended.take();
    entry.outlined = points.size();
    entry.made = true;
    return entry.outline;
}

} // namespace korv
