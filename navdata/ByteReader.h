#pragma once

#include "geo/GeoPoint.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace korv {

// Reads what ByteWriter writes from a byte span it does not own. It never reads past the end:
// a read that needs more bytes than are left fails, leaves its output untouched, and puts the
// reader into a failed state in which every later read fails too, so a caller may read a
// whole record and check ok() once.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool readByte(uint8_t& value);
    bool readUInt16(uint16_t& value);
    bool readInt32(int32_t& value);
    bool readUInt32(uint32_t& value);
    bool readUInt64(uint64_t& value);
    bool readDouble(double& value);
    bool readRaw(std::span<uint8_t> out);
    // A text in the archive form, returned as UTF-8. A text without the UTF-16 marker holds
    // single-byte Windows-1251 characters, as older writers stored them. The length is checked
    // against the bytes left before anything is allocated.
    bool readText(std::string& utf8);
    // A 17-byte point. A stored valid point out of range leaves the point as it was (pass a
    // fresh point to receive an invalid one); only running out of bytes makes this fail.
    bool readPoint(GeoPoint& point);

    bool ok() const { return !failed_; }
    std::size_t position() const { return position_; }
    std::size_t remaining() const { return bytes_.size() - position_; }
    // Marks the stream as damaged, for a caller that finds a value it cannot accept.
    void fail() { failed_ = true; }

private:
    bool take(std::size_t count, const uint8_t*& at);
    bool readLength(std::size_t& length, bool& wide);

    std::span<const uint8_t> bytes_;
    std::size_t position_ = 0;
    bool failed_ = false;
};

} // namespace korv
