#pragma once

#include "map/TrackFields.h"

namespace korv {

class FieldPool;
class TripCounters;

// The Track fields of a dashboard's field pool, refreshed through its counters.
class DashboardTrackFields : public TrackFields {
public:
    DashboardTrackFields(FieldPool& pool, TripCounters& counters) : pool_(pool), counters_(counters) {}

    void showTarget(const RoutePoint* target, bool trackBack) override;
    void refresh() override;

private:
    FieldPool& pool_;
    TripCounters& counters_;
};

} // namespace korv
