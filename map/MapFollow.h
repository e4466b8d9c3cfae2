#pragma once

#include "geo/CachedGeoPoint.h"

#include <QPoint>
#include <QRect>

#include <optional>

namespace korv {

class MapSurface;
class MapViewport;

// The map following the fix, once per fix the polling loop reports. With "GPS accompaniment"
// on, every fifth fix with the stylus up brings a fix that has left the middle of the map (the
// client shrunk by 40 px on every side) to the centre and paints everything again; otherwise
// only the squares around the arrow's old and new places are painted.
class MapFollow {
public:
    static constexpr int kEveryFix = 5;
    static constexpr int kMargin = 40;
    static constexpr int kMarkerRadius = 20;

    MapFollow(MapViewport& viewport, MapSurface& surface) : viewport_(viewport), surface_(surface) {}

    void onFix(const GeoPoint& fix, bool accompaniment, bool stylusDown);

    // The square painted again around the arrow at a pixel.
    static QRect arrowSquare(QPoint at);
    int counter() const { return counter_; }
    const CachedGeoPoint& lastDrawn() const { return lastDrawn_; }

private:
    bool recentre(QPoint at);

    MapViewport& viewport_;
    MapSurface& surface_;
    int counter_ = 0;
    CachedGeoPoint lastDrawn_;
};

} // namespace korv
