/*
 * Works out the picture's zoom and the source pixel at the client corner, returning early with
 * what is known so far when a step lacks its data.
 */
#include "map/ImagePlacement.h"

#include "navdata/RouteMap.h"

#include <cmath>
#include <limits>

namespace korv {

namespace {

int roundedPixel(double value) {
    const double r = std::floor(value + 0.5);
    // Negated so that NaN fails too; converting a double outside int's range is undefined
    // behaviour.
    if (!(r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(r);
}

} // namespace

ImagePlacement ImagePlacement::compute(const RouteMap& map, double scale,
                                       const ScreenOf& screenOf) {
    ImagePlacement placement;
    if (map.calibration.size() < 2)
        return placement;
    // Metres per picture pixel times screen pixels per metre: 5 m at 100 pixels per km gives 0.5.
    const double zoomX = map.metresPerPixelX * scale * 0.001;
    const double zoomY = map.metresPerPixelY * scale * 0.001;
    if (!(zoomX > 0.0) || !(zoomY > 0.0) || !std::isfinite(zoomX) || !std::isfinite(zoomY))
        return placement;
    placement.zoomX = zoomX;
    placement.zoomY = zoomY;
    const CalibrationEntry& p1 = map.calibration[0];
    const CalibrationEntry& p2 = map.calibration[1];
    const std::optional<QPointF> s1 = screenOf ? screenOf(p1.position) : std::nullopt;
    const std::optional<QPointF> s2 = screenOf ? screenOf(p2.position) : std::nullopt;
    if (!s1 || !s2)
        return placement;
    // At zoom 0.5, picture x 100 and 300 shown at screen x 50 and 148 propose 0 and 4, which
    // average to 2.
    placement.sourceX =
        roundedPixel(((p1.pixelX - s1->x() / zoomX) + (p2.pixelX - s2->x() / zoomX)) * 0.5);
    placement.sourceY =
        roundedPixel(((p1.pixelY - s1->y() / zoomY) + (p2.pixelY - s2->y() / zoomY)) * 0.5);
    return placement;
}

} // namespace korv
