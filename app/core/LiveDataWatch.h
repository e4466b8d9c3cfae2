#pragma once

#include "app/core/LoopDashboard.h"
#include "app/core/PollSource.h"
#include "dashboard/ValueFormatter.h"
#include "positioning/sentrel2.h"

#include <cstdint>
#include <optional>

namespace korv {

// Keeps old data from looking live. After every poll it looks at what came: while position
// sentences (GLL, GGA, RMC) arrive the dashboard shows them; when none has been accepted for a
// few fix intervals (at least five seconds), or nothing is attached at all, the live values
// (speed, course, vertical speed, satellites) show no value and the Status field says why,
// until a position comes again. The counters keep what they counted.
class LiveDataWatch {
public:
    static constexpr double kMinSilenceSeconds = 5.0;
    static constexpr int32_t kSilentFixIntervals = 3;

    LiveDataWatch(const PollSource& source, const GPSInfo& record, ValueFormatter& formatter,
                  LoopDashboard& dashboard)
        : source_(source), record_(record), formatter_(formatter), dashboard_(dashboard) {}

    // One poll of the timer: its result and sentence flags, and the time the tick stands for.
    void afterPoll(int32_t result, int32_t flags, double seconds);

    // The record was replaced by a saved copy (a settings file was read): what it holds is old
    // until a poll brings a position.
    void recordReplaced();

    bool live() const { return !formatter_.noData().has_value(); }
    // How long a source may stay silent before its data count as old.
    double silenceLimit() const;

private:
    std::optional<NoDataNotice> noticeNow() const;
    void show(std::optional<NoDataNotice> notice);

    const PollSource& source_;
    const GPSInfo& record_;
    ValueFormatter& formatter_;
    LoopDashboard& dashboard_;
    double silentSeconds_ = 0.0;
};

} // namespace korv
