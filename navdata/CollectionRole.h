#pragma once

#include <cstddef>

namespace korv {

// Index of a collection in the route map. Entries from LoadedTracks on are the user's tracks.
enum CollectionRole : std::size_t {
    Waypoints = 0,
    CurrentTrack = 1,
    OrientatingTrack = 2,
    TrackBack = 3,
    LoadedTracks = 4,
};

} // namespace korv
