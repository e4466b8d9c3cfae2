#pragma once

#include "geo/GeoPoint.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace korv {

// The 17-byte form of a point inside archives: longitude (IEEE double), latitude (IEEE
// double), flags (one byte), little-endian.
class GeoPointArchive {
public:
    static constexpr std::size_t kSize = 17;
    using Bytes = std::array<uint8_t, kSize>;

    static Bytes write(const GeoPoint& point);

    // Only bit 0 of the stored flags is kept. A valid stored point goes through the range
    // check; out of range it keeps its previous values but stays marked valid. An invalid
    // stored point only marks the point invalid.
    static void read(GeoPoint& point, const uint8_t* bytes);

    static void putDouble(uint8_t* out, double value);
    static double getDouble(const uint8_t* in);
};

} // namespace korv
