#include "map/ImageFileChoice.h"
#include "map/RasterImage.h"
#include "navdata/RouteMap.h"
#include "platform/ScriptedFileChooser.h"
#include "platform/ScriptedPrompter.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korv;

namespace {

// Each column of the picture has its own colour, so a drawn pixel tells which column it came from.
QImage columns(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            image.setPixel(x, y, qRgb(x % 256, x / 256, 7));
    return image;
}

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
        ASSERT_TRUE(columns(480, 20).save(picture, "PNG"));
    }
    QTemporaryDir dir;
    QString picture;
    RouteMap map;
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
    const Case cases[] = {{"/m/a.Jpg", true},  {"/m/a.GIF", true},   {"/m/a.2bp", true},
                          {"/m/a.xbm", true},  {"/m/a.bmp", true},   {"/m/a.png", true},
                          {"/m/a.jpeg", true}, {"/m/a.tif", false},  {"/m/jpg", false},
                          {"/m.png/a", false}, {"/m/a.png.txt", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ImageFileChoice::hasPictureExtension(c.path), c.accepted);
    }
    ScriptedPrompter prompter;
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
    map.calibration = {at(0, 0), at(480, 5), at(479, 19), at(-1, 3), at(5, 20)};
    ASSERT_TRUE(image.openForRouteMap(picture, 16, prompter, chooser));
    EXPECT_EQ(image.width(), 480);
    ASSERT_EQ(map.calibration.size(), 2u);
    EXPECT_EQ(map.calibration[0].pixelX, 0);
    EXPECT_EQ(map.calibration[1].pixelX, 479);
    EXPECT_EQ(map.imagePath, picture.toStdString());
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(RasterImageTest, AMissingPictureMayBeLookedFor) {
    const QString gone = dir.filePath("gone.png");
    map.imagePath = "kept";
    EXPECT_FALSE(image.openForRouteMap(gone, 16, prompter, chooser)); // No (closing the box)
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].kind, ScriptedPrompter::Kind::YesNo);
    EXPECT_TRUE(prompter.shown()[0].text.contains(gone));
    EXPECT_TRUE(chooser.asked().isEmpty());
    EXPECT_EQ(map.imagePath, "kept");

    prompter.addAnswer(PromptAnswer::Yes);
    chooser.addAnswer(picture);
    ASSERT_TRUE(image.openForRouteMap(gone, 8, prompter, chooser));
    EXPECT_EQ(chooser.asked().back().request.defaultExtension, "png");
    EXPECT_EQ(map.imagePath, picture.toStdString());
    EXPECT_EQ(image.bitmap().format(), QImage::Format_Indexed8);
}

TEST_F(RasterImageTest, AFolderNamedAsThePictureIsLookedForToo) {
    prompter.addAnswer(PromptAnswer::Yes);
    EXPECT_FALSE(image.openForRouteMap(dir.path(), 16, prompter, chooser)); // chooser cancels
    EXPECT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(chooser.asked().size(), 1);
}

TEST_F(RasterImageTest, APictureThatCannotBeDecodedIsReportedAndLeavesNoBitmap) {
    ASSERT_TRUE(image.openForRouteMap(picture, 16, prompter, chooser));
    const QString broken = dir.filePath("broken.png");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x89PNG\r\n\x1a\n and then nothing");
    file.close();
    EXPECT_FALSE(image.openForRouteMap(broken, 16, prompter, chooser));
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, StringCatalogue::text(str::ImageTooLarge));
    EXPECT_FALSE(image.loaded());
}

TEST_F(RasterImageTest, DrawingCopiesOrStretchesBySourcePixels) {
    ASSERT_TRUE(image.decode(picture, 16));
    QImage screen(240, 20, QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        QPainter painter(&screen);
        // Zoom 0.5: the 240-pixel destination shows a 480-pixel strip of the picture.
        image.draw(painter, 0, 0, 240, 20, 0, 0, 0.5, 0.0);
    }
    const QImage expected = image.bitmap().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(screen.pixel(120, 5), expected.pixel(240, 5));
    EXPECT_EQ(screen.pixel(239, 5), expected.pixel(478, 5));

    screen.fill(Qt::white);
    {
        QPainter painter(&screen);
        image.draw(painter, 10, 0, -1, -1, 0, 0, 0.0, 0.0);
    }
    EXPECT_EQ(screen.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(screen.pixel(10, 5), expected.pixel(0, 5));
    EXPECT_EQ(screen.pixel(110, 5), expected.pixel(100, 5));
}

TEST_F(RasterImageTest, ReleasingTheRouteMapsPictureDropsTheBitmap) {
    ASSERT_TRUE(image.openForRouteMap(picture, 16, prompter, chooser));
    map.blockFolder = "/blocks/a";
    image.setHidden(true);
    EXPECT_TRUE(image.hidden());
    EXPECT_TRUE(image.loaded()); // hiding keeps the memory
    map.reset();
    EXPECT_FALSE(image.loaded());
    EXPECT_TRUE(map.imagePath.empty());
    EXPECT_TRUE(map.blockFolder.empty());
}
