#include "map/RememberedPicture.h"

#include "map/RasterImage.h"
#include "navdata/RouteMap.h"

#include <QString>

namespace korv {

bool RememberedPicture::calibrated(const RouteMap& map) {
    return !map.imagePath.empty() && map.calibration.size() >= 2 && map.metresPerPixelX > 0.0 &&
           map.metresPerPixelY > 0.0;
}

bool RememberedPicture::reopen(RouteMap& map, RasterImage& image, Prompter& prompter, FileChooser& chooser) {
    if (image.loaded())
        return true;
    if (!calibrated(map))
        return false;
    if (!image.openForRouteMap(QString::fromStdString(map.imagePath), map.colourDepth, prompter, chooser))
        return false;
    // Points that fell outside the picture were dropped: the scale follows what is left.
    map.computeScale();
    return true;
}

} // namespace korv
