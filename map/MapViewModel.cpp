/*
 * Turns commands, tool choices and position reports into changes of the projection, and gathers
 * what is to be painted. Changes go to the viewport or the tools, and the surface is asked for
 * repaints; fillScene later reads the state of that moment. A session starts with open, which
 * restores the saved view or asks for a fit that waits in fitWhenSized_ until resize brings a
 * usable size. At the end, close writes the view back to the route map.
 */
#include "map/MapViewModel.h"

#include "map/MapFit.h"
#include "map/MapPainter.h"
#include "map/MapSurface.h"
#include "map/RememberedPicture.h"
#include "map/RouteGuidance.h"
#include "navdata/RouteMap.h"
#include "positioning/sentrel2.h"

#include <algorithm>
#include <cmath>

namespace korv {

MapViewModel::MapViewModel(RouteMap& map, const GPSInfo& fix, MapSurface& surface,
                           std::function<void()> settingsChanged)
    : map_(map), fix_(fix), surface_(surface), viewport_(map, std::move(settingsChanged)),
      tools_(viewport_, zoom_, surface_), maker_(viewport_, map_, surface_),
      follow_(viewport_, surface_) {
    // maker_ is declared after tools_, so it does not exist yet while tools_ is constructed; it is
    // handed over here.
    tools_.setTrackMaker(&maker_);
}

void MapViewModel::open(QSize client) {
    viewport_.setClient(client);
    if (map_.mapCentre.isValid() && map_.mapScale != 0.0) {
        zoom_.index = 1;
        viewport_.setCentre(map_.mapCentre);
        viewport_.setScale(map_.mapScale);
    } else {
        fitWhenSized_ = true;
        applyFit();
    }
    tools_.select(MapTool::Scrolling);
    // Index 1 is at neither end of the zoom table, so neither zoom command stops on the index
    // alone: both go on to compare the real scale.
    zoom_.index = 1;
}

// A map that never got a scale stores 0, which the next open takes as nothing remembered and
// answers with a fit.
void MapViewModel::close() {
    map_.mapScale = std::max(viewport_.scale(), 0.0);
    map_.mapCentre = viewport_.centre();
}

void MapViewModel::resize(QSize client) {
    viewport_.setClient(client);
    applyFit();
}

// Before its first resize the window has no size; a fit then would divide by nothing.
void MapViewModel::applyFit() {
    if (!fitWhenSized_ || viewport_.client().isEmpty())
        return;
    // Cleared before the computation, so a map that yields no view is not tried again at each
    // resize.
    fitWhenSized_ = false;
    map_.recomputeBounds();
    const std::optional<MapFit::View> view =
        MapFit::compute(map_, image_, fix_.position, viewport_.client());
    if (!view)
        return;
    // setScale ignores an unchanged value; forgetting it first lets a repeated fit still signal
    // the settings and renew the placement.
    if (view->centre.equals(viewport_.centre()) && view->scale == viewport_.scale())
        viewport_.clearScale();
    viewport_.setCentre(view->centre);
    viewport_.setScale(view->scale);
    zoom_.index = 1;
}

// The calculator is put away before the command and selected afresh after it. The whole map is
// repainted even when the command changed nothing.
void MapViewModel::rearmed(const std::function<void()>& command) {
    const bool measuring = tools_.tool() == MapTool::MulticircuitCalculator;
    if (measuring)
        tools_.select(MapTool::None);
    command();
    if (measuring)
        tools_.select(MapTool::MulticircuitCalculator);
    surface_.invalidateAll();
}

void MapViewModel::fitAll() {
    rearmed([this] {
        fitWhenSized_ = true;
        applyFit();
    });
}

void MapViewModel::zoomIn() {
    rearmed([this] {
        if (const auto scale = zoom_.zoomIn(viewport_.scale()))
            viewport_.setScale(*scale);
    });
}

void MapViewModel::zoomOut() {
    rearmed([this] {
        if (const auto scale = zoom_.zoomOut(viewport_.scale()))
            viewport_.setScale(*scale);
    });
}

// The outgoing tool decides what is repainted, so it is asked before select replaces it.
void MapViewModel::selectTool(MapTool tool) {
    if (tools_.tool() == MapTool::MulticircuitCalculator)
        surface_.invalidateAll();
    else if (tools_.tool() == MapTool::TrackMaker)
        surface_.invalidate(tools_.readoutArea());
    tools_.select(tool);
}

void MapViewModel::startTrackMaker(Prompter& prompter, bool firstInFrame) {
    const bool wasOn = tools_.tool() == MapTool::TrackMaker;
    if (!wasOn)
        selectTool(MapTool::TrackMaker);
    maker_.start(prompter, firstInFrame, wasOn);
    surface_.invalidate(tools_.readoutArea());
}

void MapViewModel::onFix() {
    if (!fix_.position.isValid())
        return;
    follow_.onFix(fix_.position, map_.accompaniment != 0, tools_.stylusDown());
}

void MapViewModel::onTrackPoint(const RoutePoint& point) {
    if (tools_.stylusDown())
        return;
    if (const auto area = refresh_.next(viewport_, point))
        surface_.invalidate(*area);
}

// The hook keeps the plain pointer and reads the mode anew for each scene: guides must outlive it,
// or be replaced by a call with null.
void MapViewModel::showTargetsOf(const RouteGuidance* guides) {
    if (!guides) {
        guidance = {};
        return;
    }
    guidance = [guides](MapScene& scene) {
        scene.trackBackActive = guides->trackBackMode();
        const RouteGuide& guide = scene.trackBackActive ? guides->trackBackGuide() : guides->orientatingGuide();
        if (const RoutePoint* target = guide.currentTarget()) {
            scene.target = CachedGeoPoint();
            *scene.target = target->data.position;
        }
    };
}

void MapViewModel::invalidateDot(std::optional<QPoint> at) {
    if (!at)
        return;
    // The dot's radius is 6 px; one more each side for the outline's antialiasing.
    const QRect square(*at - QPoint(7, 7), QSize(15, 15));
    const QRect client(QPoint(0, 0), viewport_.client());
    if (square.intersects(client))
        surface_.invalidate(square & client);
}

void MapViewModel::invalidateTargetMark(const RoutePoint& point) {
    invalidateDot(viewport_.project(point));
    if (shownTarget_)
        invalidateDot(viewport_.project(*shownTarget_));
}

void MapViewModel::fillScene(MapScene& scene) const {
    // A picture without its two points has no place on the ground: it is not drawn at all.
    scene.image = RememberedPicture::calibrated(map_) ? image_ : nullptr;
    scene.outlines = &outlines_;
    if (fix_.position.isValid()) {
        scene.fix = CachedGeoPoint();
        *scene.fix = fix_.position;
        scene.course = std::isfinite(fix_.course) ? fix_.course : 0.0;
    }
    if (guidance)
        guidance(scene);
    // Taken after the guidance hook has set the target, and kept as a place, not a pixel, so that
    // invalidateTargetMark can project it in the current view.
    shownTarget_ = scene.target;
    scene.zoomWindow = tools_.zoomWindow();
    scene.distanceLine = tools_.distanceLine();
    scene.multicircuit = tools_.multicircuit();
    scene.readout = tools_.readout();
}

} // namespace korv
