/*
 * Sits in the chain of field hooks and sends counter work to TripCounters for refreshes and to
 * CounterCommands for taps and menu commands. What the counters do not take goes on through
 * ForwardingHooks.
 */
#include "dashboard/CounterHooks.h"

#include "dashboard/CounterCommands.h"
#include "dashboard/TripCounters.h"

namespace korv {

CounterHooks::CounterHooks(TripCounters& counters, CounterCommands& commands, FieldHooks* next)
    : ForwardingHooks(next), counters_(counters), commands_(commands) {}

void CounterHooks::refreshField(Field& field) {
    counters_.refresh(field);
}

void CounterHooks::refreshMeaning(int32_t meaningId) {
    counters_.refresh(meaningId);
}

void CounterHooks::redrawTravelFields() {
    counters_.redrawTravelFields();
}

TapAction CounterHooks::tapActionFor(Field& field, int32_t command) {
    // Counter taps stop here, so the next hooks never see them.
    if (CounterCommands::isCounterTap(command))
        return commands_.tapActionFor(field, command);
    return ForwardingHooks::tapActionFor(field, command);
}

// The next hooks get the command only after the counters refuse it, for instance because the field
// shows another meaning.
bool CounterHooks::handleFieldCommand(Field& field, int32_t command) {
    return commands_.handleCommand(field, command) ||
           ForwardingHooks::handleFieldCommand(field, command);
}

} // namespace korv
