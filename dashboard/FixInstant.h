#pragma once

#include <cstdint>

struct GPSInfo;

namespace korv {

// The instant of the record's last time stamp, as 64-bit seconds since 1970-01-01 00:00:00
// UTC. It is taken from the date-time value, which holds any year: the record's signed 32-bit
// `fixTime` (kept as the record and the settings file have it) wraps to 1901 at
// 2038-01-19 03:14:08. A date-time marked invalid or out of the calendar falls back on it.
class FixInstant {
  public:
    static int64_t secondsOf(const GPSInfo& record);
};

} // namespace korv
