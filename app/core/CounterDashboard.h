#pragma once

#include "app/core/LoopDashboard.h"
#include "dashboard/RefreshSchedule.h"
#include "dashboard/TripCounters.h"

namespace korv {

// The program's dashboard for the timer handler: the refresh schedule's rows and the
// counters' refresh of one meaning.
class CounterDashboard : public LoopDashboard {
  public:
    CounterDashboard(TripCounters& counters, RefreshSchedule& schedule)
        : counters_(counters), schedule_(schedule) {}

    void updateMeaning(int32_t meaningId) override;
    void tickCounters() override;
    void afterGll() override;
    void afterGga() override;
    void afterGsa() override;
    void afterGsv() override;
    void afterRmc() override;

  private:
    TripCounters& counters_;
    RefreshSchedule& schedule_;
};

} // namespace korv
