#pragma once

namespace korv {

// The values a number read from a file or a receiver may take, and what stands in for one
// outside them. Written so that a value that is not a number is outside every range.
struct ValueRange {
    double low;
    double high;
    double fallback;

    constexpr bool contains(double v) const { return v >= low && v <= high; }
    constexpr double settle(double v) const { return contains(v) ? v : fallback; }
};

// The ranges of the trip's quantities, in the units the program keeps them.
namespace ValueRanges {
// No vehicle the program follows reaches 1,000 kn (1,852 km/h); the speed texts stop at
// 999 km/h.
inline constexpr ValueRange speedKnots{0.0, 1000.0, 0.0};
inline constexpr ValueRange course{0.0, 360.0, 0.0};
// Metres or feet above or below the sea; well past any aircraft's or mine's.
inline constexpr ValueRange altitude{-100000.0, 100000.0, 0.0};
inline constexpr ValueRange verticalSpeed{-1000.0, 1000.0, 0.0};
// Receivers report 99.9 or 99.99 when they have no solution.
inline constexpr ValueRange dilution{0.0, 100.0, 0.0};
// A thousand times round the earth, in nautical miles.
inline constexpr ValueRange distanceMiles{0.0, 21600000.0, 0.0};
// About thirty years, in seconds.
inline constexpr ValueRange elapsedSeconds{0.0, 1.0e9, 0.0};
} // namespace ValueRanges

} // namespace korv
