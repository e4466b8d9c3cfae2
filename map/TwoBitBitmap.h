#pragma once

#include <QByteArrayView>
#include <QImage>

namespace korv {

// Windows bitmaps with 2 bits per pixel (the handheld's "2BP" pictures), which Qt's BMP reader
// refuses. The layout:
//   file header, 14 bytes: "BM", uint32 file size, two reserved uint16, uint32 offset of the
//   pixel rows;
//   info header, 40 bytes: uint32 header size (40), int32 width, int32 height (negative: rows
//   top-down, else bottom-up), uint16 planes (1), uint16 bits per pixel (2), uint32 compression
//   (0, BI_RGB), uint32 image size, two int32 resolutions, uint32 colours used, uint32 colours
//   important;
//   palette: up to four entries of blue, green, red, reserved; entries the file leaves out are
//   the handheld's greys 00, 80, C0, FF;
//   rows of ceil(width / 16) × 4 bytes, the leftmost pixel in bits 7-6 of a byte.
// All numbers little-endian.
class TwoBitBitmap {
public:
    static constexpr int kMaxSide = 10000;

    // A bitmap header with 2 bits per pixel, whatever the file's name says.
    static bool matches(QByteArrayView bytes);
    // An 8-bit indexed picture with a palette of four entries; a null image when the bytes are
    // not a whole 2-bit bitmap within kMaxSide × kMaxSide: one plane, at most four colours
    // used, the pixel rows after the headers and inside the file. Everything is checked before
    // the picture is allocated.
    static QImage decode(QByteArrayView bytes);
};

} // namespace korv
