/*
 * Finds the centre and scale at which the whole map fits the client area. A ground box is taken
 * from the map's bounds or, failing those, from the fix, and is then widened by the corners of a
 * calibrated, visible picture. The scale comes from the box's extent in km and the centre from
 * half its angular size. Without any valid box there is no view.
 */
#include "map/MapFit.h"

#include "map/RasterImage.h"
#include "navdata/RouteMap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korv {

namespace {

struct Corners {
    CachedGeoPoint southWest;
    CachedGeoPoint northEast;
};

// The picture's corners on the ground, from calibration point 1 and the metres per pixel.
std::optional<Corners> pictureCorners(const RouteMap& map, const RasterImage* image) {
    if (!image || !image->loaded() || map.hideImage != 0 || map.calibration.empty() ||
        !map.calibration[0].position.isValid() || !(map.metresPerPixelX > 0.0) ||
        !(map.metresPerPixelY > 0.0))
        return std::nullopt;
    const CalibrationEntry& p1 = map.calibration[0];
    Corners c;
    // Picture rows count downwards while north counts upwards. With point 1 at row 400 of 1000 and
    // 2 m per pixel, the south edge lies 1200 m south of it and the north edge 800 m north.
    const bool sw = c.southWest.moveBy(p1.position, -p1.pixelX * map.metresPerPixelX,
                                       (p1.pixelY - image->height()) * map.metresPerPixelY);
    const bool ne = c.northEast.moveBy(p1.position, (image->width() - p1.pixelX) * map.metresPerPixelX,
                                       p1.pixelY * map.metresPerPixelY);
    // A corner that could not be computed is marked invalid, which makes widenCorner ignore it.
    if (!sw)
        c.southWest.invalidate();
    if (!ne)
        c.northEast.invalidate();
    return c;
}

// A box corner moves out to the picture's corner along each axis where that lies further out:
// pick is std::min for the south-west corner and std::max for the north-east one.
template <typename Pick>
void widenCorner(CachedGeoPoint& corner, const CachedGeoPoint& picture, Pick pick) {
    if (!picture.isValid())
        return;
    // With neither map bounds nor a fix, the picture's corner becomes the box corner, so a picture
    // alone can be fitted.
    if (!corner.isValid()) {
        corner = picture;
        return;
    }
    corner.set(pick(corner.latitude.value, picture.latitude.value),
               pick(corner.longitude.value, picture.longitude.value));
}

void widen(Corners& box, const Corners& picture) {
    widenCorner(box.southWest, picture.southWest, [](double a, double b) { return std::min(a, b); });
    widenCorner(box.northEast, picture.northEast, [](double a, double b) { return std::max(a, b); });
}

} // namespace

std::optional<MapFit::View> MapFit::compute(const RouteMap& map, const RasterImage* image,
                                            const GeoPoint& fix, QSize client) {
    Corners box;
    if (map.isValid()) {
        box.southWest.set(map.south().value, map.west().value);
        box.northEast.set(map.north().value, map.east().value);
    } else if (fix.isValid()) {
        box.southWest = fix;
        box.northEast = fix;
    }
    if (const std::optional<Corners> picture = pictureCorners(map, image))
        widen(box, *picture);
    // One valid corner is not enough, as the extent needs both.
    if (!box.southWest.isValid() || !box.northEast.isValid())
        return std::nullopt;

    const Offset extent = box.southWest.offsetTo(box.northEast);
    const double dx = extent.east * 0.001;
    const double dy = extent.north * 0.001;
    View view;
    // A single point, such as a lone fix, has no extent to divide by and gets a set scale in
    // pixels per km.
    if (dx == 0.0 && dy == 0.0) {
        view.scale = 40.0;
        view.centre = box.southWest;
        return view;
    }
    const double width = client.width();
    const double height = client.height();
    // A box flat along one axis is fitted by the other, which avoids dividing by zero. Otherwise
    // the tighter axis decides: 10 x 5 km in 800 x 600 pixels gives min(80, 120) = 80.
    if (dx == 0.0)
        view.scale = height / dy;
    else if (dy == 0.0)
        view.scale = width / dx;
    else
        view.scale = std::min(width / dx, height / dy);
    // Leaves a margin: 80 becomes 72, so 10 km take 720 of the 800 pixels.
    view.scale *= 0.9;
    // In radians: from 3.1 to -3.1 the difference is -6.2, which becomes about 0.08 eastwards, so
    // the centre stays near the box.
    double dLongitude = box.northEast.longitude.value - box.southWest.longitude.value;
    // The short way round the globe.
    if (dLongitude > std::numbers::pi)
        dLongitude -= 2.0 * std::numbers::pi;
    else if (dLongitude < -std::numbers::pi)
        dLongitude += 2.0 * std::numbers::pi;
    view.centre = box.southWest;
    view.centre.moveByAngles(
        (box.northEast.latitude.value - box.southWest.latitude.value) * 0.5, dLongitude * 0.5,
        true);
    return view;
}

} // namespace korv
