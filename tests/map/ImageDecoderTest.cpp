#include "map/ImageDecoder.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string_view>

#include <sys/stat.h>

using namespace korv;

namespace {

// A picture with many colours: a gradient over both axes.
QImage gradient(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x + y) % 256));
    return image;
}

QSet<QRgb> coloursOf(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

} // namespace

TEST(ImageDecoder, TheChosenDepthDecidesFormatAndColours) {
    QTemporaryDir dir;
    struct Case {
        const char* file;
        const char* format;
    };
    for (const Case& c : {Case{"map.png", "PNG"}, Case{"map.bmp", "BMP"}, Case{"map.jpg", "JPG"},
                          Case{"map.xbm", "XBM"}}) {
        const bool monochrome = std::string_view(c.format) == "XBM";
        SCOPED_TRACE(c.file);
        const QString path = dir.filePath(c.file);
        QImage source = gradient(64, 48);
        if (monochrome)
            source = source.convertToFormat(QImage::Format_Mono);
        ASSERT_TRUE(source.save(path, c.format));
        const ImageDecoder::Result four = ImageDecoder::decode(path, 4);
        ASSERT_EQ(four.failure, ImageDecoder::Failure::None);
        EXPECT_EQ(four.image.format(), QImage::Format_Indexed8);
        EXPECT_LE(four.image.colorCount(), 16);
        EXPECT_LE(coloursOf(four.image).size(), 16);
        const ImageDecoder::Result eight = ImageDecoder::decode(path, 8);
        EXPECT_EQ(eight.image.format(), QImage::Format_Indexed8);
        EXPECT_GT(coloursOf(eight.image).size(), monochrome ? 1 : 16);
        const ImageDecoder::Result sixteen = ImageDecoder::decode(path, 16);
        EXPECT_EQ(sixteen.image.format(), QImage::Format_RGB16);
        EXPECT_EQ(sixteen.image.size(), QSize(64, 48));
        EXPECT_EQ(ImageDecoder::decode(path, 0).image.format(), QImage::Format_RGB16);
    }
}

TEST(ImageDecoder, WhatIsNoPictureFileIsRefusedQuickly) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.png");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString sparse = dir.filePath("huge.bmp");
    {
        QFile file(sparse);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(2LL * 1024 * 1024 * 1024));
    }
    const QString garbage = dir.filePath("garbage.png");
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    struct Case {
        const char* what;
        QString path;
        ImageDecoder::Failure failure;
    };
    const Case cases[] = {
        {"missing", dir.filePath("none.png"), ImageDecoder::Failure::NotOpened},
        {"a folder", dir.path(), ImageDecoder::Failure::NotOpened},
        {"a pipe", fifo, ImageDecoder::Failure::NotOpened},
        {"a device", "/dev/zero", ImageDecoder::Failure::NotOpened},
        {"a 2 GB sparse file", sparse, ImageDecoder::Failure::NotOpened},
        {"no picture inside", garbage, ImageDecoder::Failure::NotDecoded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ImageDecoder::Result result = ImageDecoder::decode(c.path, 16);
        EXPECT_EQ(result.failure, c.failure);
        EXPECT_TRUE(result.image.isNull());
    }
}

TEST(ImageDecoder, PicturesBeyondTenThousandPixelsAreRefused) {
    QTemporaryDir dir;
    const QString wide = dir.filePath("wide.png");
    QImage image(10001, 2, QImage::Format_Mono);
    image.fill(1);
    ASSERT_TRUE(image.save(wide, "PNG"));
    EXPECT_EQ(ImageDecoder::decode(wide, 4).failure, ImageDecoder::Failure::NotDecoded);
    const QString edge = dir.filePath("edge.png");
    QImage fits(10000, 2, QImage::Format_Mono);
    fits.fill(1);
    ASSERT_TRUE(fits.save(edge, "PNG"));
    EXPECT_EQ(ImageDecoder::decode(edge, 4).image.width(), 10000);
}
