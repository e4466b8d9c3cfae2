#pragma once

#include "dashboard/ForwardingHooks.h"

namespace korv {

class CounterCommands;
class TripCounters;

// The field pool's hooks with the counters plugged in: refreshes, the travel captions, the
// counters' tap actions and commands go to the counters; everything else (fonts, redraws,
// the modified flag, other commands and tap actions) goes on to the next hooks.
class CounterHooks : public ForwardingHooks {
public:
    CounterHooks(TripCounters& counters, CounterCommands& commands, FieldHooks* next = nullptr);

    void refreshField(Field& field) override;
    void refreshMeaning(int32_t meaningId) override;
    void redrawTravelFields() override;
    TapAction tapActionFor(Field& field, int32_t command) override;
    bool handleFieldCommand(Field& field, int32_t command) override;

private:
    TripCounters& counters_;
    CounterCommands& commands_;
};

} // namespace korv
