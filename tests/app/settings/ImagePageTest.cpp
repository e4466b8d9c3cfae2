// The track sheet's "Image" page offscreen, in both languages: what it enables with and
// without a picture, the calibration window's two ways in, release and hide, an image set
// saved and read back, the messages for files that are no image set, and the question for a
// picture that has gone.

#include "app/settings/ImagePage.h"

#include "map/RasterImage.h"
#include "navdata/RouteMap.h"
#include "platform/ScriptedFileChooser.h"
#include "platform/ScriptedPrompter.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include "app/support/PageTestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>

#include <cmath>

namespace {

using korv::Language;
using korv::PromptAnswer;
using korv::StringCatalogue;
using pagetest::child;
using pagetest::click;

// Degrees to radians: the fixture's positions are written in degrees and multiplied by this before
// they are set, so 55.7 degrees goes in as about 0.972.
constexpr double kRad = M_PI / 180.0;

class ImagePageTest : public ::testing::Test {
protected:
    // Writes a real 200 by 100 PNG into the temporary home, because the pages decode and look for
    // actual files. A failed save is reported with EXPECT, since gtest's fatal assertions cannot
    // be used in a constructor.
    ImagePageTest() {
        pagetest::app();
        picture = home.documents("plan.png");
        QImage plain(200, 100, QImage::Format_RGB32);
        plain.fill(qRgb(20, 160, 40));
        EXPECT_TRUE(plain.save(picture, "PNG"));
    }
    // The catalogue's language is static and outlives the fixture, so a test that ends in Russian
    // would otherwise pass it on to the next one.
    void TearDown() override { StringCatalogue::setLanguage(Language::English); }

    // What the Image Viewer leaves behind after OK: the picture and two points 100 m apart.
    void calibrated(const QString& path) {
        // A fatal assertion here returns from this helper only; the calling test carries on, with
        // the failure recorded.
        ASSERT_TRUE(image.decode(path, 16));
        map.imagePath = path.toStdString();
        korv::CalibrationEntry first;
        first.pixelX = 10;
        first.pixelY = 10;
        first.position.set(55.7 * kRad, 37.6 * kRad);
        korv::CalibrationEntry second = first;
        second.pixelY = 60;
        // The points share a column and lie 50 rows apart, 10 to 60, over 100 m, which works out
        // at 2 m per row.
        second.position.moveBy(first.position, 0.0, -100.0);
        map.calibration = {first, second};
        map.computeScale();
    }

    // Builds and shows a page over the fixture's own state. The callbacks capture this, so the
    // page must not outlive the fixture; tests keep it in a local variable. Set the language
    // before calling it, as the tests do.
    std::unique_ptr<korv::ImagePage> page() {
        korv::ImagePageModel::Parts parts{map,
                                          image,
                                          prompter,
                                          chooser,
                                          home.documents(),
                                          [this](bool newPicture) {
                                              // Stands in for the calibration window. For a new
                                              // picture it loads and calibrates the fixture's
                                              // picture at once, as if the user had pressed OK;
                                              // for properties it only notes the call.
                                              calls << (newPicture ? "new" : "properties");
                                              if (newPicture)
                                                  calibrated(picture);
                                          },
                                          [this](bool fit) { calls << (fit ? "fit" : "redraw"); },
                                          [this] { ++modified; }};
        auto made = std::make_unique<korv::ImagePage>(std::make_unique<korv::ImagePageModel>(std::move(parts)));
        made->resize(240, 294);
        made->show();
        return made;
    }
    static QString shownPath(QWidget& page) {
        // The label's text may hold zero-width spaces, which are invisible but would make a
        // comparison with the plain path fail, so they are taken out first.
        return child<QLabel>(page, "imagePath")->text().remove(QChar(0x200B));
    }
    // Gives an empty string when nothing was prompted, because back() on an empty list is
    // undefined.
    QString lastMessage() const { return prompter.shown().isEmpty() ? QString() : prompter.shown().back().text; }

    korvtest::TempHome home;
    korv::RouteMap map;
    // Declared after map because it is constructed from it, and members are initialised in order
    // of declaration.
    korv::RasterImage image{map};
    korv::ScriptedPrompter prompter;
    korv::ScriptedFileChooser chooser;
    QString picture;
    QStringList calls;
    // Counts the page's reports that the map was changed.
    int modified = 0;
};

// Walks one page per language through open, properties, hide, show again and release, checking the
// button states before and after.
TEST_F(ImagePageTest, TheCommandsFollowThePictureInBothLanguages) {
    const struct {
        Language language;
        const char* openNew;
        const char* release;
        const char* properties;
        const char* hide;
        const char* openSet;
        const char* saveSet;
        const char* group;
    } cases[] = {
        {Language::English, "Open new image...", "Release image", "Image properties...", "Hide image",
         "Open image ...", "Save image ...", "Path to the opened image"},
        {Language::Russian, "Открыть новый имидж...", "Убрать имидж", "Св-ва имиджа(перепривязка)...",
         "Скрыть имидж", "Откр. имидж ...", "Сохр. имидж ...", "Путь к открытому имиджу"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        StringCatalogue::setLanguage(c.language);
        // The map and the records survive from one language to the next, so each pass starts again
        // with no picture, not hidden, and with empty counts.
        map.releaseImage();
        map.hideImage = 0;
        calls.clear();
        modified = 0;
        auto shown = page();
        EXPECT_EQ(child<QPushButton>(*shown, "openNewImage")->text(), QString::fromUtf8(c.openNew));
        EXPECT_EQ(child<QPushButton>(*shown, "releaseImage")->text(), QString::fromUtf8(c.release));
        EXPECT_EQ(child<QPushButton>(*shown, "imageProperties")->text(), QString::fromUtf8(c.properties));
        EXPECT_EQ(child<QCheckBox>(*shown, "hideImage")->text(), QString::fromUtf8(c.hide));
        EXPECT_EQ(child<QPushButton>(*shown, "openImageSet")->text(), QString::fromUtf8(c.openSet));
        EXPECT_EQ(child<QPushButton>(*shown, "saveImageSet")->text(), QString::fromUtf8(c.saveSet));
        EXPECT_EQ(child<korv::PageSection>(*shown, "pathGroup")->title(), QString::fromUtf8(c.group));

        // Without a picture only the two openings are offered.
        for (const char* name : {"releaseImage", "imageProperties", "saveImageSet"})
            EXPECT_FALSE(child<QPushButton>(*shown, name)->isEnabled()) << name;
        EXPECT_FALSE(child<QCheckBox>(*shown, "hideImage")->isEnabled());
        EXPECT_TRUE(child<QPushButton>(*shown, "openImageSet")->isEnabled());
        EXPECT_TRUE(shownPath(*shown).isEmpty());

        click(*shown, "openNewImage");
        EXPECT_EQ(calls, QStringList{"new"});
        EXPECT_EQ(modified, 1);
        EXPECT_EQ(shownPath(*shown), picture);
        for (const char* name : {"releaseImage", "imageProperties", "saveImageSet"})
            EXPECT_TRUE(child<QPushButton>(*shown, name)->isEnabled()) << name;

        click(*shown, "imageProperties");
        EXPECT_EQ(calls.back(), "properties");

        pagetest::tap(child<QCheckBox>(*shown, "hideImage"));
        // The flag is a number in the map, not a bool: 1 while hidden, 0 when shown. It is
        // separate from whether a picture is loaded.
        EXPECT_EQ(map.hideImage, 1);
        EXPECT_TRUE(image.loaded()) << "hiding keeps the picture";
        EXPECT_EQ(calls.back(), "redraw");
        pagetest::tap(child<QCheckBox>(*shown, "hideImage"));
        EXPECT_EQ(map.hideImage, 0);

        click(*shown, "releaseImage");
        EXPECT_FALSE(image.loaded());
        EXPECT_TRUE(map.imagePath.empty());
        EXPECT_TRUE(shownPath(*shown).isEmpty());
        EXPECT_FALSE(child<QPushButton>(*shown, "releaseImage")->isEnabled());
        // One for each of the five clicks: open, properties, hide, show and release.
        EXPECT_EQ(modified, 5);
        EXPECT_TRUE(prompter.shown().isEmpty());
    }
}

TEST_F(ImagePageTest, WithoutTheCalibrationWindowItsCommandsAreGreyed) {
    // The last three arguments are the callbacks for calibration, redrawing and modification, all
    // left empty here.
    korv::ImagePage shown(std::make_unique<korv::ImagePageModel>(
        korv::ImagePageModel::Parts{map, image, prompter, chooser, home.documents(), {}, {}, {}}));
    // Loaded after the page is built, so the enabled release button below also shows that the page
    // picks up the map's state later than its construction.
    calibrated(picture);
    shown.show();
    EXPECT_FALSE(child<QPushButton>(shown, "openNewImage")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(shown, "imageProperties")->isEnabled());
    // Proves a picture is present, so the greyed properties button is due to the absent callback
    // and not to an absent picture.
    EXPECT_TRUE(child<QPushButton>(shown, "releaseImage")->isEnabled());
}

// Saved, released, read back: the same picture at the same place, the map fitted to it, and
// the set remembered as the next dialogs' starting point.
TEST_F(ImagePageTest, AnImageSetSavedAndOpenedGivesTheSamePicture) {
    calibrated(picture);
    // Differs from the 16 set before reading back, so finding 8 again can only come from the file.
    map.colourDepth = 8;
    const double metresPerPixel = map.metresPerPixelY;
    auto shown = page();
    const QString set = home.documents("trip.uim");
    chooser.addAnswer(set);
    click(*shown, "saveImageSet");
    // Fatal, because the lines below index the first request.
    ASSERT_EQ(chooser.asked().size(), 1);
    const korv::FileRequest& saving = chooser.asked()[0].request;
    EXPECT_EQ(chooser.asked()[0].kind, korv::ScriptedFileChooser::Kind::Save);
    EXPECT_EQ(saving.filter, "UIM (*.uim)|*.uim||");
    EXPECT_EQ(saving.defaultExtension, "uim");
    // With no set remembered yet, the dialog proposes image.uim in the documents folder.
    EXPECT_EQ(saving.proposedPath, home.documents("image.uim"));
    EXPECT_TRUE(saving.confirmOverwrite);
    EXPECT_TRUE(QFile::exists(set));
    // Despite its name, blockFolder holds the full path of the set file, not a folder.
    EXPECT_EQ(map.blockFolder, set.toStdString());

    click(*shown, "releaseImage");
    map.colourDepth = 16;
    // Cleared so that the two points found after opening must have been read from the set.
    map.calibration.clear();
    map.computeScale();
    chooser.addAnswer(set);
    // Drops what the release recorded, so the exact comparison below sees only the opening's map
    // update.
    calls.clear();
    click(*shown, "openImageSet");
    EXPECT_EQ(chooser.asked().back().kind, korv::ScriptedFileChooser::Kind::Open);
    EXPECT_EQ(chooser.asked().back().request.defaultExtension, "uim");
    ASSERT_TRUE(image.loaded());
    EXPECT_EQ(image.width(), 200);
    EXPECT_EQ(map.imagePath, picture.toStdString());
    EXPECT_EQ(map.colourDepth, 8);
    ASSERT_EQ(map.calibration.size(), 2u);
    EXPECT_DOUBLE_EQ(map.metresPerPixelY, metresPerPixel);
    EXPECT_EQ(map.blockFolder, set.toStdString());
    EXPECT_EQ(calls, QStringList{"fit"});
    EXPECT_EQ(shownPath(*shown), picture);
    EXPECT_TRUE(prompter.shown().isEmpty());

    // An empty answer names no file; this click is only there to see which path the dialog
    // proposes.
    chooser.addAnswer(QString());
    click(*shown, "saveImageSet");
    EXPECT_EQ(chooser.asked().back().request.proposedPath, set) << "the set last opened";
}

// Whatever is wrong with the chosen file, the user is told in the page's words and the
// picture on the map stays as it was.
TEST_F(ImagePageTest, AFileThatIsNoImageSetIsRefusedWithItsMessage) {
    // A good picture is in place first, so that each refusal can be seen to leave it alone.
    calibrated(picture);
    const QString damaged = home.documents("damaged.uim");
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not an image set at all");
    }
    const QString text = home.documents("notes.txt");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // A directory with the right extension: it exists, yet it gets the message with the path, like
    // the absent file and notes.txt. Only damaged.uim gets the message about the set itself.
    QDir().mkpath(home.documents("folder.uim"));
    const struct {
        Language language;
        QString chosen;
        QString message;
    } cases[] = {
        {Language::English, home.documents("gone.uim"),
         QStringLiteral("Can't open file \"%1\".").arg(home.documents("gone.uim"))},
        {Language::English, text, QStringLiteral("Can't open file \"%1\".").arg(text)},
        {Language::English, home.documents("folder.uim"),
         QStringLiteral("Can't open file \"%1\".").arg(home.documents("folder.uim"))},
        {Language::English, damaged,
         QStringLiteral("Can't open umi-file. (File with connecting image and track dialog.)")},
        {Language::Russian, damaged,
         QStringLiteral("Невозможно открыть umi-файл. (Файл привязки имиджа к географическим координатам.)")},
        {Language::Russian, text, QStringLiteral("Невозможно открыть файл \"%1\".").arg(text)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        StringCatalogue::setLanguage(c.language);
        auto shown = page();
        chooser.addAnswer(c.chosen);
        calls.clear();
        click(*shown, "openImageSet");
        // The prompter keeps earlier messages, but no two neighbouring cases expect the same text,
        // so a case that stayed silent would fail here.
        EXPECT_EQ(lastMessage(), c.message);
        EXPECT_EQ(prompter.shown().back().kind, korv::ScriptedPrompter::Kind::Warning);
        EXPECT_TRUE(image.loaded());
        EXPECT_EQ(map.imagePath, picture.toStdString());
        EXPECT_EQ(map.calibration.size(), 2u);
        EXPECT_TRUE(calls.isEmpty());
    }

    // A set that cannot be written says so, and the next dialog does not start there.
    StringCatalogue::setLanguage(Language::English);
    auto shown = page();
    // The refusals above are still in the list, so the count must rise by exactly one.
    const int before = prompter.shown().size();
    // The folder is never created, which makes the write fail.
    chooser.addAnswer(home.documents("missing-folder/trip.uim"));
    click(*shown, "saveImageSet");
    ASSERT_EQ(prompter.shown().size(), before + 1);
    EXPECT_EQ(lastMessage(), "Can't save umi-file. (File with connecting image and track dialog.)");
    // Still empty after the refused openings and the failed save: only a set that was really
    // opened or saved is remembered.
    EXPECT_TRUE(map.blockFolder.empty());
}

// The set names a picture that has moved: the user is asked to find it; No leaves the map
// without a picture, Yes with the file chosen opens that one instead.
TEST_F(ImagePageTest, APictureThatHasGoneIsLookedFor) {
    calibrated(picture);
    const QString set = home.documents("trip.uim");
    auto shown = page();
    chooser.addAnswer(set);
    click(*shown, "saveImageSet");
    const QString moved = home.documents("moved.png");
    // The saved set still names plan.png, which from here on does not exist.
    ASSERT_TRUE(QFile::rename(picture, moved));

    const struct {
        Language language;
        PromptAnswer answer;
        bool loaded;
        const char* question;
    } cases[] = {
        {Language::English, PromptAnswer::No, false, "Can't open file \"%1\".Whould you like to find the file?"},
        {Language::Russian, PromptAnswer::Yes, true, "Невозможно открыть файл \"%1\".Хотите найти файл?"},
    };
    for (const auto& c : cases) {
        StringCatalogue::setLanguage(c.language);
        // Without this, the picture loaded before the loop could pass for one opened by the click.
        image.release();
        auto again = page();
        chooser.addAnswer(set);
        prompter.addAnswer(c.answer);
        // The second file answer is queued only when the search dialog will appear; after No it
        // would be left over for a later dialog.
        if (c.answer == PromptAnswer::Yes)
            chooser.addAnswer(moved);
        click(*again, "openImageSet");
        // Both passes name the old path, because the set is not saved again after the first.
        EXPECT_EQ(prompter.shown().back().text, QString::fromUtf8(c.question).arg(picture));
        EXPECT_EQ(image.loaded(), c.loaded);
        if (c.loaded) {
            EXPECT_EQ(map.imagePath, moved.toStdString());
            // Shows that the last dialog asked for a picture; the one for the set uses uim.
            EXPECT_EQ(chooser.asked().back().request.defaultExtension, "png");
            EXPECT_EQ(shownPath(*again), moved);
        } else {
            // So a path in the map does not mean a picture is loaded, and the release button
            // follows the loaded picture rather than the path.
            EXPECT_EQ(map.imagePath, picture.toStdString()) << "the set is read, its picture not found";
            EXPECT_FALSE(child<QPushButton>(*again, "releaseImage")->isEnabled());
        }
    }
}

} // namespace
