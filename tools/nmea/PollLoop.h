#pragma once

#include "tools/nmea/DeviceWatch.h"
#include "tools/nmea/LibraryLink.h"
#include "tools/nmea/PollPacer.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace korv::nmea {

// Polls the attached library as the program's timer does and reports every poll that read
// something. Ends at the end of a log replayed without loop, after a number of polls, when
// the pacer says so, or when the watched device goes away.
class PollLoop {
public:
    enum class Ending { EndOfLog, PollLimit, Stopped, DeviceGone, ReplayLost, OutputFailed };

    // Both return false when the output could not be written.
    using RecordSink = std::function<bool(uint64_t poll, int32_t flags, const GPSInfo& record)>;
    // again: the replay starts over (loop).
    using EndSink = std::function<bool(uint64_t poll, bool again)>;

    // pollLimit 0: no limit. device: null when nothing can go away (a replay).
    PollLoop(LibraryLink& link, PollPacer& pacer, uint64_t pollLimit, const DeviceWatch* device);

    Ending run(const RecordSink& record, const EndSink& end);

private:
    std::optional<Ending> endOfLog(uint64_t poll, const EndSink& end);

    LibraryLink& link_;
    PollPacer& pacer_;
    uint64_t pollLimit_;
    const DeviceWatch* device_;
};

} // namespace korv::nmea
