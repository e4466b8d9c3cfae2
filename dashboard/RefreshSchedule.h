#pragma once

#include <cstdint>
#include <functional>

namespace korv {

class TripCounters;

// The order in which the dashboard's meanings are refreshed after a poll, on each 250 ms
// tick and after a settings file is loaded. The polling loop calls it; everything it
// refreshes goes through TripCounters::refresh, so counters take their steps here too.
class RefreshSchedule {
public:
    explicit RefreshSchedule(TripCounters& counters) : counters_(counters) {}

    // The rows of every sentence flag of the poll (SentenceFlags), in the order GLL, GGA,
    // GSA, GSV, RMC. updateVerticalSpeed, when given, runs first in the GGA row.
    void afterPoll(int32_t flags, const std::function<void()>& updateVerticalSpeed = {});

    // The rows one by one, for a loop that interleaves work of its own.
    void afterGll();
    void afterGga(); // without the vertical speed, which is the loop's
    void afterGsa();
    void afterGsv();
    void afterRmc(bool withTravelDistance = true);
    // Refresh 4, 5, 21; the arming check; refresh 6, 24.
    void positionStep();

    // At the start of every timer tick, before the poll: stop-watches, acceleration timers,
    // travel timers when one is armed. The local clocks are the loop's.
    void tick();

    // Once after a settings file has been loaded.
    void afterSettingsLoad();

private:
    void refreshAll(std::initializer_list<int32_t> meanings);

    TripCounters& counters_;
};

} // namespace korv
