#include "map/ImageFileChoice.h"
#include "map/PictureBytes.h"
#include "map/RasterImage.h"
#include "navdata/RouteMap.h"
#include "platform/ScriptedFileChooser.h"
#include "platform/ScriptedPrompter.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace korv;

namespace {

// Each column of the picture has its own colour, so a drawn pixel tells which column it came from.
QImage columns(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // Red holds the column's low byte and green the rest: column 300 is (44, 1, 7). Red alone
    // would repeat after 256 columns, and the test picture has 480.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            image.setPixel(x, y, qRgb(x % 256, x / 256, 7));
    return image;
}

// Each entry gets the same position, so two of them give a scale of 0 metres per pixel unless a
// test moves one.
CalibrationEntry at(int x, int y) {
    CalibrationEntry e;
    e.pixelX = x;
    e.pixelY = y;
    e.position.set(1.0, 0.5);
    return e;
}

class RasterImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        StringCatalogue::setLanguage(Language::English);
        picture = dir.filePath("plan.png");
        // PNG keeps the column colours exactly, which a lossy format would not.
        ASSERT_TRUE(columns(480, 20).save(picture, "PNG"));
    }
    QTemporaryDir dir;
    QString picture;
    RouteMap map;
    // Built on the route map and therefore declared after it; the map's reset reaches this
    // picture.
    RasterImage image{map};
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
};

} // namespace

TEST(ImageFileChoice, TheTypeIsTheExtensionInAnyCase) {
    struct Case {
        const char* path;
        bool accepted;
    };
    // Only what follows the last dot of the file name counts: a folder called m.png does not help,
    // nor does a name without a dot.
    const Case cases[] = {{"/m/a.Jpg", true},  {"/m/a.GIF", true},   {"/m/a.2bp", true},
                          {"/m/a.xbm", true},  {"/m/a.bmp", true},   {"/m/a.png", true},
                          {"/m/a.jpeg", true}, {"/m/a.tif", false},  {"/m/jpg", false},
                          {"/m.png/a", false}, {"/m/a.png.txt", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ImageFileChoice::hasPictureExtension(c.path), c.accepted);
    }
    ScriptedPrompter prompter;
    // Two scripted answers for the two calls below: a file of the wrong type, then an empty path,
    // which stands for a cancel.
    ScriptedFileChooser chooser({"/m/notes.txt", ""});
    EXPECT_TRUE(ImageFileChoice::choose(chooser, prompter, "jpg").isEmpty());
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, StringCatalogue::text(str::ImageWrongType));
    EXPECT_TRUE(ImageFileChoice::choose(chooser, prompter, "jpg").isEmpty());
    EXPECT_EQ(prompter.shown().size(), 1); // a cancel says nothing
    EXPECT_TRUE(chooser.asked()[0].request.filter.contains("*.png"));
    EXPECT_EQ(chooser.asked()[0].request.defaultExtension, "jpg");
}

TEST_F(RasterImageTest, OpeningDropsTheCalibrationPointsOutsideThePicture) {
    // In a picture of 480 by 20, x runs from 0 to 479 and y from 0 to 19. So 480, -1 and y = 20
    // are outside, and the first and third points stay.
    map.calibration = {at(0, 0), at(480, 5), at(479, 19), at(-1, 3), at(5, 20)};
    map.calibration[1].position.set(0.9999, 0.5001); // south-east of the first
    map.computeScale(); // from the first two points, the second of which lies outside
    // Makes sure there was a scale before opening, or the 0 expected below would prove nothing.
    ASSERT_GT(map.metresPerPixelX, 0.0);
    ASSERT_TRUE(image.openForRouteMap(picture, 16, prompter, chooser));
    // The scale comes from the points that are left: (0, 0) and (479, 19), which share a
    // position.
    EXPECT_EQ(map.metresPerPixelX, 0.0);
    EXPECT_EQ(image.width(), 480);
    ASSERT_EQ(map.calibration.size(), 2u);
    EXPECT_EQ(map.calibration[0].pixelX, 0);
    // The third point has moved up to second place; the order of those kept does not change.
    EXPECT_EQ(map.calibration[1].pixelX, 479);
    EXPECT_EQ(map.imagePath, picture.toStdString());
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(RasterImageTest, AMissingPictureMayBeLookedFor) {
    const QString gone = dir.filePath("gone.png");
    // A value no open would set, to show that a refused search leaves the path alone.
    map.imagePath = "kept";
    EXPECT_FALSE(image.openForRouteMap(gone, 16, prompter, chooser)); // No (closing the box)
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].kind, ScriptedPrompter::Kind::YesNo);
    EXPECT_TRUE(prompter.shown()[0].text.contains(gone));
    EXPECT_TRUE(chooser.asked().isEmpty());
    EXPECT_EQ(map.imagePath, "kept");

    // This time the question is answered with Yes and the chooser offers the real picture, whose
    // path replaces the old one.
    prompter.addAnswer(PromptAnswer::Yes);
    chooser.addAnswer(picture);
    ASSERT_TRUE(image.openForRouteMap(gone, 8, prompter, chooser));
    EXPECT_EQ(chooser.asked().back().request.defaultExtension, "png");
    EXPECT_EQ(map.imagePath, picture.toStdString());
    // Opening with 8 gives a bitmap with a colour table, where the other tests pass 16.
    EXPECT_EQ(image.bitmap().format(), QImage::Format_Indexed8);
}

TEST_F(RasterImageTest, AFolderNamedAsThePictureIsLookedForToo) {
    prompter.addAnswer(PromptAnswer::Yes);
    // The path exists, but a folder is treated like a missing file: one question, then one
    // chooser.
    EXPECT_FALSE(image.openForRouteMap(dir.path(), 16, prompter, chooser)); // chooser cancels
    EXPECT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(chooser.asked().size(), 1);
}

// A picture that fails leaves the one the route map's path and calibration describe: the
// decoder's failure comes before the old bitmap is let go.
TEST_F(RasterImageTest, APictureThatCannotBeDecodedIsReportedAndKeepsTheOldOne) {
    // Both points lie inside the picture, so opening keeps them and the count of 2 below can show
    // that a failed open left them alone.
    map.calibration = {at(0, 0), at(470, 19)};
    ASSERT_TRUE(image.openForRouteMap(picture, 16, prompter, chooser));
    const QByteArray jpeg = test::encoded(columns(300, 200), "JPG");
    QByteArray tooLarge = test::encoded(columns(30, 20), "PNG");
    // The header claims ten thousand million pixels with a matching CRC, so the size itself has to
    // be refused.
    test::claimPngSize(tooLarge, 100000, 100000);
    QByteArray lyingOffset = test::twoBitBitmap({{0, 1, 2, 3}}, {});
    // Bytes 10 to 13 of a bitmap file say where its pixels start; this value points almost 4 GB
    // past the start of a tiny file.
    test::putLe32(lyingOffset, 10, 0xFFFFFF00u);
    struct Case {
        const char* file;
        QByteArray bytes;
    };
    // The cut bitmap keeps 9000 bytes, while 300 by 200 pixels would need 60000 even at one byte
    // each.
    const Case cases[] = {{"broken.png", "\x89PNG\r\n\x1a\n and then nothing"},
                          {"cut.jpg", jpeg.left(jpeg.size() / 2)},
                          {"cut.bmp", test::encoded(columns(300, 200), "BMP").left(9000)},
                          {"huge.png", tooLarge},
                          {"lying.2bp", lyingOffset}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.filePath(c.file);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        // Closing writes out what is still buffered, so the decoder sees the complete bytes.
        file.close();
        // The prompter keeps its messages from case to case, so each case counts from here.
        const qsizetype shown = prompter.shown().size();
        EXPECT_FALSE(image.openForRouteMap(path, 16, prompter, chooser));
        ASSERT_EQ(prompter.shown().size(), shown + 1);
        // The same message serves for damaged files and for oversized ones.
        EXPECT_EQ(prompter.shown().back().text, StringCatalogue::text(str::ImageTooLarge));
        EXPECT_TRUE(image.loaded());
        EXPECT_EQ(image.width(), 480);
        EXPECT_EQ(image.path(), picture);
        EXPECT_EQ(map.imagePath, picture.toStdString());
        EXPECT_EQ(map.calibration.size(), 2u);
    }
}

TEST_F(RasterImageTest, DrawingCopiesOrStretchesBySourcePixels) {
    ASSERT_TRUE(image.decode(picture, 16));
    QImage screen(240, 20, QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        // The painter lives in its own block, so that it has finished with the image before pixels
        // are read.
        QPainter painter(&screen);
        // Zoom 0.5: the 240-pixel destination shows a 480-pixel strip of the picture.
        image.draw(painter, 0, 0, 240, 20, 0, 0, 0.5, 0.0);
    }
    // The decoded bitmap is the reference, not the file, because decoding for 16 may round the
    // colours.
    const QImage expected = image.bitmap().convertToFormat(QImage::Format_RGB32);
    // Screen column 120 shows picture column 120 / 0.5 = 240, and 239 shows 478.
    EXPECT_EQ(screen.pixel(120, 5), expected.pixel(240, 5));
    EXPECT_EQ(screen.pixel(239, 5), expected.pixel(478, 5));

    screen.fill(Qt::white);
    {
        QPainter painter(&screen);
        // With -1 for both sizes the picture is copied pixel for pixel from x = 10 on, and the
        // zoom of 0 does not stop it.
        image.draw(painter, 10, 0, -1, -1, 0, 0, 0.0, 0.0);
    }
    EXPECT_EQ(screen.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(screen.pixel(10, 5), expected.pixel(0, 5));
    EXPECT_EQ(screen.pixel(110, 5), expected.pixel(100, 5));
}

// A zoom that is no positive number draws nothing; a source rectangle reaching past the
// picture draws the part that exists at the zoom's scale, the rest of the destination stays.
TEST_F(RasterImageTest, DrawingKeepsTheScaleAtThePicturesEdgesAndRefusesNoZoom) {
    ASSERT_TRUE(image.decode(picture, 16));
    const QImage expected = image.bitmap().convertToFormat(QImage::Format_RGB32);
    const QRgb white = qRgb(255, 255, 255);
    QImage screen(400, 20, QImage::Format_RGB32);
    // Starts from a white screen each time, so a white pixel means nothing was drawn there. The
    // painter ends with the lambda, before the checks read the screen.
    auto drawn = [&](int sourceX, double zoom) {
        screen.fill(Qt::white);
        QPainter painter(&screen);
        image.draw(painter, 0, 0, 400, 20, sourceX, 0, zoom, 0.0);
    };
    // Not a number and infinity are tried as well as zero and a negative zoom; a plain test for
    // zero would let them through.
    for (double zoom : {0.0, -0.5, std::nan(""), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(zoom);
        drawn(0, zoom);
        EXPECT_EQ(screen.pixel(0, 5), white);
        EXPECT_EQ(screen.pixel(399, 5), white);
    }
    drawn(-100, 0.5); // the picture's column 0 lands at 50, its last at 50 + 479 / 2
    EXPECT_EQ(screen.pixel(49, 5), white);
    EXPECT_EQ(screen.pixel(50, 5), expected.pixel(0, 5));
    // Column 170 shows 170 / 0.5 - 100 = 240. By the same sum 289 shows 478, while 291 would need
    // 482, past the last column 479.
    EXPECT_EQ(screen.pixel(170, 5), expected.pixel(240, 5));
    EXPECT_EQ(screen.pixel(289, 5), expected.pixel(478, 5));
    EXPECT_EQ(screen.pixel(291, 5), white);
    drawn(470, 40.0); // ten columns are left, 40 screen pixels each
    EXPECT_EQ(screen.pixel(0, 5), expected.pixel(470, 5));
    // 385 / 40 is 9.6, so this pixel falls in the tenth column drawn, 470 + 9 = 479.
    EXPECT_EQ(screen.pixel(385, 5), expected.pixel(479, 5));
    drawn(-500000, 0.001); // a source far larger than the picture: it shrinks to a few pixels
    EXPECT_EQ(screen.pixel(0, 5), white);
    EXPECT_EQ(screen.pixel(399, 5), white);
}

TEST_F(RasterImageTest, ReleasingTheRouteMapsPictureDropsTheBitmap) {
    ASSERT_TRUE(image.openForRouteMap(picture, 16, prompter, chooser));
    map.blockFolder = "/blocks/a";
    // Hiding is separate from releasing: the bitmap stays loaded and can be shown again without
    // decoding.
    image.setHidden(true);
    EXPECT_TRUE(image.hidden());
    EXPECT_TRUE(image.loaded()); // hiding keeps the memory
    // The reset is called on the route map, not on the picture, and must drop the bitmap together
    // with the path it belongs to.
    map.reset();
    EXPECT_FALSE(image.loaded());
    EXPECT_TRUE(map.imagePath.empty());
    EXPECT_TRUE(map.blockFolder.empty());
}
