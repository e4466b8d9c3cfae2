#pragma once

#include "geo/GeoPoint.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace korv {

// The 17-byte form of a point inside archives: longitude (IEEE double), latitude (IEEE
// double), flags (one byte), little-endian.
class GeoPointArchive {
public:
    static constexpr std::size_t kSize = 17;
    using Bytes = std::array<uint8_t, kSize>;

    static Bytes write(const GeoPoint& point);

    // Reads kSize bytes. Only bit 0 of the stored flags is kept. A valid stored point goes
    // through the range check; when its values are out of range the point is left exactly as
    // it was (values and flags) and false is returned. An invalid stored point marks the point
    // invalid and leaves its values as they were.
    static bool read(GeoPoint& point, const uint8_t* bytes);
    // The same, refusing (false, point unchanged) a record shorter than kSize.
    static bool read(GeoPoint& point, std::span<const uint8_t> bytes);

    static void putDouble(uint8_t* out, double value);
    static double getDouble(const uint8_t* in);
};

} // namespace korv
