#pragma once

// Small picture files made byte by byte, and the header fields a hostile file would lie in.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

#include <cstdint>
#include <vector>

namespace korv::test {

inline void putLe32(QByteArray& b, qsizetype at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void putLe16(QByteArray& b, qsizetype at, uint32_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
inline void putBe16(QByteArray& b, qsizetype at, uint32_t v) {
    b[at] = static_cast<char>((v >> 8) & 0xFF);
    b[at + 1] = static_cast<char>(v & 0xFF);
}
inline void putBe32(QByteArray& b, qsizetype at, uint32_t v) {
    putBe16(b, at, v >> 16);
    putBe16(b, at + 2, v & 0xFFFF);
}

using PixelRows = std::vector<std::vector<int>>; // values 0..3, row 0 at the top

// A 2-bit bitmap of the pixels with as many palette entries as given (0x00RRGGBB), rows
// bottom-up unless topDown.
inline QByteArray twoBitBitmap(const PixelRows& rows, const std::vector<uint32_t>& palette,
                               bool topDown = false) {
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows[0].size());
    const int stride = (width * 2 + 31) / 32 * 4;
    const int offset = 14 + 40 + static_cast<int>(palette.size()) * 4;
    QByteArray b(offset + stride * height, '\0');
    b[0] = 'B';
    b[1] = 'M';
    putLe32(b, 2, static_cast<uint32_t>(b.size()));
    putLe32(b, 10, static_cast<uint32_t>(offset));
    putLe32(b, 14, 40);
    putLe32(b, 18, static_cast<uint32_t>(width));
    putLe32(b, 22, static_cast<uint32_t>(topDown ? -height : height));
    b[26] = 1;
    b[28] = 2;
    putLe32(b, 46, static_cast<uint32_t>(palette.size()));
    for (std::size_t i = 0; i < palette.size(); ++i)
        putLe32(b, 54 + static_cast<int>(i) * 4, palette[i]);
    for (int r = 0; r < height; ++r) {
        const int fileRow = topDown ? r : height - 1 - r;
        for (int x = 0; x < width; ++x) {
            const int at = offset + fileRow * stride + x / 4;
            const int value = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)];
            b[at] = static_cast<char>(static_cast<uint8_t>(b[at]) | (value << (6 - 2 * (x % 4))));
        }
    }
    return b;
}

// An 8-bit BMP with run-length codes (compression 1) of the pixels and the four colours black,
// red, green and blue: each row a run per stretch of equal pixels, then the end-of-row code
// 00 00; the end-of-bitmap code 00 01 closes the data. Rows bottom-up.
inline QByteArray runLengthBmp(const PixelRows& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows[0].size());
    QByteArray data;
    for (int r = height - 1; r >= 0; --r) {
        const auto& row = rows[static_cast<std::size_t>(r)];
        for (int x = 0; x < width;) {
            int run = 1;
            while (x + run < width && run < 255 &&
                   row[static_cast<std::size_t>(x + run)] == row[static_cast<std::size_t>(x)])
                ++run;
            data.append(static_cast<char>(run));
            data.append(static_cast<char>(row[static_cast<std::size_t>(x)]));
            x += run;
        }
        data.append(QByteArray(2, '\0'));
    }
    data.append(QByteArray("\x00\x01", 2));
    const int offset = 14 + 40 + 4 * 4;
    QByteArray b(offset, '\0');
    b[0] = 'B';
    b[1] = 'M';
    putLe32(b, 2, static_cast<uint32_t>(offset + data.size()));
    putLe32(b, 10, static_cast<uint32_t>(offset));
    putLe32(b, 14, 40);
    putLe32(b, 18, static_cast<uint32_t>(width));
    putLe32(b, 22, static_cast<uint32_t>(height));
    b[26] = 1;
    b[28] = 8;
    putLe32(b, 30, 1);
    putLe32(b, 34, static_cast<uint32_t>(data.size()));
    putLe32(b, 46, 4);
    const uint32_t palette[4] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    for (int i = 0; i < 4; ++i)
        putLe32(b, 54 + 4 * i, palette[i]);
    return b + data;
}

// A GIF89a of the pixels with the four colours black, red, green and blue. The LZW data uses
// 3-bit codes only: a clear code before every two pixels keeps the code table from growing.
inline QByteArray gif(const PixelRows& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows[0].size());
    QByteArray b("GIF89a");
    b.append(QByteArray(7, '\0'));
    putLe16(b, 6, static_cast<uint32_t>(width));
    putLe16(b, 8, static_cast<uint32_t>(height));
    b[10] = static_cast<char>(0x81); // a global table of 4 entries
    b.append(QByteArray("\x00\x00\x00\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF", 12));
    QByteArray descriptor(10, '\0');
    descriptor[0] = 0x2C;
    putLe16(descriptor, 5, static_cast<uint32_t>(width));
    putLe16(descriptor, 7, static_cast<uint32_t>(height));
    b.append(descriptor);
    b.append('\x02'); // LZW minimum code size
    QByteArray codes;
    uint32_t bits = 0;
    int count = 0;
    auto put = [&](uint32_t code) {
        bits |= code << count;
        count += 3;
        while (count >= 8) {
            codes.append(static_cast<char>(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    int sinceClear = 2;
    for (const auto& row : rows)
        for (int value : row) {
            if (sinceClear == 2) {
                put(4);
                sinceClear = 0;
            }
            put(static_cast<uint32_t>(value));
            ++sinceClear;
        }
    put(5);
    if (count > 0)
        codes.append(static_cast<char>(bits & 0xFF));
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        b.append(static_cast<char>(block.size()));
        b.append(block);
    }
    b.append('\0');
    b.append('\x3B');
    return b;
}

// The picture as Qt writes it in the format.
inline QByteArray encoded(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// The picture as a progressive JPEG: several scans, with Huffman tables between them.
inline QByteArray progressiveJpeg(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    return bytes;
}

// Where a JPEG's frame header (0xFFC0 baseline, 0xFFC2 progressive) starts.
inline qsizetype jpegFrameHeader(const QByteArray& jpeg) {
    const qsizetype baseline = jpeg.indexOf("\xFF\xC0");
    return baseline >= 0 ? baseline : jpeg.indexOf("\xFF\xC2");
}

// The CRC-32 of PNG chunks (and zlib).
inline uint32_t crc32(QByteArrayView data) {
    uint32_t c = 0xFFFFFFFFu;
    for (char ch : data) {
        c ^= static_cast<uint8_t>(ch);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// The file's headers made to claim another width and height; the PNG's header keeps a right
// CRC, so that only the size lies.
inline void claimPngSize(QByteArray& png, uint32_t width, uint32_t height) {
    putBe32(png, 16, width);
    putBe32(png, 20, height);
    putBe32(png, 29, crc32(QByteArrayView(png).sliced(12, 17)));
}
inline void claimJpegSize(QByteArray& jpeg, uint32_t width, uint32_t height) {
    const qsizetype frame = jpegFrameHeader(jpeg);
    putBe16(jpeg, frame + 5, height);
    putBe16(jpeg, frame + 7, width);
}
inline void claimBmpSize(QByteArray& bmp, uint32_t width, uint32_t height) {
    putLe32(bmp, 18, width);
    putLe32(bmp, 22, height);
}
inline void claimGifSize(QByteArray& gifBytes, uint32_t width, uint32_t height) {
    putLe16(gifBytes, 6, width);
    putLe16(gifBytes, 8, height);
    putLe16(gifBytes, 13 + 12 + 5, width);
    putLe16(gifBytes, 13 + 12 + 7, height);
}

// The number after the XBM define's name ("_width", "_height") replaced.
inline void setXbmDefine(QByteArray& xbm, QByteArrayView name, uint32_t value) {
    qsizetype at = xbm.indexOf(name) + name.size();
    while (at < xbm.size() && xbm[at] == ' ')
        ++at;
    qsizetype end = at;
    while (end < xbm.size() && xbm[end] >= '0' && xbm[end] <= '9')
        ++end;
    xbm.replace(at, end - at, QByteArray::number(value));
}
inline void claimXbmSize(QByteArray& xbm, uint32_t width, uint32_t height) {
    setXbmDefine(xbm, "_width", width);
    setXbmDefine(xbm, "_height", height);
}

} // namespace korv::test
