#pragma once

#include "dashboard/DeviceClock.h"

namespace korv {

// The machine's clock with the process's time-zone rules (TZ). Setting it needs the right to
// set the system clock, which an ordinary user does not have: then it reports the refusal.
class SystemDeviceClock : public DeviceClock {
public:
    CivilTime localNow() const override;
    CivilTime toLocal(int64_t utcSeconds) const override;
    bool setLocalTime(const CivilTime& local) override;
};

} // namespace korv
