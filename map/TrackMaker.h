#pragma once

#include "map/StrokeFilter.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace korv {

class MapSurface;
class MapViewport;
class Prompter;
class RouteMap;

// Drawing a new orientating track with the stylus: each stroke is thinned by the or.track
// making rules (in screen pixels) and the points kept are added to the or.track at the places
// they cover on the map. The readout is the or.track's length in kilometres.
class TrackMaker {
public:
    static constexpr std::size_t kMaxStroke = 5000;

    TrackMaker(MapViewport& viewport, RouteMap& map, MapSurface& surface);

    // The frame's button. The first start in a frame offers to show a hidden or.track; a start
    // from off offers to delete the or.track there is.
    void start(Prompter& prompter, bool firstInFrame, bool wasOn);

    void press(QPoint at);
    void move(QPoint to);
    void release(QPoint at);

    QString readout() const;
    // The or.track was changed elsewhere (the track sheet): the readout shows its length again.
    void refreshReadout() { km_ = orTrackKm(); }
    double orTrackKm() const;
    const std::vector<QPoint>& stroke() const { return stroke_; }

    StrokeFilter::Rules rules;
    // The or.track making rules as they stand at each stroke's end (the track sheet may change
    // them while the map is open); none: the rules above.
    std::function<StrokeFilter::Rules()> makingRules;
    // Both route guides start again on the changed track.
    std::function<void()> resetGuides;

private:
    void convert();
    void resetBoth();

    MapViewport& viewport_;
    RouteMap& map_;
    MapSurface& surface_;
    std::vector<QPoint> stroke_;
    QPoint last_;
    double km_ = 0.0;
    std::optional<StrokeFilter::Pixel> lastAccepted_;
};

} // namespace korv
