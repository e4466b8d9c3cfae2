// The picture under the map in the running program: calibrated in the "Image Viewer" it is
// drawn under the tracks of the open map, which fits it into view; a window closed with
// Cancel leaves everything as it was; a picture without its two points is not drawn; and the
// picture the settings remember comes back when the map is made.

#include "app/files/ImageSetFile.h"
#include "app/files/Registry.h"
#include "app/settings/ImagePage.h"
#include "app/settings/TrackSheet.h"
#include "app/window/KorvantixApp.h"
#include "app/window/MainWindow.h"
#include "dashboard/ManualDeviceClock.h"
#include "map/CalibrationWindow.h"
#include "map/MapView.h"
#include "map/WaysViewerFrame.h"
#include "platform/ScriptedFileChooser.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedSaveChangesAsker.h"

#include "app/support/PageTestSupport.h"
#include "app/support/ScriptedCalibration.h"
#include "app/support/SettingsFileBytes.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QImage>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using namespace korv;

constexpr double kRad = M_PI / 180.0;
// Colours a 16-bit picture keeps exactly.
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);

// Runs the step on the calibration window once it is shown; a window the step left open is
// closed with Cancel, so that a failed check does not leave it waiting.
void onCalibrationWindow(std::function<void(CalibrationWindow&)> step) {
    QTimer::singleShot(0, [step] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<CalibrationWindow*>(w); window && window->isVisible()) {
                step(*window);
                if (window->isVisible())
                    window->reject();
                return;
            }
        ADD_FAILURE() << "no calibration window";
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
}

class ProgramImageTest : public ::testing::Test {
protected:
    ProgramImageTest() {
        greenPath = lib.home.documents("green.png");
        bluePath = lib.home.documents("blue.png");
        for (const auto& [path, colour] : {std::pair{greenPath, kGreen}, std::pair{bluePath, kBlue}}) {
            QImage picture(300, 300, QImage::Format_RGB32);
            picture.fill(colour);
            EXPECT_TRUE(picture.save(path, "PNG"));
        }
        corner.set(55.7 * kRad, 37.6 * kRad);
        south.moveBy(corner, 0.0, -280.0);
    }

    KorvantixApp& start() {
        KorvantixApp::Services services{registry, prompter, chooser, asker, clock, [] { return true; }, [] {}};
        services.colours = &colours;
        services.pointEditor = &editor;
        app = std::make_unique<KorvantixApp>(services);
        KorvantixApp::StartOptions options;
        EXPECT_TRUE(app->start(options));
        // No fix and not the factory's waypoint: the map's fit takes in the picture and the
        // tracks only.
        app->record()->position.invalidate();
        app->routeMap().waypoints().clear();
        return *app;
    }
    // A picture pixel's ground position: pixel (10, 10) is the corner, one metre a pixel.
    CachedGeoPoint ground(int x, int y) const {
        CachedGeoPoint p;
        p.moveBy(corner, x - 10.0, -(y - 10.0));
        return p;
    }
    // A north-south line through the middle of the picture as the orientating track.
    void addOrTrack(RouteMap& map) const {
        for (int y = 10; y <= 290; y += 40) {
            RoutePoint p;
            p.data.position = ground(150, y);
            map.orientatingTrack().add(p);
        }
    }
    QImage mapPicture() {
        WaysViewerFrame* frame = app->mapFrame();
        frame->view().invalidateAll();
        QCoreApplication::processEvents();
        return frame->view().grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QRgb mapPixelAt(const QImage& shot, int x, int y) const {
        const std::optional<QPoint> at = app->mapFrame()->view().model().viewport().project(ground(x, y));
        EXPECT_TRUE(at);
        return at ? shot.pixel(*at) : 0;
    }
    bool redNear(const QImage& shot, int x, int y) const {
        const QPoint at = *app->mapFrame()->view().model().viewport().project(ground(x, y));
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (shot.valid(at + QPoint(dx, dy)) && shot.pixel(at + QPoint(dx, dy)) == qRgb(255, 0, 0))
                    return true;
        return false;
    }

    pagetest::LibraryState lib;
    Registry registry{std::make_unique<QSettings>(lib.home.path("registry.ini"), QSettings::IniFormat)};
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    ScriptedSaveChangesAsker asker{{SaveChangesAnswer::No}};
    ManualDeviceClock clock;
    korvtest::ScriptedColours colours;
    korvtest::ScriptedEditor editor;
    std::unique_ptr<KorvantixApp> app;
    QString greenPath;
    QString bluePath;
    CachedGeoPoint corner;
    CachedGeoPoint south;
};

TEST_F(ProgramImageTest, ACalibratedPictureLiesUnderTheTracksAndCancelKeepsIt) {
    KorvantixApp& program = start();
    addOrTrack(program.routeMap());
    ASSERT_TRUE(program.showMapFrame());
    QImage shot = mapPicture();
    EXPECT_NE(mapPixelAt(shot, 60, 150), kGreen);

    // A new picture, two points 280 m apart in one column, and Exit.
    chooser.addAnswer(greenPath);
    colours.answers = {16};
    onCalibrationWindow([this](CalibrationWindow& window) {
        EXPECT_TRUE(window.session().definePointAt(QPoint(10, 10), corner));
        EXPECT_TRUE(window.session().definePointAt(QPoint(10, 290), south));
        window.runCommand(CalibrationWindow::kCommandExit);
    });
    ASSERT_TRUE(program.openCalibration(true));
    RouteMap& map = program.routeMap();
    EXPECT_EQ(map.imagePath, greenPath.toStdString());
    EXPECT_NEAR(map.metresPerPixelX, 1.0, 1e-6);
    EXPECT_NEAR(map.metresPerPixelY, 1.0, 1e-6);
    shot = mapPicture();
    EXPECT_EQ(mapPixelAt(shot, 60, 150), kGreen);
    EXPECT_EQ(mapPixelAt(shot, 280, 40), kGreen);
    EXPECT_TRUE(redNear(shot, 150, 130)) << "the orientating track over the picture";
    EXPECT_TRUE(prompter.shown().isEmpty());

    // Another picture opened in the window, a point defined, then Cancel: nothing changes.
    const std::vector<CalibrationEntry> points = map.calibration;
    chooser.addAnswer(bluePath);
    colours.answers = {4};
    onCalibrationWindow([this](CalibrationWindow& window) {
        window.runCommand(CalibrationWindow::kCommandOpen);
        EXPECT_EQ(window.session().view().path, bluePath);
        window.session().definePointAt(QPoint(50, 50), corner);
        window.reject();
    });
    EXPECT_FALSE(program.openCalibration(false));
    EXPECT_EQ(map.imagePath, greenPath.toStdString());
    EXPECT_EQ(map.colourDepth, 16);
    ASSERT_EQ(map.calibration.size(), points.size());
    EXPECT_EQ(map.calibration[1].pixelY, points[1].pixelY);
    EXPECT_EQ(program.rasterImage().path(), greenPath);
    EXPECT_EQ(mapPixelAt(mapPicture(), 60, 150), kGreen);

    // The track sheet's Image page is the program's: it shows the picture, and hiding it there
    // takes it off the open map at once.
    QTimer::singleShot(0, [this] {
        SettingsSheet* sheet = TrackSheet::current();
        ASSERT_TRUE(sheet);
        // Closed however the checks end, so that a failure does not leave the sheet waiting.
        struct Close {
            SettingsSheet* sheet;
            ~Close() { sheet->reject(); }
        } close{sheet};
        auto* page = sheet->findChild<ImagePage*>();
        ASSERT_TRUE(page);
        EXPECT_TRUE(pagetest::child<QPushButton>(*page, "openNewImage")->isEnabled());
        EXPECT_TRUE(pagetest::child<QPushButton>(*page, "imageProperties")->isEnabled());
        EXPECT_EQ(pagetest::child<QLabel>(*page, "imagePath")->text().remove(QChar(0x200B)), greenPath);
        pagetest::tap(pagetest::child<QCheckBox>(*page, "hideImage"));
        EXPECT_NE(mapPixelAt(mapPicture(), 60, 150), kGreen);
        pagetest::tap(pagetest::child<QCheckBox>(*page, "hideImage"));
    });
    program.openTrackSettings(TrackSheet::Image);
    EXPECT_EQ(map.hideImage, 0);
    EXPECT_EQ(mapPixelAt(mapPicture(), 60, 150), kGreen);

    // Without its two points the picture has no place: it is not drawn.
    map.calibration.resize(1);
    map.computeScale();
    EXPECT_TRUE(program.rasterImage().loaded());
    EXPECT_NE(mapPixelAt(mapPicture(), 60, 150), kGreen);
    program.end();
}

// The settings name a calibrated picture; it is opened when the map is made, and the first
// fit takes it in.
TEST_F(ProgramImageTest, TheRememberedPictureIsReopenedWhenTheMapIsMade) {
    RouteMap remembered;
    remembered.imagePath = greenPath.toStdString();
    remembered.colourDepth = 16;
    CalibrationEntry first;
    first.pixelX = 10;
    first.pixelY = 10;
    first.position = corner;
    CalibrationEntry second = first;
    second.pixelY = 290;
    second.position = south;
    remembered.calibration = {first, second};
    korvtest::writeFile(lib.home.file("system.set"), korvtest::settingsFileBytes(SystemSettings{}, &remembered));
    registry.setSystem(lib.home.path("system.set"));

    KorvantixApp& program = start();
    ASSERT_EQ(program.routeMap().imagePath, greenPath.toStdString());
    EXPECT_FALSE(program.rasterImage().loaded()) << "only the map opens it";
    ASSERT_TRUE(program.showMapFrame());
    EXPECT_TRUE(program.rasterImage().loaded());
    const QImage shot = mapPicture();
    EXPECT_EQ(mapPixelAt(shot, 150, 150), kGreen);
    EXPECT_EQ(mapPixelAt(shot, 15, 285), kGreen);

    // An image set read while the map is open (as a route-map block reads its own) brings its
    // picture under the open map.
    const QString set = lib.home.documents("blue.uim");
    remembered.imagePath = bluePath.toStdString();
    ASSERT_TRUE(ImageSetFile::save(set, remembered));
    ASSERT_EQ(ImageSetFile::load(set, program.routeMap()), ArchiveResult::Ok);
    EXPECT_FALSE(program.rasterImage().loaded());
    program.reopenPicture();
    EXPECT_EQ(program.rasterImage().path(), bluePath);
    EXPECT_EQ(mapPixelAt(mapPicture(), 150, 150), kBlue);
    EXPECT_TRUE(prompter.shown().isEmpty());
    program.end();
}

} // namespace
