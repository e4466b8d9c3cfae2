#pragma once

#include "geo/GeoPoint.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace korv {

// Appends the primitives of the program's binary files (settings, layouts, image sets) to a
// byte buffer, little-endian whatever the host:
//   int32, uint32, uint64, double (IEEE 754), byte, raw bytes;
//   text: the marker FF FE FF, the length in UTF-16 units (one byte below 255, else FF and a
//         16-bit length below 0xFFFE, else FF FF FF and a 32-bit length), then UTF-16LE units;
//   point: the 17-byte form of a geographic point.
class ByteWriter {
public:
    void writeByte(uint8_t value);
    void writeInt32(int32_t value);
    void writeUInt32(uint32_t value);
    void writeUInt16(uint16_t value);
    void writeUInt64(uint64_t value);
    void writeDouble(double value);
    void writeRaw(std::span<const uint8_t> bytes);
    // The text is UTF-8 and is stored as UTF-16LE.
    void writeText(std::string_view utf8);
    void writePoint(const GeoPoint& point);

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

} // namespace korv
