#pragma once

// A route map with both guides, driven fix by fix on a local plane: points and fixes are
// placed in metres east and north of one origin, and the Track fields' calls are recorded.

#include "map/RouteGuidance.h"
#include "map/TrackFields.h"
#include "navdata/RouteMap.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace korv::test {

class RecordingTrackFields : public TrackFields {
public:
    struct Shown {
        bool hasTarget = false;
        CachedGeoPoint target;
        bool trackBack = false;
    };
    void showTarget(const RoutePoint* target, bool trackBack) override {
        Shown s;
        s.hasTarget = target != nullptr;
        if (target)
            s.target = target->data.position;
        s.trackBack = trackBack;
        shown.push_back(s);
    }
    void refresh() override { ++refreshes; }

    std::vector<Shown> shown;
    int refreshes = 0;
};

inline CachedGeoPoint origin() {
    CachedGeoPoint o;
    o.set(55.75 * std::numbers::pi / 180.0, 37.62 * std::numbers::pi / 180.0);
    return o;
}

inline CachedGeoPoint placeAt(double east, double north) {
    CachedGeoPoint p;
    p.moveBy(origin(), east, north);
    return p;
}

inline RoutePoint routePointAt(double east, double north) {
    RoutePoint p;
    p.data.position = placeAt(east, north);
    return p;
}

struct GuideRig {
    GuideRig() : guidance(map, position) {
        guidance.setTrackFields(&fields);
        guidance.startUp();
        fields.shown.clear();
        fields.refreshes = 0;
    }

    void orPoint(double east, double north) { map.orientatingTrack().add(routePointAt(east, north)); }
    void backPoint(double east, double north) { map.trackBack().add(routePointAt(east, north)); }

    // One dispatched fix: the offsets of the last one are forgotten first, as the dispatcher does.
    void fix(double east, double north, double course = 90.0, double speedKnots = 10.0) {
        position = placeAt(east, north);
        map.invalidateOffsets(RoutePoint::kCurrentFixKey);
        GuideFix f;
        f.position = position;
        f.courseDegrees = course;
        f.speedKnots = speedKnots;
        guidance.step(f);
    }

    RouteGuide& orGuide() { return guidance.orientatingGuide(); }

    RouteMap map;
    CachedGeoPoint position;
    RecordingTrackFields fields;
    RouteGuidance guidance;
};

} // namespace korv::test
