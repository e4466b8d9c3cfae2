/*
 * Keeps one UTC time and converts at the edges, adding the zone offset to give local time and
 * subtracting it when set.
 */
#include "dashboard/ManualDeviceClock.h"

namespace korv {

CivilTime ManualDeviceClock::toLocal(int64_t utcSeconds) const {
    return CivilTime::fromUnixSeconds(utcSeconds + zoneOffset_);
}

bool ManualDeviceClock::setLocalTime(const CivilTime& local) {
    // Recorded before the refusal check, so that lastRequest() also shows refused times.
    lastRequest_ = local;
    if (refusing_)
        return false;
    utcNow_ = local.toUnixSeconds() - zoneOffset_;
    return true;
}

} // namespace korv
