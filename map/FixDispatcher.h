#pragma once

#include "geo/CachedGeoPoint.h"
#include "map/AnnouncedPoints.h"
#include "map/GuideFix.h"

#include <array>
#include <cstddef>
#include <functional>

namespace korv {

class PointCollection;
class RouteGuidance;
class RouteMap;
class RoutePoint;
class SoundPlayer;

// One step of the route map per fix the polling loop hands over: fixes less than 5 m from the
// last one handled are passed over; otherwise the offsets from the fix are forgotten, the
// waypoints that have come within their radius sound, and the guides move on, with the
// orientating track's or, in track back, the track back's points sounding too.
class FixDispatcher {
public:
    static constexpr double kGateMetres = 5.0;

    struct Sound {
        std::size_t entry = 0;
        std::size_t index = 0;
        const RoutePoint* point = nullptr;
        double distanceMetres = 0.0;
    };

    FixDispatcher(RouteMap& routeMap, RouteGuidance& guidance, SoundPlayer& player);

    // False when nothing was done: an invalid fix, the end of a replayed log, or a fix within
    // the gate of the last one.
    bool dispatch(const GuideFix& fix, bool final);
    // The proximity check of one collection of the route map.
    void soundPass(std::size_t entry);

    const CachedGeoPoint& lastHandled() const { return last_; }
    const AnnouncedPoints& announced(std::size_t entry) const { return announced_.at(entry); }

    // Told of every point that sounds, before it is played.
    std::function<void(const Sound&)> onSound;

private:
    RouteMap& routeMap_;
    RouteGuidance& guidance_;
    SoundPlayer& player_;
    CachedGeoPoint last_;
    // The collections that sound: the waypoints, the orientating track and the track back.
    std::array<AnnouncedPoints, 4> announced_;
};

} // namespace korv
