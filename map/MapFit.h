#pragma once

#include "geo/CachedGeoPoint.h"

#include <QSize>

#include <optional>

namespace korv {

class RasterImage;
class RouteMap;

// "Show all": the centre and scale that show the route map's visible entries, the calibrated
// picture and, with nothing else, the fix, with a tenth to spare.
class MapFit {
public:
    struct View {
        CachedGeoPoint centre;
        double scale = 0.0;
    };

    // Nothing when there is nothing to show.
    static std::optional<View> compute(const RouteMap& map, const RasterImage* image,
                                       const GeoPoint& fix, QSize client);
};

} // namespace korv
