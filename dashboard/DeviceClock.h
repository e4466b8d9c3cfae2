#pragma once

#include "dashboard/CivilTime.h"

#include <cstdint>

namespace korv {

// The device's clock and time zone: what the local time fields show, how fix times become
// local times, and the clock "Set As GPS Time" sets. Tests give a clock of their own.
class DeviceClock {
public:
    virtual ~DeviceClock() = default;

    // The local time now.
    virtual CivilTime localNow() const = 0;
    // The local time of an instant given as seconds since 1970-01-01 00:00:00 UTC.
    virtual CivilTime toLocal(int64_t utcSeconds) const = 0;
    // Sets the device clock to a local time; false when the system refuses.
    virtual bool setLocalTime(const CivilTime& local) = 0;
};

} // namespace korv
