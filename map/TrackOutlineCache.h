#pragma once

#include "map/TrackOutline.h"
#include "map/TrackThinning.h"

#include <QSize>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace korv {

class MapViewport;
class RoutePoint;
class Track;

// One map view's outlines of the tracks it draws, so that painting a small part of the map
// does not thin every point again. An outline is kept for as long as the view's centre, scale
// and client and the track's revision stay as they were; points appended since are thinned
// onto it from where the thinning stopped (the last point, always kept, is taken again as an
// ordinary one), so the outline is always the one the whole track would give. When the view
// moves, the track is thinned again from a compact copy of what the offsets are made of,
// kept while the track's revision holds, rather than from the points themselves.
class TrackOutlineCache {
public:
    const TrackOutline& of(const Track& track, const MapViewport& viewport);
    void clear() { entries_.clear(); }

private:
    // More tracks than a route map holds means entries of tracks gone: start afresh.
    static constexpr std::size_t kMaxEntries = 64;

    struct View {
        double latitude = 0.0;
        double longitude = 0.0;
        double scale = 0.0;
        QSize client;
        bool operator==(const View&) const = default;
    };
    // A point's longitude and latitude times the metres per radian at its latitude, and those
    // metres per radian: an offset from a centre is made of them exactly as the point's own
    // offset cache makes it. Not a number for a point not drawn.
    struct Place {
        double east;
        double north;
        double perRadianEast;
        double perRadianNorth;
    };
    struct Entry {
        uint64_t revision = 0;
        std::vector<Place> places;
        View view;
        std::size_t thinned = 0; // points fed to `committed`, all but the last one seen
        TrackThinning committed;
        bool made = false;
        std::size_t outlined = 0; // the track's size when `outline` was made
        TrackOutline outline;
    };

    static View viewOf(const MapViewport& viewport);
    static Place placeOf(const RoutePoint& point);
    static void feed(TrackThinning& thinning, const Place* from, const Place* to,
                     const MapViewport& viewport, bool lastEnds);
    static void restart(Entry& entry, const View& view, const MapViewport& viewport);

    std::unordered_map<const Track*, Entry> entries_;
};

} // namespace korv
