#pragma once

#include "navdata/Track.h"

#include <vector>

namespace korv {

// What one navigation file holds once read: waypoints and named tracks. A track file gives
// one track, a waypoint file the waypoints, a GPX file any number of both.
struct NavFileContent {
    Track waypoints;
    std::vector<Track> tracks;

    std::size_t pointCount() const {
        std::size_t n = waypoints.size();
        for (const Track& t : tracks)
            n += t.size();
        return n;
    }
};

} // namespace korv
