#pragma once

namespace korv {

// The stylus tools of the map; exactly one is on, or none.
enum class MapTool {
    None,
    Scrolling,
    ZoomWindow,
    Curvimeter,
    DistanceCalculator,
    MulticircuitCalculator,
    TrackMaker,
};

} // namespace korv
