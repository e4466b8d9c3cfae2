#pragma once

#include "app/core/CounterDashboard.h"
#include "dashboard/ArmingMemory.h"
#include "dashboard/ButtonActions.h"
#include "dashboard/CounterCommands.h"
#include "dashboard/CounterHooks.h"
#include "dashboard/DeviceClock.h"
#include "dashboard/FieldOptions.h"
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
#include <functional>
#include <memory>

namespace korv {

class FieldGrid;
class Prompter;
class RouteMap;
class ValueChooser;

// The dashboard without a window, wired as the program runs it: the meaning table, the field
// pool with the counters' hooks, the trip counters with their commands and refresh schedule,
// and the value formats, so that a refresh takes the counter's step and then writes the value
// text. The view plugs its drawing in as the display's view and its own hooks behind the
// counters'; the timer handler drives it through loopDashboard().
//
// Once the view has its grid, wireEditing() puts the editing parts between the counters and
// the view, in the order a field command travels: the counters' commands, the field options,
// the grid's own commands, the buttons' tap actions, then the view's hooks.
class DashboardModel {
  public:
    // What editing needs from the program around the dashboard. Only the grid and the button
    // host are required; a missing part disables the commands that need it.
    struct EditingParts {
        FieldGrid& grid;
        ButtonHost& buttons;
        // The waypoint choice of Waypoint fields.
        const RouteMap* routeMap = nullptr;
        // The clock "Set As GPS Time" sets; the display clock is never set.
        DeviceClock* settableClock = nullptr;
        // The sentence flags accumulated since the source was attached (ReceiverLink).
        std::function<int32_t()> sentenceFlags = {};
        // The value picker dialog of the targets, the threshold and the altitude shift.
        ValueChooser* chooser = nullptr;
        // Message boxes: the reset questions and the clock's refusal. Give the plain prompter,
        // not one that counts boxes: the model counts them among the open modal boxes itself.
        // Without one every reset that asks is answered No.
        Prompter* prompter = nullptr;
        // The program's confirmResets setting as it is at the moment of a reset; without it the
        // counters' own switch alone decides.
        std::function<bool()> confirmResets = {};
        // The editors' and buttons' settings sheet at a page index.
        std::function<void(int pageIndex)> openSettingsPage = {};
    };

    // The record and the clock must outlive the model.
    DashboardModel(std::size_t fieldCount, GPSInfo& record, const DeviceClock& clock,
                   Language language = Language::English);
    ~DashboardModel();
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

    // Builds the editing chain; the view's hooks, set on hooks() before, stay last. The parts
    // must outlive the model, or a later wireEditing. Calling it again replaces the chain.
    void wireEditing(const EditingParts& parts);
    bool editingWired() const { return editing_ != nullptr; }
    // The field options of the chain, for the menus' state (null before wireEditing).
    const FieldOptions* options() const;
    // The hooks at the end of the chain: the view's drawing, fonts and modified flag.
    void setViewHooks(FieldHooks* view);

  private:
    struct Editing;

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
    std::unique_ptr<Editing> editing_;
};

} // namespace korv
