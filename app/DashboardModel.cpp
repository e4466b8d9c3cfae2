/*
 * Wires the windowless dashboard together, each part being handed references to the ones it works
 * on.
 */
#include "app/DashboardModel.h"

namespace korv {

DashboardModel::DashboardModel(std::size_t fieldCount, GPSInfo& record, const DeviceClock& clock,
                               Language language)
    : pool_(fieldCount, meanings_, defaults_), formatter_(clock, language), display_(formatter_),
      counters_(pool_, record, arming_, &display_), commands_(counters_),
      hooks_(counters_, commands_), schedule_(counters_), loopDashboard_(counters_, schedule_) {
    // Set here because the hooks need the counters, which in turn need the pool.
    pool_.setHooks(&hooks_);
}

} // namespace korv
