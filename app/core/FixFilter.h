#pragma once

#include "dashboard/UnitGroups.h"
#include "dashboard/ValueRange.h"
#include "positioning/sentrel2.h"

#include <cstdint>
#include <optional>

namespace korv {

// Holds the shown position and course at the last good moving fix while the receiver
// reports standstill, a warning status, no position or a poor horizontal precision. One
// memory for the whole program run; attaching another source does not clear it.
//
// Every attach (and every new round of a looped replay) puts the home position in the
// record until the receiver reports one. That position is nobody's fix: it never becomes
// the memory, not even when the speed and status left from the previous source make it
// look like a moving fix. The memory starts at the first position the receiver reports.
class FixFilter {
  public:
    static constexpr double kKnotsToKmh = UnitGroups::kKnotsToKmh;
    static constexpr double kMinimumKmh = 0.1;
    static constexpr double kMaximumHdop = 25.0;
    // Whether the speed and course of the record can be believed (ValueRanges): a negative
    // speed, one above 1,000 kn, or a course off the compass is line noise or a receiver
    // fault that passed the checksum, and such a fix must not reach the trip figures.
    static bool isPlausible(const GPSInfo& record);
    static bool isGood(const GPSInfo& record);

    // Runs after every poll that read text; changes the record in place when it holds.
    // positionReported: the record's position came from the receiver since the attach, not
    // from the attach itself. Returns whether the record now holds a receiver's position (its
    // own or the one held); false leaves the home position of the attach untouched.
    bool apply(GPSInfo& record, bool positionReported = true);

  private:
    // The point's three fields as the record keeps them.
    struct Memory {
        Coordinate longitude;
        Coordinate latitude;
        uint8_t flags = 0;
        double course = 0.0;
    };
    static Memory take(const GPSInfo& record);
    std::optional<Memory> lastGood_;
};

} // namespace korv
