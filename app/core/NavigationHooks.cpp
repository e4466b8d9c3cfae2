#include "app/core/NavigationHooks.h"

#include "app/core/FixFilter.h"
#include "recording/Recorders.h"

namespace korv {

bool NavigationHooks::currentTrackLogging() const { return recorders_.currentTrackLogging(); }

bool NavigationHooks::recordable(const GPSInfo& fix) {
    goodFixSeen_ = goodFixSeen_ || FixFilter::isGood(fix);
    return goodFixSeen_;
}

void NavigationHooks::recordCurrentTrack(const GPSInfo& fix, bool endMark) {
    if (recordable(fix))
        recorders_.recordCurrentTrack(fix, endMark);
}

void NavigationHooks::recordTrackBack(const GPSInfo& fix, bool endMark) {
    if (recordable(fix))
        recorders_.recordTrackBack(fix, endMark);
}

void NavigationHooks::csvTick(double seconds) { recorders_.csvTick(seconds); }

void NavigationHooks::csvEnd() { recorders_.csvEnd(); }

} // namespace korv
