#pragma once

#include "positioning/sentrel2.h"

#include <cstdint>
#include <optional>
#include <string>

namespace korv::nmea {

// The readable output: one line per fix, however the input was cut into parse calls. The
// position sentences of one time stamp (a receiver's RMC, GGA, GLL of one second) make one
// fix; its line is written once the next fix begins or the input ends, with what the
// sentences between brought (altitude, satellites) and the names of all its position
// sentences.
class FixLines {
public:
    // After every parse call; the line of the fix before when this call began a new one.
    std::optional<std::string> take(int32_t flags, const GPSInfo& record);
    // At the end of the input: the last fix's line, if any.
    std::optional<std::string> finish();

private:
    bool pending_ = false;
    int32_t flags_ = 0;
    GPSInfo record_{};
};

} // namespace korv::nmea
