/*
 * Puts the guide's target and its caption into each Track field of the pool, then has the trip
 * counters refresh those fields.
 */
#include "map/DashboardTrackFields.h"

#include "dashboard/FieldPool.h"
#include "dashboard/MeaningId.h"
#include "dashboard/TripCounters.h"

namespace korv {

void DashboardTrackFields::showTarget(const RoutePoint* target, bool trackBack) {
    for (Field* f : pool_.fieldsOf(MeaningId::Track)) {
        // A null target writes an empty point, so the previous one does not linger.
        f->state.targetWaypoint = target ? *target : RoutePoint{};
        f->state.captionEnglish = trackBack ? "Track back" : "Track";
        f->state.captionRussian = trackBack ? "Track back" : "Трек";
    }
    refresh();
}

void DashboardTrackFields::refresh() { counters_.refresh(MeaningId::Track); }

} // namespace korv
