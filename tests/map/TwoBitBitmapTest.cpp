#include "map/ImageDecoder.h"
#include "map/TwoBitBitmap.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace korv;

namespace {

void put32(QByteArray& b, int at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A 2-bit bitmap of the given pixels (values 0..3, row 0 at the top), with as many palette
// entries as given, rows bottom-up unless topDown.
QByteArray twoBitBitmap(const std::vector<std::vector<int>>& rows,
                        const std::vector<uint32_t>& palette, bool topDown = false) {
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows[0].size());
    const int stride = (width * 2 + 31) / 32 * 4;
    const int offset = 14 + 40 + static_cast<int>(palette.size()) * 4;
    QByteArray b(offset + stride * height, '\0');
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<uint32_t>(b.size()));
    put32(b, 10, static_cast<uint32_t>(offset));
    put32(b, 14, 40);
    put32(b, 18, static_cast<uint32_t>(width));
    put32(b, 22, static_cast<uint32_t>(topDown ? -height : height));
    b[26] = 1;
    b[28] = 2;
    put32(b, 46, static_cast<uint32_t>(palette.size()));
    for (std::size_t i = 0; i < palette.size(); ++i)
        put32(b, 54 + static_cast<int>(i) * 4, palette[i]);
    for (int r = 0; r < height; ++r) {
        const int fileRow = topDown ? r : height - 1 - r;
        for (int x = 0; x < width; ++x) {
            const int at = offset + fileRow * stride + x / 4;
            b[at] = static_cast<char>(static_cast<uint8_t>(b[at]) |
                                      (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)]
                                       << (6 - 2 * (x % 4))));
        }
    }
    return b;
}

const std::vector<std::vector<int>> kPixels = {{0, 1, 2, 3, 3}, {3, 2, 1, 0, 1}};

} // namespace

TEST(TwoBitBitmap, PixelsAndPaletteInEitherRowOrder) {
    for (bool topDown : {false, true}) {
        SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
        // Blue, green, red, reserved per entry: 0x00RRGGBB little-endian.
        const QImage image =
            TwoBitBitmap::decode(twoBitBitmap(kPixels, {0x000000FF, 0x0000FF00, 0x00FF0000,
                                                        0x00FFFFFF}, topDown));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(5, 2));
        EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 255));
        EXPECT_EQ(image.pixel(1, 0), qRgb(0, 255, 0));
        EXPECT_EQ(image.pixel(2, 0), qRgb(255, 0, 0));
        EXPECT_EQ(image.pixel(4, 0), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(0, 1), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(3, 1), qRgb(0, 0, 255));
    }
}

TEST(TwoBitBitmap, EntriesTheFileLeavesOutAreTheHandheldsGreys) {
    const QImage none = TwoBitBitmap::decode(twoBitBitmap(kPixels, {}));
    ASSERT_FALSE(none.isNull());
    EXPECT_EQ(none.pixel(0, 0), qRgb(0x00, 0x00, 0x00));
    EXPECT_EQ(none.pixel(1, 0), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(none.pixel(2, 0), qRgb(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(none.pixel(3, 0), qRgb(0xFF, 0xFF, 0xFF));
    const QImage two = TwoBitBitmap::decode(twoBitBitmap(kPixels, {0x00FF0000, 0x0000FF00}));
    EXPECT_EQ(two.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(two.pixel(2, 0), qRgb(0xC0, 0xC0, 0xC0));
}

TEST(TwoBitBitmap, DamagedOrForeignBitmapsAreRefused) {
    const QByteArray good = twoBitBitmap(kPixels, {});
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    QByteArray cut = good.left(good.size() - 1);
    QByteArray compressed = good;
    put32(compressed, 30, 1);
    QByteArray wide = good;
    put32(wide, 18, 10001);
    QByteArray noHeight = good;
    put32(noHeight, 22, 0);
    QByteArray farOffset = good;
    put32(farOffset, 10, 0xFFFFFFF0u);
    const Case cases[] = {{"cut by one byte", cut},   {"compressed", compressed},
                          {"wider than 10000", wide}, {"no rows", noHeight},
                          {"pixels past the end", farOffset}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(TwoBitBitmap::decode(c.bytes).isNull());
    }
    QByteArray eightBit = good;
    eightBit[28] = 8;
    EXPECT_FALSE(TwoBitBitmap::matches(eightBit));
}

TEST(TwoBitBitmap, ADecoderTakesATwoBitBitmapWhateverItsName) {
    QTemporaryDir dir;
    const QString path = dir.filePath("scan.jpg");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(twoBitBitmap(kPixels, {}));
    file.close();
    const ImageDecoder::Result result = ImageDecoder::decode(path, 16);
    ASSERT_EQ(result.failure, ImageDecoder::Failure::None);
    EXPECT_EQ(result.image.format(), QImage::Format_RGB16);
    EXPECT_EQ(result.image.pixel(3, 0), qRgb(255, 255, 255));
    EXPECT_EQ(result.image.pixel(0, 0), qRgb(0, 0, 0));
}
