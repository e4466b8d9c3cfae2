#include "map/PictureFileCheck.h"

#include "map/HeaderBytes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace korv {

namespace {

using Verdict = PictureFileCheck::Verdict;

// Sides beyond this are refused whatever the rest says; products of sizes are taken with the
// sides cut to it so that they stay in 64 bits.
constexpr int64_t kSideForProducts = 1 << 20;
int64_t cut(int64_t side) {
    return std::min(side, kSideForProducts);
}

QSize sides(int64_t width, int64_t height) {
    // Claims beyond int are as large as int can say; they are refused either way.
    constexpr int64_t most = INT32_MAX;
    return QSize(static_cast<int>(std::min(width, most)), static_cast<int>(std::min(height, most)));
}

// Deflate turns at most 258 bytes into two bits: no zlib stream is shorter than its data
// divided by 1032.
constexpr int64_t kDeflateRatioAtMost = 1032;

// The bytes of a PNG's filtered rows: per row a filter byte and the samples, by colour type
// (grey, -, RGB, palette, grey + alpha, -, RGBA) and bits per sample.
int64_t pngRawBytes(const HeaderBytes& b, int64_t width, int64_t height) {
    static constexpr int channels[7] = {1, 0, 3, 1, 2, 0, 4};
    const uint8_t depth = b.u8(24);
    const uint8_t type = b.u8(25);
    const int64_t perPixel = type < 7 ? channels[type] * int64_t(depth) : 0;
    return cut(height) * (1 + (cut(width) * perPixel + 7) / 8);
}

QByteArrayView chunkType(const HeaderBytes& b, int64_t at) {
    return b.view().sliced(static_cast<qsizetype>(at + 4), 4);
}

// PNG: the 8-byte signature, then chunks of a big-endian length, a 4-byte type, the data and
// a CRC; IHDR comes first with the width, the height, the bits per sample and the colour type;
// the IDAT chunks hold the compressed rows; IEND closes the file.
Verdict inspectPng(const HeaderBytes& b) {
    Verdict v;
    if (!b.has(16, 10)) {
        v.complete = false;
        return v;
    }
    const int64_t width = b.be32(16), height = b.be32(20);
    v.claimed = sides(width, height);
    int64_t compressed = 0;
    for (int64_t at = 8;;) {
        if (!b.has(at, 8) || b.be32(at) > 0x7FFFFFFFu) {
            v.complete = false;
            return v;
        }
        const int64_t end = at + 12 + b.be32(at);
        if (end > b.size()) {
            v.complete = false;
            return v;
        }
        if (chunkType(b, at) == QByteArrayView("IDAT"))
            compressed += b.be32(at);
        if (chunkType(b, at) == QByteArrayView("IEND"))
            break;
        at = end;
    }
    v.complete = compressed * kDeflateRatioAtMost >= pngRawBytes(b, width, height);
    return v;
}

bool isRestartOrStuffing(uint8_t second) {
    return second == 0x00 || (second >= 0xD0 && second <= 0xD7);
}

// The entropy-coded data after a start-of-scan header runs to the next marker that is neither
// a stuffed 0xFF nor a restart marker; the position of that marker's 0xFF, or the end.
int64_t endOfScan(const HeaderBytes& b, int64_t at) {
    const char* data = b.view().data();
    while (at + 1 < b.size()) {
        const char* ff = static_cast<const char*>(
            std::memchr(data + at, 0xFF, static_cast<std::size_t>(b.size() - at - 1)));
        if (!ff)
            return b.size();
        at = ff - data;
        if (!isRestartOrStuffing(b.u8(at + 1)) && b.u8(at + 1) != 0xFF)
            return at;
        at += b.u8(at + 1) == 0xFF ? 1 : 2;
    }
    return b.size();
}

bool isFrameHeader(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool isHuffmanFrame(uint8_t marker) {
    return isFrameHeader(marker) && marker < 0xC8;
}

// JPEG: 0xFFD8, then marker segments (0xFF, the marker, a big-endian length that counts
// itself); a frame header holds the height and width after the precision byte; each scan's
// entropy-coded data follows its header; 0xFFD9 ends the picture. With Huffman codes every
// 8 x 8 block of the first component takes at least one bit, so the scans of a whole picture
// hold at least a byte per eight blocks.
Verdict inspectJpeg(const HeaderBytes& b) {
    Verdict v;
    v.complete = false;
    int64_t blocks = 0;
    int64_t entropyBytes = 0;
    int64_t at = 2;
    while (at < b.size()) {
        // Fill bytes, and stray bytes the decoder skips, before the marker.
        while (at < b.size() && b.u8(at) != 0xFF)
            ++at;
        while (at < b.size() && b.u8(at) == 0xFF)
            ++at;
        if (at >= b.size())
            break;
        const uint8_t marker = b.u8(at++);
        if (marker == 0xD9) {
            v.complete = entropyBytes * 8 >= blocks;
            break;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (!b.has(at, 2) || b.be16(at) < 2 || !b.has(at, b.be16(at)))
            break;
        if (isFrameHeader(marker) && b.be16(at) >= 7) {
            const int64_t width = b.be16(at + 5), height = b.be16(at + 3);
            v.claimed = v.claimed.expandedTo(sides(width, height));
            if (isHuffmanFrame(marker))
                blocks = std::max(blocks, (width + 7) / 8 * ((height + 7) / 8));
        }
        at += b.be16(at);
        if (marker == 0xDA) {
            const int64_t end = endOfScan(b, at);
            entropyBytes += end - at;
            at = end;
        }
    }
    return v;
}

// Skips the data sub-blocks of a GIF block: each a length byte and that many bytes, a zero
// length closing them; the position after the closing zero, or -1 when the file ends first.
// The data bytes are added to *data when given.
int64_t skipSubBlocks(const HeaderBytes& b, int64_t at, int64_t* data = nullptr) {
    for (;;) {
        if (!b.has(at, 1))
            return -1;
        const int64_t length = b.u8(at++);
        if (length == 0)
            return at;
        if (data)
            *data += length;
        at += length;
    }
}

// An LZW code of a GIF stands for at most 4096 pixels (the size of the code table) and takes
// at least a bit (three with the smallest code size the format allows; one is taken, for
// writers that go below it): w x h pixels take at least w x h / 32768 bytes.
bool lzwDataCanHold(int64_t dataBytes, int64_t pixels) { return dataBytes * 32768 >= pixels; }

int64_t colourTableBytes(uint8_t flags) {
    return (flags & 0x80) ? 3LL << ((flags & 7) + 1) : 0;
}

// GIF: "GIF87a" or "GIF89a", the logical screen (little-endian width and height, flags
// telling a global colour table's size), then blocks: 0x21 extensions and 0x2C images (a
// descriptor with their own width and height, a local colour table, the LZW code size, data
// sub-blocks) until the 0x3B trailer. A file that ends after a whole block without the
// trailer still holds whole pictures; one that ends inside a block does not.
Verdict inspectGif(const HeaderBytes& b) {
    Verdict v;
    if (!b.has(0, 13)) {
        v.complete = false;
        return v;
    }
    v.claimed = sides(b.le16(6), b.le16(8));
    int64_t at = 13 + colourTableBytes(b.u8(10));
    while (at >= 0 && at < b.size()) {
        const uint8_t kind = b.u8(at++);
        if (kind == 0x3B)
            return v;
        if (kind == 0x21) {
            at = b.has(at, 1) ? skipSubBlocks(b, at + 1) : -1;
        } else if (kind == 0x2C) {
            if (!b.has(at, 9)) {
                at = -1;
                break;
            }
            const int64_t width = b.le16(at + 4), height = b.le16(at + 6);
            v.claimed = v.claimed.expandedTo(sides(width, height));
            at += 9 + colourTableBytes(b.u8(at + 8));
            int64_t data = 0;
            at = b.has(at, 1) ? skipSubBlocks(b, at + 1, &data) : -1;
            if (at >= 0 && !lzwDataCanHold(data, width * height)) {
                v.complete = false;
                return v;
            }
        } else {
            return v; // what follows the last whole block is not read
        }
    }
    v.complete = at >= 0 && at <= b.size();
    return v;
}

// Walks BMP run-length codes from the pixel offset: pairs of a count and a value; a zero count
// escapes: 0 ends a row, 1 ends the bitmap, 2 moves by the two bytes after it, more is a run of
// that many literal pixels padded to a 16-bit boundary.
bool runLengthComplete(const HeaderBytes& b, int64_t at, int64_t rows, bool fourBit) {
    int64_t rowEnds = 0;
    while (b.has(at, 2)) {
        const uint8_t count = b.u8(at);
        const uint8_t value = b.u8(at + 1);
        at += 2;
        if (count != 0)
            continue;
        if (value == 0) {
            ++rowEnds;
        } else if (value == 1) {
            return true;
        } else if (value == 2) {
            at += 2;
        } else {
            int64_t literal = fourBit ? (value + 1) / 2 : value;
            at += literal + (literal & 1);
        }
        if (at > b.size())
            return false;
    }
    return rowEnds >= rows;
}

// BMP: "BM", the file size, two reserved words, the offset of the pixel data; the info header
// (12 bytes with 16-bit sides in the oldest kind, else 40 or more with 32-bit sides, a negative
// height for rows top-down), the bits per pixel and the compression: 0 and the bit-field kinds
// store rows of whole 32-bit words, 1 and 2 run-length codes of 8 and 4 bits.
Verdict inspectBmp(const HeaderBytes& b) {
    Verdict v;
    if (!b.has(14, 4)) {
        v.complete = false;
        return v;
    }
    const int64_t infoSize = b.le32(14);
    int64_t width = 0, height = 0, bits = 0, compression = 0;
    if (infoSize == 12 && b.has(14, 12)) {
        width = b.le16(18);
        height = b.le16(20);
        bits = b.le16(24);
    } else if (infoSize >= 40 && b.has(14, 40)) {
        width = static_cast<int32_t>(b.le32(18));
        height = static_cast<int32_t>(b.le32(22));
        bits = b.le16(28);
        compression = b.le32(30);
    } else {
        v.complete = false;
        return v;
    }
    width = width < 0 ? -width : width;
    height = height < 0 ? -height : height;
    v.claimed = sides(width, height);
    const int64_t offset = b.le32(10);
    if (offset < 14 + infoSize || offset > b.size()) {
        v.complete = false;
        return v;
    }
    if (compression == 0 || compression == 3 || compression == 6) {
        const int64_t stride = (cut(width) * bits + 31) / 32 * 4;
        v.complete = stride * cut(height) <= b.size() - offset;
    } else if (compression == 1 || compression == 2) {
        v.complete = runLengthComplete(b, offset, height, compression == 2);
    }
    return v;
}

// The number after "_<name> " in an XBM's defines, or -1.
int64_t xbmDefine(QByteArrayView text, QByteArrayView name) {
    const qsizetype at = text.indexOf(name);
    if (at < 0)
        return -1;
    int64_t value = -1;
    for (qsizetype i = at + name.size(); i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            value = std::min<int64_t>((value < 0 ? 0 : value) * 10 + (c - '0'), INT32_MAX);
        else if (value >= 0 || (c != ' ' && c != '\t'))
            break;
    }
    return value;
}

// XBM is C source: "#define name_width W", "#define name_height H", then
// "static char name_bits[] = { 0x.., ... };" with a value of 8 pixels (16 in the oldest
// kind) per entry, ceil(W / 8) entries a row.
Verdict inspectXbm(const HeaderBytes& b) {
    Verdict v;
    const QByteArrayView text = b.view();
    const int64_t width = xbmDefine(text, "_width"), height = xbmDefine(text, "_height");
    if (width < 0 || height < 0)
        return v;
    v.claimed = sides(width, height);
    const qsizetype open = text.indexOf('{');
    if (open < 0) {
        v.complete = false;
        return v;
    }
    const qsizetype close = text.indexOf('}', open);
    const QByteArrayView values = text.sliced(open, (close < 0 ? text.size() : close) - open);
    const int64_t entries = values.count("0x") + values.count("0X");
    v.complete = close > open && entries >= (cut(width) + 15) / 16 * cut(height);
    return v;
}

} // namespace

PictureFileCheck::Verdict PictureFileCheck::inspect(QByteArrayView bytes) {
    const HeaderBytes b(bytes);
    if (b.startsWith("\x89PNG\r\n\x1a\n"))
        return inspectPng(b);
    if (b.startsWith("\xFF\xD8"))
        return inspectJpeg(b);
    if (b.startsWith("GIF87a") || b.startsWith("GIF89a"))
        return inspectGif(b);
    if (b.startsWith("BM"))
        return inspectBmp(b);
    if (bytes.trimmed().startsWith("#define"))
        return inspectXbm(b);
    return {};
}

} // namespace korv
