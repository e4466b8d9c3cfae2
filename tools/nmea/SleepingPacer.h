#pragma once

#include "tools/nmea/PollPacer.h"

namespace korv::nmea {

// The program's timer: one poll every 250 ms.
class SleepingPacer : public PollPacer {
public:
    static constexpr long kPeriodMs = 250;

    bool beforePoll(uint64_t poll) override;
};

} // namespace korv::nmea
