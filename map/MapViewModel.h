#pragma once

#include "map/MapFollow.h"
#include "map/MapTools.h"
#include "map/MapViewport.h"
#include "map/MapZoom.h"
#include "map/TrackOutlineCache.h"
#include "map/TrackPointRefresh.h"
#include "map/TrackMaker.h"

#include <QSize>

#include <functional>

struct GPSInfo;

namespace korv {

class MapSurface;
class Prompter;
struct MapScene;
class RasterImage;
class RouteGuidance;
class RouteMap;
class RoutePoint;

// One opening of the map: its projection, zoom, tools and following of the fix, and what it
// keeps of itself in the route map between openings (the centre and the scale). The window
// that shows it forwards its size, the stylus and the loop's fixes here and paints the scene.
class MapViewModel {
public:
    MapViewModel(RouteMap& map, const GPSInfo& fix, MapSurface& surface,
                 std::function<void()> settingsChanged = {});

    // The remembered centre and scale, or, without them, fit all once the client has a size.
    void open(QSize client);
    // Remembers the centre and the scale (never negative) in the route map.
    void close();
    void resize(QSize client);

    // The frame's commands. A multicircuit measurement in progress starts again after them.
    void fitAll();
    void zoomIn();
    void zoomOut();
    void selectTool(MapTool tool);
    // The track maker's button: the tool, with its questions.
    void startTrackMaker(Prompter& prompter, bool firstInFrame);

    // The loop's report of a new fix.
    void onFix();
    // The current track kept a point.
    void onTrackPoint(const RoutePoint& point);

    void setImage(const RasterImage* image) { image_ = image; }
    // Adds the guide's target and whether track back leads, when guidance is there.
    std::function<void(MapScene&)> guidance;
    // The guidance hook over the program's two guides: the track-back guide's target while
    // track back leads, else the orientating-track guide's. Null: no target.
    void showTargetsOf(const RouteGuidance* guides);
    // A guide's target moved: the dot's square at the point is painted again, and so is the
    // dot last painted, wherever the guide's target was before.
    void invalidateTargetMark(const RoutePoint& point);
    // What the map shows now, tools included.
    void fillScene(MapScene& scene) const;

    MapViewport& viewport() { return viewport_; }
    const MapViewport& viewport() const { return viewport_; }
    MapZoom& zoom() { return zoom_; }
    MapTools& tools() { return tools_; }
    const MapTools& tools() const { return tools_; }
    TrackMaker& trackMaker() { return maker_; }
    RouteMap& routeMap() { return map_; }
    const GPSInfo& fix() const { return fix_; }

private:
    void rearmed(const std::function<void()>& command);
    void invalidateDot(std::optional<QPoint> at);
    void applyFit();

    RouteMap& map_;
    const GPSInfo& fix_;
    MapSurface& surface_;
    const RasterImage* image_ = nullptr;
    MapViewport viewport_;
    MapZoom zoom_;
    MapTools tools_;
    TrackMaker maker_;
    MapFollow follow_;
    TrackPointRefresh refresh_;
    mutable TrackOutlineCache outlines_;
    bool fitWhenSized_ = false;
    // Where the target dot was in the last scene.
    mutable std::optional<CachedGeoPoint> shownTarget_;
};

} // namespace korv
