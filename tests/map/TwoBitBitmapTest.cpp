/*
 * Checks how TwoBitBitmap turns a BMP of two bits a pixel into a QImage. Each decoding test builds
 * the file in memory from a table of palette indices and a palette, then compares single pixels or
 * damages a copy and expects a null image. The last test goes through a file on disk and
 * ImageDecoder, so the choice of decoder is covered as well.
 */
#include "map/ImageDecoder.h"
#include "map/PictureBytes.h"
#include "map/TwoBitBitmap.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korv;

namespace {

using test::putLe32;
using test::twoBitBitmap;

// Palette indices, top row first. Five pixels take 10 bits, so each row runs into a second byte.
const std::vector<std::vector<int>> kPixels = {{0, 1, 2, 3, 3}, {3, 2, 1, 0, 1}};

} // namespace

TEST(TwoBitBitmap, PixelsAndPaletteInEitherRowOrder) {
    // Both orders must give the same picture; with the rows swapped, pixel (0, 0) would be index
    // 3, white, instead of index 0, blue.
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
    // Indices 0 and 1 now come from the file, while 2 still falls back to its grey.
    const QImage two = TwoBitBitmap::decode(twoBitBitmap(kPixels, {0x00FF0000, 0x0000FF00}));
    EXPECT_EQ(two.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(two.pixel(2, 0), qRgb(0xC0, 0xC0, 0xC0));
}

// The numbers are byte offsets in the BMP headers: 10 start of the pixels, 18 width, 22 height, 26
// planes, 28 bits a pixel, 30 compression, 46 palette entries used.
TEST(TwoBitBitmap, DamagedOrForeignBitmapsAreRefused) {
    const QByteArray good = twoBitBitmap(kPixels, {});
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    QByteArray cut = good.left(good.size() - 1);
    QByteArray compressed = good;
    putLe32(compressed, 30, 1);
    QByteArray wide = good;
    putLe32(wide, 18, 10001);
    QByteArray noHeight = good;
    putLe32(noHeight, 22, 0);
    QByteArray farOffset = good;
    putLe32(farOffset, 10, 0xFFFFFFF0u);
    QByteArray lastRowOut = good;
    // A row is padded to 4 bytes, so two rows need 8 and only the first fits here.
    putLe32(lastRowOut, 10, static_cast<uint32_t>(good.size() - 4));
    QByteArray intoHeaders = good;
    putLe32(intoHeaders, 10, 30);
    QByteArray twoPlanes = good;
    twoPlanes[26] = 2;
    QByteArray fiveColours = good;
    // Two bits can name only four entries.
    putLe32(fiveColours, 46, 5);
    const Case cases[] = {{"cut by one byte", cut},
                          {"compressed", compressed},
                          {"wider than 10000", wide},
                          {"no rows", noHeight},
                          {"pixels past the end", farOffset},
                          {"the last row past the end", lastRowOut},
                          {"pixels inside the headers", intoHeaders},
                          {"two planes", twoPlanes},
                          {"five colours", fiveColours}};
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
    // Black and white survive the reduction to 16 bits exactly, so they can be compared without a
    // tolerance.
    EXPECT_EQ(result.image.pixel(3, 0), qRgb(255, 255, 255));
    EXPECT_EQ(result.image.pixel(0, 0), qRgb(0, 0, 0));
}
