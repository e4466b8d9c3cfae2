#include "map/ImageDecoder.h"
#include "map/PictureBytes.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

#include <sys/stat.h>

using namespace korv;

namespace korv {
void PrintTo(ImageDecoder::Failure failure, std::ostream* out) {
    static const char* const names[] = {"None", "NotOpened", "TooLarge", "Incomplete",
                                        "NotDecoded"};
    *out << names[static_cast<int>(failure)];
}
} // namespace korv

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
    EXPECT_EQ(ImageDecoder::decode(wide, 4).failure, ImageDecoder::Failure::TooLarge);
    const QString edge = dir.filePath("edge.png");
    QImage fits(10000, 2, QImage::Format_Mono);
    fits.fill(1);
    ASSERT_TRUE(fits.save(edge, "PNG"));
    EXPECT_EQ(ImageDecoder::decode(edge, 4).image.width(), 10000);
}

namespace {

using namespace korv::test;

// A small picture of each kind the decoder reads, whole, with its headers' size fields.
struct Kind {
    const char* name;
    QByteArray (*make)();
    void (*claim)(QByteArray&, uint32_t, uint32_t);
    uint32_t mostSide; // the largest side the header's fields can hold
    // Whether the data must grow with the size: run-length codes may end the bitmap early and
    // leave the rest blank, so a small file may rightly describe a large picture.
    bool dataGrowsWithSize = true;
};

PixelRows stripes(int width, int height) {
    PixelRows rows(static_cast<std::size_t>(height),
                   std::vector<int>(static_cast<std::size_t>(width)));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = (x / 3 + y) % 4;
    return rows;
}

const Kind kKinds[] = {
    {"PNG", [] { return encoded(gradient(40, 30), "PNG"); }, claimPngSize, 100000},
    {"JPEG", [] { return encoded(gradient(40, 30), "JPG"); }, claimJpegSize, 65535},
    {"progressive JPEG", [] { return progressiveJpeg(gradient(40, 30)); }, claimJpegSize, 65535},
    {"BMP", [] { return encoded(gradient(40, 30), "BMP"); }, claimBmpSize, 100000},
    {"BMP RLE8", [] { return runLengthBmp(stripes(40, 30)); }, claimBmpSize, 100000, false},
    {"GIF", [] { return gif(stripes(40, 30)); }, claimGifSize, 65535},
    {"2BP", [] { return twoBitBitmap(stripes(40, 30), {}); }, claimBmpSize, 100000},
    {"XBM", [] { return encoded(gradient(40, 30).convertToFormat(QImage::Format_Mono), "XBM"); },
     claimXbmSize, 100000},
};

} // namespace

TEST(ImageDecoder, EveryKindOfTheHostileTablesDecodesWhole) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        const ImageDecoder::Result result = ImageDecoder::decodeBytes(k.make(), 16);
        ASSERT_EQ(result.failure, ImageDecoder::Failure::None);
        EXPECT_EQ(result.image.size(), QSize(40, 30));
    }
}

// The size check reads the headers only: a claim is refused as too large even when nothing
// follows the headers, so the decoder never starts on a picture of that size.
TEST(ImageDecoder, HeadersClaimingMoreThanTenThousandPixelsAreRefusedFromTheHeaders) {
    for (const Kind& k : kKinds) {
        struct Claim {
            uint32_t width, height;
        };
        for (const Claim c : {Claim{10001, 1}, Claim{1, 10001}, Claim{k.mostSide, k.mostSide}}) {
            SCOPED_TRACE(testing::Message() << k.name << ' ' << c.width << " x " << c.height);
            QByteArray bytes = k.make();
            k.claim(bytes, c.width, c.height);
            for (const QByteArray& file : {bytes, bytes.left(bytes.size() / 2)}) {
                const ImageDecoder::Result result = ImageDecoder::decodeBytes(file, 4);
                EXPECT_EQ(result.failure, ImageDecoder::Failure::TooLarge);
                EXPECT_TRUE(result.image.isNull());
            }
        }
    }
}

// Qt's readers allocate the claimed size first and hand out a cut JPEG, BMP or XBM as a
// picture with grey or empty rows; a cut file is refused from its structure instead.
TEST(ImageDecoder, CutFilesAreRefusedWithoutAPartialPicture) {
    for (const Kind& k : kKinds) {
        const QByteArray whole = k.make();
        for (const qsizetype keep : {whole.size() / 2, whole.size() * 3 / 4, whole.size() - 3}) {
            SCOPED_TRACE(testing::Message()
                         << k.name << " cut to " << keep << " of " << whole.size());
            const ImageDecoder::Result result = ImageDecoder::decodeBytes(whole.left(keep), 16);
            EXPECT_EQ(result.failure, ImageDecoder::Failure::Incomplete);
            EXPECT_TRUE(result.image.isNull());
        }
    }
}

// A header claiming a size within the limit over a few hundred bytes of data: no stream of
// those bytes can hold that many pixels, so nothing of that size is allocated.
TEST(ImageDecoder, ASizeTheDataCannotHoldIsRefusedBeforeDecoding) {
    for (const Kind& k : kKinds) {
        if (!k.dataGrowsWithSize)
            continue;
        SCOPED_TRACE(k.name);
        QByteArray bytes = k.make();
        k.claim(bytes, 10000, 10000);
        const ImageDecoder::Result result = ImageDecoder::decodeBytes(bytes, 16);
        EXPECT_EQ(result.failure, ImageDecoder::Failure::Incomplete);
        EXPECT_TRUE(result.image.isNull());
    }
}

TEST(ImageDecoder, TwoBitBitmapsWithALyingPixelOffsetAreRefused) {
    const QByteArray good = twoBitBitmap(stripes(40, 30), {});
    struct Case {
        const char* what;
        uint32_t offset;
    };
    const Case cases[] = {{"past the end", 0xFFFFFFF0u},
                          {"the last rows past the end", static_cast<uint32_t>(good.size() - 8)},
                          {"inside the headers", 20},
                          {"at the file's start", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray lying = good;
        putLe32(lying, 10, c.offset);
        const ImageDecoder::Result result = ImageDecoder::decodeBytes(lying, 4);
        EXPECT_EQ(result.failure, ImageDecoder::Failure::Incomplete);
        EXPECT_TRUE(result.image.isNull());
    }
}

namespace {

// Blocks of few flat colours (a JPEG keeps them to a few dozen), a gradient of thousands, and
// flat blocks above a gradient, so that colour 257 turns up only in a later band.
QImage flatBlocks(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(200, 30, 30), qRgb(30, 160, 60), qRgb(240, 240, 240),
                            qRgb(20, 20, 90)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, colours[(x / 16 + y / 16) % 4]);
    return image;
}

QImage flatAboveGradient(int width, int height) {
    QImage image = flatBlocks(width, height);
    const QImage below = gradient(width, height);
    for (int y = height / 2; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, below.pixel(x, y));
    return image;
}

void expectSamePicture(const QImage& banded, const QImage& whole) {
    ASSERT_EQ(banded.format(), whole.format());
    ASSERT_EQ(banded.size(), whole.size());
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
            if (banded.pixel(x, y) != whole.pixel(x, y)) {
                ADD_FAILURE() << "pixel " << x << ", " << y;
                return;
            }
}

} // namespace

// A large JPEG is decoded band by band straight into the depth, a large PNG converted so; the
// picture must be the one converting the whole decoded picture gives, also where the
// 256-colour depth learns only in a later band that the picture has more than 256 colours.
TEST(ImageDecoder, BandByBandGivesThePictureOfTheWhole) {
    struct Picture {
        const char* what;
        QImage image;
        bool ownColours; // at most 256 colours after JPEG
    };
    const Picture pictures[] = {{"flat blocks", flatBlocks(96, 64), true},
                                {"a gradient", gradient(97, 61), false},
                                {"flat above a gradient", flatAboveGradient(96, 64), false}};
    for (const Picture& p : pictures)
        for (const char* format : {"JPG", "PNG"}) {
            const QByteArray file = encoded(p.image, format, 95);
            for (int depth : {4, 8, 16}) {
                const QImage whole = ImageDecoder::decodeBytes(file, depth, qint64{1} << 40).image;
                ASSERT_FALSE(whole.isNull());
                if (depth == 8) {
                    EXPECT_EQ(whole.colorCount() < 256, p.ownColours) << p.what;
                }
                for (qint64 bandPixels : {qint64{1}, qint64{p.image.width()} * 7}) {
                    SCOPED_TRACE(testing::Message()
                                 << p.what << " as " << format << ", depth " << depth
                                 << ", bands of " << bandPixels << " pixels");
                    const QImage banded = ImageDecoder::decodeBytes(file, depth, bandPixels).image;
                    expectSamePicture(banded, whole);
                    // A cube fills 216 of the 256 entries; Qt leaves the rest of its table
                    // undefined.
                    const qsizetype used = whole.colorCount() < 256 ? whole.colorCount() : 216;
                    EXPECT_EQ(banded.colorTable().mid(0, used), whole.colorTable().mid(0, used));
                }
            }
        }
}
