#pragma once

#include <cstdint>

namespace korv::nmea {

// Keeps the time between two polls of the library.
class PollPacer {
public:
    virtual ~PollPacer() = default;

    // Called before poll number `poll` (from 1); false ends the run before that poll.
    virtual bool beforePoll(uint64_t poll) = 0;
};

} // namespace korv::nmea
