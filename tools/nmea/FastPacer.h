#pragma once

#include "tools/nmea/PollPacer.h"
#include "tools/nmea/StopRequest.h"

namespace korv::nmea {

// --fast: the polls follow each other at once. The library still counts 250 ms per poll, so
// every epoch arrives at the same poll number as in real time.
class FastPacer : public PollPacer {
public:
    bool beforePoll(uint64_t) override { return !StopRequest::requested(); }
};

} // namespace korv::nmea
