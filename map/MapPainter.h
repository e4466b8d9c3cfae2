#pragma once

#include "geo/CachedGeoPoint.h"

#include <QColor>
#include <QLine>
#include <QPolygon>
#include <QRect>
#include <QString>

#include <optional>

class QPainter;

namespace korv {

class MapViewport;
class RasterImage;
class RouteMap;
class Track;
class TrackOutlineCache;

// Everything one picture of the map is drawn from.
struct MapScene {
    MapScene(const RouteMap& routeMap, const MapViewport& view) : map(routeMap), viewport(view) {}

    const RouteMap& map;
    const MapViewport& viewport;
    const RasterImage* image = nullptr;
    std::optional<CachedGeoPoint> fix; // a valid current fix
    double course = 0.0;               // degrees
    // The guide's target, on the track back while track back is active, else on the
    // orientating track.
    std::optional<CachedGeoPoint> target;
    bool trackBackActive = false;
    // The tools' marks.
    std::optional<QRect> zoomWindow;
    std::optional<QLine> distanceLine;
    QPolygon multicircuit; // the vertices and, last, the stylus
    QString readout;       // the distance or track-maker text; empty while hidden
    // The view's outlines of its tracks; without it every track is thinned afresh.
    TrackOutlineCache* outlines = nullptr;
};

// Draws the map on any painter, in this order: white, the picture, waypoints with names, the
// current track in blue, the orientating track in red with its start and end marks, the track
// back and the guide's target, the loaded tracks in black, the position arrow, the tools'
// marks, the scale bar and the readout.
class MapPainter {
public:
    static void paint(QPainter& painter, const QRect& clip, const MapScene& scene);
    // Draws those parts of the polyline that can put pixels inside the clip.
    static void drawPolylineWithin(QPainter& painter, const QPolygon& line, const QRect& clip);

private:
    static void paintImage(QPainter& painter, const MapScene& scene);
    static void paintWaypoints(QPainter& painter, const MapScene& scene);
    static void paintTrack(QPainter& painter, const QRect& clip, const MapScene& scene, const Track& track,
                           const QColor& colour, bool icons);
    static void paintTarget(QPainter& painter, const MapScene& scene);
    static void paintArrow(QPainter& painter, const QRect& clip, const MapScene& scene);
    static void paintTools(QPainter& painter, const MapScene& scene);
    static void paintScaleBar(QPainter& painter, const QRect& clip, const MapScene& scene);
};

} // namespace korv
