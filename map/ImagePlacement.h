#pragma once

#include <QPointF>

#include <functional>
#include <optional>

namespace korv {

class GeoPoint;
class RouteMap;

// Where the calibrated picture lies under the map at one centre and scale: zoom is screen
// pixels per picture pixel, source the picture pixel drawn at the client area's top-left
// corner. All zero while the picture is not calibrated.
struct ImagePlacement {
    double zoomX = 0.0;
    double zoomY = 0.0;
    int sourceX = 0;
    int sourceY = 0;

    // The map's projection of a ground position to a screen position; nothing while the map
    // has no valid centre.
    using ScreenOf = std::function<std::optional<QPointF>(const GeoPoint&)>;

    // Scale in screen pixels per km. Each of the first two calibration points proposes where
    // the client's corner falls in the picture; the two proposals are averaged.
    static ImagePlacement compute(const RouteMap& map, double scale, const ScreenOf& screenOf);
};

} // namespace korv
