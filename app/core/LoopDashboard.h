#pragma once

#include <cstdint>

namespace korv {

// The dashboard as the timer handler drives it: the counters' tick before the poll, one row
// of refreshes per accepted sentence after it, and single meanings (the local clocks). The
// handler decides when each runs; the rows themselves are the dashboard's refresh schedule.
class LoopDashboard {
  public:
    virtual ~LoopDashboard() = default;

    // Every field showing the meaning: the counter's step, the value text, drawn.
    virtual void updateMeaning(int32_t meaningId) = 0;

    // Stop-watches, then the acceleration timers, then the travel timers while one is armed.
    virtual void tickCounters() = 0;

    // The work of one accepted sentence. The loop calls them in the order GLL, GGA, GSA, GSV,
    // RMC; the GGA row comes after the loop has recomputed the variometer.
    virtual void afterGll() = 0;
    virtual void afterGga() = 0;
    virtual void afterGsa() = 0;
    virtual void afterGsv() = 0;
    virtual void afterRmc() = 0;
};

} // namespace korv
