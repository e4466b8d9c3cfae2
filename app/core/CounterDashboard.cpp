/*
 * Forwards dashboard calls: updateMeaning goes straight to the counters, while the tick and the
 * calls after each sentence type go to the refresh schedule.
 */
#include "app/core/CounterDashboard.h"

namespace korv {

void CounterDashboard::updateMeaning(int32_t meaningId) {
    counters_.refresh(meaningId);
}

void CounterDashboard::tickCounters() {
    schedule_.tick();
}

void CounterDashboard::afterGll() {
    schedule_.afterGll();
}

void CounterDashboard::afterGga() {
    schedule_.afterGga();
}

void CounterDashboard::afterGsa() {
    schedule_.afterGsa();
}

void CounterDashboard::afterGsv() {
    schedule_.afterGsv();
}

void CounterDashboard::afterRmc() {
    schedule_.afterRmc();
}

} // namespace korv
