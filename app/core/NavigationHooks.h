#pragma once

#include "app/core/LoopHooks.h"

namespace korv {

class GuidanceParts;
class Recorders;

// The polling loop's hooks of the running program: the track recorders, the route map's per-fix
// step (proximity sounds and guidance) and the CSV logs. The map view joins them here as it
// comes.
//
// The recorders and the route map start at the first good fix of the run (moving, no warning, a
// position, fair precision). Before it the receiver may still be reporting a stale or drifting
// position, and a track would start with a point where the user never was.
class NavigationHooks : public LoopHooks {
public:
    explicit NavigationHooks(Recorders& recorders) : recorders_(recorders) {}

    // Null: no route-map step.
    void setGuidance(GuidanceParts* guidance) { guidance_ = guidance; }

    bool currentTrackLogging() const override;
    void recordCurrentTrack(const GPSInfo& fix, bool endMark) override;
    void recordTrackBack(const GPSInfo& fix, bool endMark) override;
    void routeMapStep(const GPSInfo& fix, bool endMark) override;
    void csvTick(double seconds, bool positionReported) override;
    void csvEnd() override;
    // The live map view, while there is one.
    bool mapViewOpen() const override;
    void postToMapView(int32_t message) override;

private:
    bool recordable(const GPSInfo& fix);

    Recorders& recorders_;
    GuidanceParts* guidance_ = nullptr;
    bool goodFixSeen_ = false;
};

} // namespace korv
