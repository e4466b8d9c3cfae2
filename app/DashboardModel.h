#pragma once

#include "app/CounterDashboard.h"
#include "dashboard/ArmingMemory.h"
#include "dashboard/CounterCommands.h"
#include "dashboard/CounterHooks.h"
#include "dashboard/DeviceClock.h"
#include "dashboard/FieldPool.h"
#include "dashboard/MeaningDefaults.h"
#include "dashboard/MeaningTable.h"
#include "dashboard/RefreshSchedule.h"
#include "dashboard/TripCounters.h"
#include "dashboard/ValueDisplay.h"
#include "dashboard/ValueFormatter.h"
#include "positioning/sentrel2.h"
#include "resources/Language.h"

#include <cstddef>

namespace korv {

// The dashboard without a window, wired as the program runs it: the meaning table, the field
// pool with the counters' hooks, the trip counters with their commands and refresh schedule,
// and the value formats, so that a refresh takes the counter's step and then writes the value
// text. The view plugs its drawing in as the display's view and its own hooks behind the
// counters'; the timer handler drives it through loopDashboard().
class DashboardModel {
  public:
    // The record and the clock must outlive the model.
    DashboardModel(std::size_t fieldCount, GPSInfo& record, const DeviceClock& clock,
                   Language language = Language::English);
    DashboardModel(const DashboardModel&) = delete;
    DashboardModel& operator=(const DashboardModel&) = delete;

    MeaningTable& meanings() { return meanings_; }
    MeaningDefaults& defaults() { return defaults_; }
    FieldPool& pool() { return pool_; }
    TripCounters& counters() { return counters_; }
    CounterCommands& commands() { return commands_; }
    CounterHooks& hooks() { return hooks_; }
    RefreshSchedule& schedule() { return schedule_; }
    ValueFormatter& formatter() { return formatter_; }
    ValueDisplay& display() { return display_; }
    LoopDashboard& loopDashboard() { return loopDashboard_; }
    GPSInfo& record() { return counters_.record(); }

  private:
    MeaningTable meanings_;
    MeaningDefaults defaults_;
    FieldPool pool_;
    ArmingMemory arming_;
    ValueFormatter formatter_;
    ValueDisplay display_;
    TripCounters counters_;
    CounterCommands commands_;
    CounterHooks hooks_;
    RefreshSchedule schedule_;
    CounterDashboard loopDashboard_;
};

} // namespace korv
