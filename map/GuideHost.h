#pragma once

namespace korv {

class RouteGuide;
class RoutePoint;

// What a guide asks of the guidance around it: the other guide, the track-back mode, the
// dashboard's Track fields and the map's target mark.
class GuideHost {
public:
    virtual ~GuideHost() = default;

    virtual void resetBothGuides() = 0;
    virtual bool trackBackMode() const = 0;
    // The orientating-track guide has found its track again during track back.
    virtual void switchTrackBackOff() = 0;
    // The Track fields take the guide's current target (or lose theirs) and are refreshed.
    virtual void publishTarget(const RouteGuide& guide) = 0;
    virtual void refreshTrackFields() = 0;
    // The map's mark around a target is to be drawn again; nothing while there is no map.
    virtual void invalidateTargetMark(const RoutePoint& /*point*/) {}
};

} // namespace korv
