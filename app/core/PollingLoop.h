#pragma once

#include "app/core/LongPress.h"
#include "app/core/LoopDashboard.h"
#include "app/core/LoopHooks.h"
#include "app/core/LoopVerticalSpeed.h"
#include "app/core/PollSource.h"
#include "platform/Prompter.h"
#include "positioning/sentrel2.h"

#include <cstdint>
#include <optional>

namespace korv {

class LiveDataWatch;

// The handler of the dashboard view's timers. Timer 1 (every 250 ms) advances the clocks and
// stop-watches, polls the receiver once and hands what the poll brought to the dashboard, the
// recorders, the route map, the CSV logs and the map view; timer 2 (one-shot, 400 ms) turns a
// press that has not moved into a field's context menu. The view owns the timers and calls
// onTimer; tests call it tick by tick. One instance lives for the whole program run: the
// clock accumulator and the variometer's reference survive a change of source.
class PollingLoop {
  public:
    static constexpr int32_t kTickTimer = 1;
    static constexpr int32_t kLongPressTimer = 2;
    static constexpr int32_t kTickMs = 250;
    static constexpr double kTickSeconds = 0.25;
    static constexpr int32_t kLongPressMs = 400;
    // Tells the map view to follow the new position.
    static constexpr int32_t kMapFollowMessage = 627;

    PollingLoop(PollSource& source, GPSInfo& record, LoopDashboard& dashboard, LoopHooks& hooks,
                Prompter& prompter);

    void onTimer(int32_t timerId);
    void tick();
    void expireLongPress();

    // Told of every poll before its sentences are dispatched; null for none.
    void setLiveDataWatch(LiveDataWatch* watch) { watch_ = watch; }

    // Null while there is no view to take a long press.
    void setLongPressView(LongPressView* view) { longPressView_ = view; }

  private:
    // The accepted sentences of a poll, in the order their work runs.
    void dispatch(int32_t flags);
    void advanceClock();
    void recordersStep(const GPSInfo& fix, bool endMark);
    void endOfFile();

    PollSource& source_;
    GPSInfo& record_;
    LoopDashboard& dashboard_;
    LoopHooks& hooks_;
    Prompter& prompter_;
    LongPressView* longPressView_ = nullptr;
    LiveDataWatch* watch_ = nullptr;
    LoopVerticalSpeed verticalSpeed_;
    // The last fix handed on since the last end of a replay: the fix its round ended with.
    std::optional<GPSInfo> roundEnd_;
    double clockSeconds_ = 0.0;
};

} // namespace korv
