#pragma once

#include "positioning/sentrel2.h"

#include <cstdint>

namespace korv {

// The parts the timer handler hands each fix to besides the dashboard: the track recorders,
// the route map's proximity sounds and guidance, the CSV logs and the map view. Every
// operation does nothing here; each of those parts overrides its own.
class LoopHooks {
  public:
    virtual ~LoopHooks() = default;

    virtual bool currentTrackLogging() const { return false; }
    // endMark is set once at the end of a replayed log.
    virtual void recordCurrentTrack(const GPSInfo&, bool /*endMark*/) {}
    virtual void recordTrackBack(const GPSInfo&, bool /*endMark*/) {}
    virtual void routeMapStep(const GPSInfo&, bool /*endMark*/) {}

    // positionReported false: the record's position is the home position of an attach, not a
    // fix, and the rows leave it out.
    virtual void csvTick(double /*seconds*/, bool /*positionReported*/) {}
    virtual void csvEnd() {}

    virtual bool mapViewOpen() const { return false; }
    virtual void postToMapView(int32_t /*message*/) {}
};

} // namespace korv
