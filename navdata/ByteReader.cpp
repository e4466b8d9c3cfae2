/*
 * Decodes little-endian numbers, texts and points from a byte span by moving one cursor forward.
 * Reads go through take(), which alone checks the bytes left and advances the cursor; the signed
 * and floating forms reinterpret the bits of an unsigned read. A text has its prefix decoded by
 * readLength(), then its characters are taken in one piece and converted to UTF-8. Nothing in the
 * bytes names a field, so calls must follow the order of writing.
 */
#include "navdata/ByteReader.h"

#include "geo/GeoPointArchive.h"
#include "navdata/Cp1251.h"
#include "navdata/Utf16.h"

#include <bit>

namespace korv {

// Both tests come before the cursor moves, so a failed call consumes nothing and leaves the
// pointer unset. Comparing with remaining(), rather than adding to position_, keeps a huge count
// from wrapping around.
bool ByteReader::take(std::size_t count, const uint8_t*& at) {
    if (failed_ || count > remaining()) {
        failed_ = true;
        return false;
    }
    at = bytes_.data() + position_;
    position_ += count;
    return true;
}

bool ByteReader::readByte(uint8_t& value) {
    const uint8_t* at = nullptr;
    if (!take(1, at))
        return false;
    value = at[0];
    return true;
}

bool ByteReader::readUInt16(uint16_t& value) {
    const uint8_t* at = nullptr;
    if (!take(2, at))
        return false;
    value = static_cast<uint16_t>(at[0] | (at[1] << 8));
    return true;
}

bool ByteReader::readUInt32(uint32_t& value) {
    const uint8_t* at = nullptr;
    if (!take(4, at))
        return false;
    uint32_t v = 0;
    // Each byte is widened before its shift, which keeps the top byte out of the sign bit of int.
    // Bytes 78 56 34 12 give 0x12345678.
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(at[i]) << (8 * i);
    value = v;
    return true;
}

bool ByteReader::readInt32(int32_t& value) {
    uint32_t v = 0;
    if (!readUInt32(v))
        return false;
    value = static_cast<int32_t>(v);
    return true;
}

bool ByteReader::readUInt64(uint64_t& value) {
    const uint8_t* at = nullptr;
    if (!take(8, at))
        return false;
    uint64_t v = 0;
    // Without the 64-bit cast, shifts of 32 and more would be undefined on a promoted int.
    for (int i = 0; i < 8; ++i)
        v |= static_cast<uint64_t>(at[i]) << (8 * i);
    value = v;
    return true;
}

bool ByteReader::readDouble(double& value) {
    uint64_t bits = 0;
    if (!readUInt64(bits))
        return false;
    value = std::bit_cast<double>(bits);
    return true;
}

bool ByteReader::readRaw(std::span<uint8_t> out) {
    const uint8_t* at = nullptr;
    if (!take(out.size(), at))
        return false;
    std::copy(at, at + out.size(), out.begin());
    return true;
}

// The length prefix: one byte; FF means a 16-bit value follows, in which FFFE is the UTF-16
// marker (the real prefix follows it) and FFFF means a 32-bit length follows.
bool ByteReader::readLength(std::size_t& length, bool& wide) {
    wide = false;
    // The second round exists for the prefix behind a marker: FF FE FF 05 gives length 5 with wide
    // set, while a plain 05 gives 5 in the first round.
    for (int markers = 0; markers < 2; ++markers) {
        uint8_t shortLength = 0;
        if (!readByte(shortLength))
            return false;
        if (shortLength < 0xFF) {
            length = shortLength;
            return true;
        }
        uint16_t midLength = 0;
        if (!readUInt16(midLength))
            return false;
        if (midLength == 0xFFFE) {
            if (wide)
                break; // two markers in a row: not a text
            wide = true;
            continue;
        }
        if (midLength < 0xFFFF) {
            length = midLength;
            return true;
        }
        uint32_t longLength = 0;
        if (!readUInt32(longLength))
            return false;
        length = longLength;
        return true;
    }
    // Reached only by the repeated marker, whose bytes were all readable, so take() has not set
    // the flag.
    failed_ = true;
    return false;
}

bool ByteReader::readText(std::string& utf8) {
    std::size_t length = 0;
    bool wide = false;
    if (!readLength(length, wide))
        return false;
    const std::size_t unitSize = wide ? 2 : 1;
    // Dividing avoids overflow in length * unitSize: with a 32-bit size_t, 0x80000001 wide units
    // would wrap to 2 bytes and pass.
    if (length > remaining() / unitSize) {
        failed_ = true;
        return false;
    }
    const uint8_t* at = nullptr;
    // Cannot fail after the check above, so the result is not tested.
    take(length * unitSize, at);
    if (!wide) {
        utf8 = Cp1251::toUtf8(std::string_view(reinterpret_cast<const char*>(at), length));
        return true;
    }
    std::u16string units(length, u'\0');
    for (std::size_t i = 0; i < length; ++i)
        units[i] = static_cast<char16_t>(at[2 * i] | (at[2 * i + 1] << 8));
    utf8 = Utf16::toUtf8(units);
    return true;
}

bool ByteReader::readPoint(GeoPoint& point) {
    const uint8_t* at = nullptr;
    if (!take(GeoPointArchive::kSize, at))
        return false;
    // The cursor is already past the whole point, so the next field stays aligned whatever these
    // bytes hold.
    GeoPointArchive::read(point, at);
    return true;
}

} // namespace korv
