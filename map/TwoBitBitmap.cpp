/*
 * Reads a 2-bit bitmap straight from its bytes into an indexed Qt image. decode first asks
 * matches, which proves that the 54 header bytes are there, then checks the header fields and the
 * extent of the pixel rows. Those checks keep the later palette and row reads inside the data, so
 * they must come first.
 */
#include "map/TwoBitBitmap.h"

#include "map/HeaderBytes.h"

#include <cstdint>
#include <cstdlib>

namespace korv {

namespace {

constexpr qsizetype kFileHeader = 14;
constexpr qsizetype kInfoHeader = 40;
constexpr QRgb kDefaultGreys[4] = {0xFF000000, 0xFF808080, 0xFFC0C0C0, 0xFFFFFFFF};

uint32_t u32(QByteArrayView b, qsizetype at) { return HeaderBytes(b).le32(at); }
uint16_t u16(QByteArrayView b, qsizetype at) { return static_cast<uint16_t>(HeaderBytes(b).le16(at)); }
int32_t i32(QByteArrayView b, qsizetype at) { return static_cast<int32_t>(u32(b, at)); }

} // namespace

bool TwoBitBitmap::matches(QByteArrayView bytes) {
    return bytes.size() >= kFileHeader + kInfoHeader && bytes[0] == 'B' && bytes[1] == 'M' &&
           u32(bytes, kFileHeader) >= kInfoHeader && u16(bytes, kFileHeader + 14) == 2;
}

QImage TwoBitBitmap::decode(QByteArrayView bytes) {
    if (!matches(bytes))
        return {};
    const uint32_t infoSize = u32(bytes, kFileHeader);
    const int32_t width = i32(bytes, kFileHeader + 4);
    const int32_t rawHeight = i32(bytes, kFileHeader + 8);
    const uint32_t compression = u32(bytes, kFileHeader + 16);
    const uint32_t coloursUsed = u32(bytes, kFileHeader + 32);
    const uint32_t pixelOffset = u32(bytes, 10);
    const uint16_t planes = u16(bytes, kFileHeader + 12);
    // The height limits also rule out the smallest int32, whose absolute value would not fit in an
    // int.
    if (compression != 0 || planes != 1 || coloursUsed > 4 || width <= 0 || width > kMaxSide ||
        rawHeight == 0 || rawHeight < -kMaxSide || rawHeight > kMaxSide)
        return {};
    const int height = std::abs(rawHeight);
    const bool topDown = rawHeight < 0;
    // Rows are padded to 4 bytes: width 17 gives (34 + 31) / 32 * 4 = 8.
    const qsizetype stride = (static_cast<qsizetype>(width) * 2 + 31) / 32 * 4;
    // The pixels follow the headers and fit in the file.
    const uint64_t paletteStart = kFileHeader + static_cast<uint64_t>(infoSize);
    // The offset is compared with the size first, so the subtraction cannot go below zero.
    if (pixelOffset < paletteStart || pixelOffset > static_cast<uint64_t>(bytes.size()) ||
        bytes.size() - pixelOffset < stride * height)
        return {};

    // The palette stands between the info header and the pixels; a file may hold fewer than
    // four entries, and one whose header claims more than that space holds only what fits.
    QList<QRgb> palette(std::begin(kDefaultGreys), std::end(kDefaultGreys));
    const uint64_t entries = coloursUsed == 0 ? 4 : coloursUsed;
    for (uint64_t i = 0; i < entries; ++i) {
        const uint64_t at = paletteStart + i * 4;
        // With a 40-byte info header and pixels at 62, entries 0 and 1 fit at 54 and 58; entry 2
        // would end at 66, so 2 and 3 stay grey.
        if (at + 4 > pixelOffset)
            break;
        const auto p = static_cast<qsizetype>(at);
        palette[static_cast<qsizetype>(i)] =
            qRgb(static_cast<uint8_t>(bytes[p + 2]), static_cast<uint8_t>(bytes[p + 1]),
                 static_cast<uint8_t>(bytes[p]));
    }

    QImage image(width, height, QImage::Format_Indexed8);
    if (image.isNull())
        return {};
    image.setColorTable(palette);
    for (int row = 0; row < height; ++row) {
        // A bottom-up file stores the lowest row first, so the image's top row comes from the last
        // one stored.
        const int fileRow = topDown ? row : height - 1 - row;
        const auto* in = reinterpret_cast<const uint8_t*>(bytes.data()) + pixelOffset +
                         static_cast<qsizetype>(fileRow) * stride;
        uchar* out = image.scanLine(row);
        // Pixel 5 is in byte 1, shifted right by 4.
        for (int x = 0; x < width; ++x)
            out[x] = static_cast<uchar>((in[x / 4] >> (6 - 2 * (x % 4))) & 3);
    }
    return image;
}

} // namespace korv
