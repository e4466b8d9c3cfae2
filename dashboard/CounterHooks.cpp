#include "dashboard/CounterHooks.h"

#include "dashboard/CounterCommands.h"
#include "dashboard/TripCounters.h"

namespace korv {

CounterHooks::CounterHooks(TripCounters& counters, CounterCommands& commands, FieldHooks* next)
    : counters_(counters), commands_(commands), next_(next ? next : &none_) {}

void CounterHooks::rebuildFonts(CField& field) {
    next_->rebuildFonts(field);
}

void CounterHooks::refreshField(CField& field) {
    counters_.refresh(field);
}

void CounterHooks::refreshMeaning(int32_t meaningId) {
    counters_.refresh(meaningId);
}

void CounterHooks::redrawTravelFields() {
    counters_.redrawTravelFields();
}

void CounterHooks::invalidate(CField& field) {
    next_->invalidate(field);
}

void CounterHooks::setModified() {
    next_->setModified();
}

TapAction CounterHooks::tapActionFor(CField& field, int32_t command) {
    if (CounterCommands::isCounterTap(command))
        return commands_.tapActionFor(field, command);
    return next_->tapActionFor(field, command);
}

bool CounterHooks::handleFieldCommand(CField& field, int32_t command) {
    return commands_.handleCommand(field, command) || next_->handleFieldCommand(field, command);
}

} // namespace korv
