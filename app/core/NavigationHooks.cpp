#include "app/core/NavigationHooks.h"

#include "app/core/FixFilter.h"
#include "app/core/GuidanceParts.h"
#include "map/LiveMapView.h"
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

// The same first good fix: a guide started from a place the user is not at searches from
// there, and the waypoints around it would sound.
void NavigationHooks::routeMapStep(const GPSInfo& fix, bool endMark) {
    if (guidance_ && recordable(fix))
        guidance_->step(fix, endMark);
}

void NavigationHooks::csvTick(double seconds, bool positionReported) {
    recorders_.csvTick(seconds, positionReported);
}

void NavigationHooks::csvEnd() { recorders_.csvEnd(); }

bool NavigationHooks::mapViewOpen() const { return LiveMapView::current() != nullptr; }

void NavigationHooks::postToMapView(int32_t message) {
    if (LiveMapView::Target* view = LiveMapView::current())
        view->post(message);
}

} // namespace korv
