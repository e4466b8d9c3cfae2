#pragma once

#include "dashboard/DeviceClock.h"

#include <cstdint>
#include <optional>

namespace korv {

// A clock that stands still until told otherwise, in a zone with a fixed offset from UTC.
// Tests and the trip replay tool use it so that nothing depends on the real time or zone.
class ManualDeviceClock : public DeviceClock {
public:
    explicit ManualDeviceClock(int64_t utcNow = 0, int32_t zoneOffsetSeconds = 0)
        : utcNow_(utcNow), zoneOffset_(zoneOffsetSeconds) {}

    CivilTime localNow() const override { return toLocal(utcNow_); }
    CivilTime toLocal(int64_t utcSeconds) const override;
    // Moves the clock; refuses (and keeps the time) while refusing is set.
    bool setLocalTime(const CivilTime& local) override;

    void setUtcNow(int64_t seconds) { utcNow_ = seconds; }
    int64_t utcNow() const { return utcNow_; }
    void advance(int64_t seconds) { utcNow_ += seconds; }
    void setZoneOffset(int32_t seconds) { zoneOffset_ = seconds; }
    void setRefusing(bool refusing) { refusing_ = refusing; }
    // The last local time it was asked to take, accepted or not.
    const std::optional<CivilTime>& lastRequest() const { return lastRequest_; }

private:
    int64_t utcNow_;
    int32_t zoneOffset_;
    bool refusing_ = false;
    std::optional<CivilTime> lastRequest_;
};

} // namespace korv
