#pragma once

#include "map/MapTool.h"

#include <QLine>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

namespace korv {

class MapSurface;
class MapViewport;
class MapZoom;
class TrackMaker;

// The stylus on the map: which tool is on and what a press, a move and a release do with it.
// Scrolling pans by the stylus' run, the zoom window zooms into the dragged rectangle, the
// curvimeter measures the path drawn, the distance calculator the straight line from the press
// point and the multicircuit calculator a polyline of its release points. Distances are in
// kilometres: pixels over the scale.
class MapTools {
public:
    static constexpr int kScaleBarHeight = 22;

    MapTools(MapViewport& viewport, MapZoom& zoom, MapSurface& surface);

    // Any tool stops the stylus and hides the readout; the multicircuit calculator starts
    // from nothing, and leaving it forgets its vertices.
    void select(MapTool tool);
    // The stylus of the TrackMaker tool goes to it.
    void setTrackMaker(TrackMaker* maker) { maker_ = maker; }
    MapTool tool() const { return tool_; }

    void press(QPoint at);
    void move(QPoint to);
    void release(QPoint at);

    bool stylusDown() const { return down_; }
    // Down and not moved from the press point: a tap and hold.
    bool holding() const { return down_ && current_ == press_; }
    QPoint pressPoint() const { return press_; }
    bool frozen() const { return frozen_; }
    // The context menu takes the stylus: the scroll in progress is dropped.
    void unfreeze() { frozen_ = false; }
    // The stylus went up where the tools do not see it (in the menu).
    void lift() { down_ = false; }
    // While the menu is open a purely sideways pan is not made.
    void setMenuOpen(bool open) { menuOpen_ = open; }
    // Right and down are positive.
    void panBy(int dx, int dy);

    double distance() const { return distance_; }
    double multicircuitLength() const { return multicircuitLength_; }
    const std::vector<QPoint>& vertices() const { return vertices_; }

    // What the painter shows of the tools.
    std::optional<QRect> zoomWindow() const;
    std::optional<QLine> distanceLine() const;
    QPolygon multicircuit() const;
    // The readout, "%6.3fkm" of the distance; empty while hidden.
    QString readout() const;
    static QString kilometres(double km);
    QRect readoutArea() const;

private:
    double pixelsToKm(double pixels) const;
    void invalidateFrame(QPoint corner);
    void invalidateLine(QPoint from, QPoint to, int grow);
    void zoomTo(QRect window);
    void setDistance(double km);

    MapViewport& viewport_;
    MapZoom& zoom_;
    MapSurface& surface_;
    TrackMaker* maker_ = nullptr;
    MapTool tool_ = MapTool::None;
    bool down_ = false;
    bool frozen_ = false;
    bool menuOpen_ = false;
    bool showText_ = false;
    QPoint press_;
    QPoint current_;
    QPoint previous_;
    double distance_ = 0.0;
    std::vector<QPoint> vertices_;
    double multicircuitLength_ = 0.0;
};

} // namespace korv
