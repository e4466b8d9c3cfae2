/*
 * Drives one run. Each turn checks the poll limit, lets the pacer wait or end the run, polls the
 * link and acts on the result. Parsed polls go to the record sink, ends of log pass through
 * endOfLog to the end sink, and empty polls lead to a look at the device. A sink that returns
 * false ends the run with OutputFailed.
 */
#include "tools/nmea/PollLoop.h"

namespace korv::nmea {

PollLoop::PollLoop(LibraryLink& link, PollPacer& pacer, uint64_t pollLimit,
                   const DeviceWatch* device)
    : link_(link), pacer_(pacer), pollLimit_(pollLimit), device_(device) {}

PollLoop::Ending PollLoop::run(const RecordSink& record, const EndSink& end) {
    for (uint64_t poll = 1;; ++poll) {
        // Tested before the pacer, so with a limit of 3 the run ends at poll 4 without waiting for
        // it.
        if (pollLimit_ != 0 && poll > pollLimit_)
            return Ending::PollLimit;
        if (!pacer_.beforePoll(poll))
            return Ending::Stopped;
        const LibraryLink::Poll result = link_.poll();
        switch (result.result) {
        case LibraryLink::PollResult::Parsed:
            if (!record(poll, result.flags, *link_.info()))
                return Ending::OutputFailed;
            break;
        case LibraryLink::PollResult::EndOfLog:
            if (const std::optional<Ending> ending = endOfLog(poll, end))
                return *ending;
            break;
        case LibraryLink::PollResult::Nothing:
            // A receiver that went away only ever gives empty polls; while data flows
            // there is no need to look.
            if (device_ && !device_->stillThere())
                return Ending::DeviceGone;
            break;
        }
    }
}

// Nothing when the replay goes on.
std::optional<PollLoop::Ending> PollLoop::endOfLog(uint64_t poll, const EndSink& end) {
    const bool again = link_.status() != SourceStatus::Nothing;
    if (!end(poll, again))
        return Ending::OutputFailed;
    if (again)
        return std::nullopt;
    // The replay was to loop but did not go on, which is kept apart from a normal end.
    return link_.options().loop != 0 ? Ending::ReplayLost : Ending::EndOfLog;
}

} // namespace korv::nmea
