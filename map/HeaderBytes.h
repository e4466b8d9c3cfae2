#pragma once

#include <QByteArrayView>

#include <cstdint>

namespace korv {

// A picture file's bytes read as the fields of its headers: little-endian (BMP, GIF) and
// big-endian (PNG, JPEG) words at an offset. Offsets and counts are 64-bit, so header fields
// added together never wrap; `has` says whether a field lies inside the file before it is read.
class HeaderBytes {
public:
    explicit HeaderBytes(QByteArrayView b) : b_(b) {}
    int64_t size() const { return b_.size(); }
    bool has(int64_t at, int64_t count) const { return at >= 0 && count >= 0 && at + count <= size(); }
    uint8_t u8(int64_t at) const { return static_cast<uint8_t>(b_[static_cast<qsizetype>(at)]); }
    uint32_t le16(int64_t at) const { return u8(at) | uint32_t(u8(at + 1)) << 8; }
    uint32_t le32(int64_t at) const { return le16(at) | le16(at + 2) << 16; }
    uint32_t be16(int64_t at) const { return uint32_t(u8(at)) << 8 | u8(at + 1); }
    uint32_t be32(int64_t at) const { return be16(at) << 16 | be16(at + 2); }
    bool startsWith(QByteArrayView prefix) const { return b_.startsWith(prefix); }
    QByteArrayView view() const { return b_; }

private:
    QByteArrayView b_;
};

} // namespace korv
