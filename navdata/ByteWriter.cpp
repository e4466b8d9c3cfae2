/*
 * Builds a growing byte buffer in which each call appends directly after the one before. Integers
 * are split by shifting, low byte first; signed numbers and doubles pass through the unsigned
 * writers as bit patterns, and texts are composed from the smaller writers.
 */
#include "navdata/ByteWriter.h"

#include "geo/GeoPointArchive.h"
#include "navdata/Utf16.h"

#include <bit>

namespace korv {

void ByteWriter::writeByte(uint8_t value) {
    bytes_.push_back(value);
}

void ByteWriter::writeUInt16(uint16_t value) {
    bytes_.push_back(static_cast<uint8_t>(value));
    bytes_.push_back(static_cast<uint8_t>(value >> 8));
}

void ByteWriter::writeUInt32(uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void ByteWriter::writeInt32(int32_t value) {
    writeUInt32(static_cast<uint32_t>(value));
}

void ByteWriter::writeUInt64(uint64_t value) {
    for (int i = 0; i < 8; ++i)
        bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void ByteWriter::writeDouble(double value) {
    writeUInt64(std::bit_cast<uint64_t>(value));
}

void ByteWriter::writeRaw(std::span<const uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void ByteWriter::writeText(std::string_view utf8) {
    // Converted first because the prefix counts UTF-16 units, not UTF-8 bytes: a two-byte Cyrillic
    // letter counts as one.
    const std::u16string units = Utf16::fromUtf8(utf8);
    writeByte(0xFF);
    writeUInt16(0xFFFE);
    const std::size_t length = units.size();
    // The bounds stay clear of the values that readLength() takes as escapes. Length 254 fits one
    // byte, and 255 becomes FF FF 00; 0xFFFE needs the 32-bit form, since as a 16-bit length it
    // would read back as the marker.
    if (length < 0xFF) {
        writeByte(static_cast<uint8_t>(length));
    } else if (length < 0xFFFE) {
        writeByte(0xFF);
        writeUInt16(static_cast<uint16_t>(length));
    } else {
        writeByte(0xFF);
        writeUInt16(0xFFFF);
        writeUInt32(static_cast<uint32_t>(length));
    }
    for (const char16_t unit : units)
        writeUInt16(static_cast<uint16_t>(unit));
}

void ByteWriter::writePoint(const GeoPoint& point) {
    const GeoPointArchive::Bytes form = GeoPointArchive::write(point);
    writeRaw(form);
}

} // namespace korv
