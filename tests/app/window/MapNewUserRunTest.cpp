// The moving map tried as a new user would, in the whole program on a replayed drive: Track
// Mode from the tool bar, zoom in and out and scroll the map, measure a way with the
// curvimeter, draw the planned road with the track maker, drive it, leave it with Quit Route
// and come back along the way out with Go Back, then save the route map as a block and open it
// again. The mouse and the keys go through the window system's queue; questions and file
// dialogs are scripted. The same run is repeated under a real X server (Xvfb).

#include "app/core/GuidanceParts.h"
#include "app/dashboardview/DashboardView.h"
#include "app/files/Registry.h"
#include "app/settings/SettingsSheet.h"
#include "app/settings/TrackSheet.h"
#include "app/window/KorvantixApp.h"
#include "app/window/MainWindow.h"
#include "dashboard/ManualDeviceClock.h"
#include "dashboard/MeaningId.h"
#include "map/LiveMapView.h"
#include "map/MapView.h"
#include "map/WaysViewerFrame.h"
#include "navfiles/TrackFile.h"
#include "platform/ScriptedFileChooser.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedSaveChangesAsker.h"
#include "resources/StringCatalogue.h"

#include "app/support/DriveLog.h"
#include "app/support/PageTestSupport.h"
#include "app/support/XvfbRun.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QFileInfo>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using namespace korv;
using drivetest::DriveLog;

// East along the road for 1 km, 600 m north off it, back the same way, on east for 1 km.
const DriveLog kDrive({{90.0, 100}, {0.0, 60}, {180.0, 60}, {90.0, 100}});
constexpr int kTicksPerSecond = 4;

// An older plan, 300 m north of the road: the orientating track the program starts with.
std::string olderPlan() {
    Track plan;
    for (double east = 0.0; east <= 2000.0; east += 500.0) {
        RoutePoint p;
        p.data.position = kDrive.at(east, 300.0);
        plan.add(p);
    }
    return TrackFile::encode(plan, "older plan", false, FileContext::system().calendar).toStdString();
}

Offset fromStart(const GeoPoint& p) { return kDrive.start().offsetTo(p); }

// Mouse and keys on a widget, delivered through its top-level window.
QWindow* windowOf(QWidget& widget) { return widget.window()->windowHandle(); }
QPoint inWindow(QWidget& widget, QPoint local) { return widget.mapTo(widget.window(), local); }
void click(QWidget& widget, QPoint local) {
    QTest::mouseClick(windowOf(widget), Qt::LeftButton, {}, inWindow(widget, local));
}
void click(QToolBar& bar, QAction* action) {
    ASSERT_NE(action, nullptr);
    QWidget* button = bar.widgetForAction(action);
    ASSERT_NE(button, nullptr);
    click(*button, button->rect().center());
}
// Pressed at the first point, moved a pixel at a time through the others, released at the last.
void drag(QWidget& widget, const std::vector<QPoint>& path, bool release = true) {
    QTest::mousePress(windowOf(widget), Qt::LeftButton, {}, inWindow(widget, path.front()));
    for (std::size_t i = 1; i < path.size(); ++i) {
        const QPoint from = path[i - 1];
        const QPoint to = path[i];
        const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
        for (int s = 1; s <= steps; ++s)
            QTest::mouseMove(windowOf(widget), inWindow(widget, from + (to - from) * s / steps));
    }
    if (release)
        QTest::mouseRelease(windowOf(widget), Qt::LeftButton, {}, inWindow(widget, path.back()));
}

// Pixels darker than mid-grey within an area of a picture.
int inked(const QImage& picture, const QRect& area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
}

double readoutKm(const QString& text) {
    EXPECT_TRUE(text.endsWith(QStringLiteral("km"))) << text.toStdString();
    return text.chopped(2).trimmed().toDouble();
}

class MapNewUserRun : public ::testing::Test {
protected:
    void SetUp() override {
        StringCatalogue::setLanguage(Language::English);
        const QString log = lib.home.documents("drive.nm");
        korvtest::writeFile(log.toStdString(), kDrive.nmea());
        const QString plan = lib.home.documents("plan.tr");
        korvtest::writeFile(plan.toStdString(), olderPlan());
        app = std::make_unique<KorvantixApp>(KorvantixApp::Services{
            registry, prompter, chooser, asker, clock, [] { return true; }, [] {}, nullptr, nullptr, nullptr,
            lib.home.path("Quit Way tmp.tr")});
        KorvantixApp::StartOptions options;
        options.windowSize = QSize(640, 480);
        options.replayPath = log;
        options.orTrackPath = plan;
        ASSERT_TRUE(app->start(options));
        // The drive goes on only when the test says so.
        app->view()->stopTimers();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app->frame()));
    }
    void TearDown() override {
        if (app)
            app->end();
        app.reset();
    }

    // The replay up to the fix of a second of the drive.
    int drivenSecond() const {
        return app->record()->position.isValid() ? app->record()->fixTime % 86400 - 12 * 3600 : -1;
    }
    void driveTo(int second) {
        for (int tick = 0; tick < (second + 5) * 2 * kTicksPerSecond && drivenSecond() != second; ++tick)
            app->runTicks(1);
        ASSERT_EQ(drivenSecond(), second);
        const Offset o = fixOffset();
        ASSERT_NEAR(o.east, kDrive.offsetAt(second).east, 1.0);
        ASSERT_NEAR(o.north, kDrive.offsetAt(second).north, 1.0);
    }
    Offset fixOffset() const { return fromStart(app->record()->position); }

    // Opens the map with the tool bar's Track Mode, runs the steps while it is up and closes
    // it with the Escape key.
    void withTheMap(const std::function<void(WaysViewerFrame&)>& steps) {
        bool ran = false;
        QTimer::singleShot(0, app->frame(), [&] {
            WaysViewerFrame* frame = app->mapFrame();
            ran = true;
            ASSERT_NE(frame, nullptr) << "Track Mode opened no map";
            EXPECT_TRUE(QTest::qWaitForWindowExposed(frame));
            steps(*frame);
            QTest::keyClick(windowOf(*frame), Qt::Key_Escape);
            EXPECT_FALSE(frame->isVisible()) << "Escape closes the map";
            if (frame->isVisible())
                frame->reject();
        });
        click(*app->frame()->commandBar(), app->frame()->action(MainWindow::kTrackMode));
        EXPECT_TRUE(ran);
        EXPECT_EQ(app->mapFrame(), nullptr);
        EXPECT_EQ(LiveMapView::current(), nullptr);
    }

    // "Track properties" on the map's command bar, the button of the General page pressed,
    // then the sheet's OK, all with the mouse.
    void onTheGeneralPage(WaysViewerFrame& frame, const char* button) {
        bool pressed = false;
        QTimer::singleShot(0, app->frame(), [&] {
            SettingsSheet* sheet = TrackSheet::current();
            pressed = true;
            ASSERT_NE(sheet, nullptr) << "Track properties opened no sheet";
            EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet));
            auto* page = sheet->findChild<QWidget*>(QStringLiteral("pageTrackGeneral"));
            auto* command = page ? page->findChild<QPushButton*>(QString::fromLatin1(button)) : nullptr;
            auto* ok = sheet->findChild<QPushButton*>(QStringLiteral("ok"));
            EXPECT_TRUE(command && ok) << button;
            if (command && ok) {
                EXPECT_TRUE(command->isVisible() && command->isEnabled()) << button;
                click(*command, command->rect().center());
                click(*ok, ok->rect().center());
            }
            if (TrackSheet::current())
                sheet->reject();
        });
        click(*frame.commandBar(), frame.action(WaysViewerFrame::TrackProperties));
        EXPECT_TRUE(pressed);
        EXPECT_EQ(TrackSheet::current(), nullptr);
    }

    void tapField(Field& field) {
        const Rect& r = field.cellRect;
        click(*app->view(), QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    }

    pagetest::LibraryState lib;
    Registry registry{std::make_unique<QSettings>(lib.home.path("registry.ini"), QSettings::IniFormat)};
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    ScriptedSaveChangesAsker asker{{SaveChangesAnswer::No}};
    ManualDeviceClock clock;
    std::unique_ptr<KorvantixApp> app;
};

// The map's first steps: open it, zoom, scroll and measure; then draw the road to follow.
void lookAroundAndDrawTheRoad(WaysViewerFrame& frame, ScriptedPrompter& prompter, KorvantixApp& app) {
    MapView& view = frame.view();
    QToolBar& bar = *frame.commandBar();
    MapViewModel& model = view.model();
    const MapViewport& viewport = model.viewport();
    EXPECT_EQ(frame.windowTitle(), "Ways Viewer");
    EXPECT_EQ(LiveMapView::current(), &view);

    // Opened for the first time, the map shows all: the program's own waypoint 36 km away,
    // the older plan and the car on the road.
    const double fitted = viewport.scale();
    ASSERT_GT(fitted, 8.0);
    ASSERT_LT(fitted, 16.0);
    view.repaint();
    const auto car = viewport.project(app.record()->position);
    ASSERT_TRUE(car.has_value());
    EXPECT_EQ(view.picture().pixel(*car + QPoint(8, 0)), qRgb(0, 0, 150)) << "the arrow, pointing east";
    const auto plan = viewport.project(kDrive.at(1500.0, 300.0));
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(view.picture().pixel(*plan), qRgb(255, 0, 0)) << "the older plan";

    // Zoom out goes to the table's step below, zoom in to the step above, one at a time.
    click(bar, frame.action(WaysViewerFrame::ZoomOut));
    EXPECT_DOUBLE_EQ(viewport.scale(), 8.0);
    EXPECT_EQ(viewport.scaleBarText(), "  5km");

    // Scrolling is the tool at the start: the road is dragged into the middle.
    EXPECT_TRUE(frame.action(WaysViewerFrame::Scrolling)->isChecked());
    const CachedGeoPoint centreBefore = viewport.centre();
    const auto grabbed = viewport.project(kDrive.at(900.0, 0.0));
    ASSERT_TRUE(grabbed.has_value());
    const QPoint dropped = viewport.origin();
    const QPoint shift = dropped - *grabbed;
    ASSERT_GT(shift.manhattanLength(), 100);
    const auto underGrab = viewport.unproject(*grabbed);
    ASSERT_TRUE(underGrab.has_value());
    drag(view, {*grabbed, dropped});
    EXPECT_EQ(viewport.project(*underGrab), dropped);
    const Offset moved = centreBefore.offsetTo(viewport.centre());
    EXPECT_NEAR(moved.east, -shift.x() * 1000.0 / 8.0, 1.0);
    EXPECT_NEAR(moved.north, shift.y() * 1000.0 / 8.0, 1.0);

    for (const auto& [scale, text] : std::vector<std::pair<double, QString>>{
             {16.0, "  2km 500m"}, {40.0, "  1km"}, {160.0 / 3.0, "750m"}, {80.0, "500m"}, {160.0, "250m"}}) {
        click(bar, frame.action(WaysViewerFrame::ZoomIn));
        EXPECT_DOUBLE_EQ(viewport.scale(), scale);
        EXPECT_EQ(viewport.scaleBarText(), text);
    }
    EXPECT_LT(viewport.centre().distanceTo(*underGrab), 0.5) << "zooming keeps the middle";

    // The curvimeter: 100 px right and 60 px down is 1 km at this scale, drawn as it goes.
    click(bar, frame.action(WaysViewerFrame::Curvimeter));
    EXPECT_TRUE(frame.action(WaysViewerFrame::Curvimeter)->isChecked());
    EXPECT_FALSE(frame.action(WaysViewerFrame::Scrolling)->isChecked());
    const QRgb untouched = view.picture().pixel(90, 40);
    drag(view, {{40, 40}, {140, 40}, {140, 100}}, false);
    EXPECT_EQ(model.tools().readout(), " 1.000km");
    QCoreApplication::processEvents();
    const QRect corner = model.tools().readoutArea();
    EXPECT_GT(inked(view.picture(), corner), 10) << "the corner shows the length";
    EXPECT_EQ(view.picture().pixel(90, 40), qRgb(0, 0, 0)) << "the path is seen while it is drawn";
    QTest::mouseRelease(windowOf(view), Qt::LeftButton, {}, inWindow(view, {140, 100}));
    EXPECT_TRUE(model.tools().readout().isEmpty());
    view.repaint();
    EXPECT_EQ(inked(view.picture(), corner), 0) << "released, the readout goes";
    EXPECT_EQ(view.picture().pixel(90, 40), untouched);

    // The track maker: the older plan goes, the road is drawn from 200 m behind the car.
    prompter.addAnswer(PromptAnswer::Yes);
    click(bar, frame.action(WaysViewerFrame::TrackMaker));
    EXPECT_EQ(prompter.shown().back().text, "Do you want to delete the orientating track before start new?");
    EXPECT_TRUE(frame.action(WaysViewerFrame::TrackMaker)->isChecked());
    EXPECT_TRUE(app.routeMap().orientatingTrack().empty());
    const auto roadStart = viewport.project(kDrive.at(-200.0, 0.0));
    ASSERT_TRUE(roadStart.has_value());
    ASSERT_TRUE(QRect(QPoint(0, 0), viewport.client()).contains(*roadStart + QPoint(350, 0)));
    drag(view, {*roadStart, *roadStart + QPoint(350, 0)});
    EXPECT_FALSE(app.guidance()->guidance().orientatingGuide().has(RouteGuide::NearestDefined))
        << "the guides start over on the new road";
    // Thinned to a point every 50 px (the anyway distance of the maker's rules).
    const Track& road = app.routeMap().orientatingTrack();
    ASSERT_EQ(road.size(), 8u);
    for (std::size_t k = 0; k < road.size(); ++k) {
        const Offset o = fromStart(road.points()[k].data.position);
        EXPECT_NEAR(o.east, -200.0 + 312.5 * k, 4.0) << k;
        EXPECT_NEAR(o.north, 0.0, 4.0) << k;
    }
    EXPECT_NEAR(readoutKm(model.tools().readout()), 2.1875, 0.006);
    view.repaint();
    EXPECT_EQ(view.picture().pixel(*roadStart + QPoint(175, 0)), qRgb(255, 0, 0)) << "the road drawn";
}

TEST_F(MapNewUserRun, WithTheMouse) {
    xvfbtest::expectThePlatform();
    FieldPool& pool = app->view()->model().pool();
    Field& track = pool.field(0);
    pool.handleCommand(track, 33180); // Change Meaning > Track
    Field& quit = pool.field(1);
    Field& back = pool.field(2);
    pool.handleCommand(quit, 33197); // Make Button > Quit Route
    pool.handleCommand(back, 33202); // Make Button > Go Back
    ASSERT_TRUE(quit.tapAction && back.tapAction);
    app->view()->canvas().renderAll();

    driveTo(20);
    withTheMap([&](WaysViewerFrame& frame) { lookAroundAndDrawTheRoad(frame, prompter, *app); });
    EXPECT_DOUBLE_EQ(app->routeMap().mapScale, 160.0) << "kept for the next opening";
    ASSERT_EQ(app->routeMap().orientatingTrack().size(), 8u);

    // On the drawn road the Track field aims ahead, east.
    QuitRoute& quitRoute = app->guidance()->quitRoute();
    RouteGuidance& guides = app->guidance()->guidance();
    driveTo(100);
    EXPECT_TRUE(guides.orientatingGuide().has(RouteGuide::OnRoad));
    EXPECT_EQ(track.state.captionEnglish, "Track");
    ASSERT_TRUE(app->guidance()->trackTargetOffset().has_value());
    EXPECT_GT(app->guidance()->trackTargetOffset()->x(), 0.0);

    // Off the road to the north, the way out recorded.
    tapField(quit);
    EXPECT_EQ(quitRoute.state(), QuitRoute::State::WritingOut);
    driveTo(160);
    tapField(back);
    EXPECT_EQ(quitRoute.state(), QuitRoute::State::GoingBack);
    const Track& wayOut = app->routeMap().trackBack();
    ASSERT_GE(wayOut.size(), 2u);
    EXPECT_NEAR(fromStart(wayOut.points().front().data.position).north, 0.0, 35.0);
    EXPECT_NEAR(fromStart(wayOut.points().back().data.position).north, 600.0, 35.0);

    // Turned round: the guide leads south along the way out, back to the road.
    driveTo(190);
    EXPECT_EQ(track.state.captionEnglish, "Track back");
    ASSERT_TRUE(app->guidance()->trackTargetOffset().has_value());
    EXPECT_LT(app->guidance()->trackTargetOffset()->y(), 0.0);
    EXPECT_NEAR(app->guidance()->trackTargetOffset()->x(), 0.0, 20.0);
    // The map shows the way out in red and the guide's target on it, far behind the car.
    withTheMap([&](WaysViewerFrame& frame) {
        MapView& view = frame.view();
        const MapViewport& viewport = view.model().viewport();
        view.repaint();
        const auto wayBack = viewport.project(kDrive.at(1000.0, 500.0));
        ASSERT_TRUE(wayBack.has_value());
        EXPECT_EQ(view.picture().pixel(*wayBack), qRgb(255, 0, 0)) << "the track back";
        const RoutePoint* target = guides.trackBackGuide().currentTarget();
        ASSERT_NE(target, nullptr);
        EXPECT_LT(fromStart(target->data.position).north, 100.0);
        const auto dot = viewport.project(target->data.position);
        ASSERT_TRUE(dot.has_value());
        EXPECT_EQ(view.picture().pixel(*dot + QPoint(4, -4)), qRgb(255, 0, 0)) << "the target's dot, off both lines";
    });

    // Back inside the road's tunnel the track back ends by itself and the road leads on east.
    driveTo(240);
    EXPECT_EQ(quitRoute.state(), QuitRoute::State::Idle);
    EXPECT_EQ(track.state.captionEnglish, "Track");
    EXPECT_TRUE(app->routeMap().trackBack().empty());
    EXPECT_FALSE(QFileInfo::exists(lib.home.path("Quit Way tmp.tr")));
    EXPECT_TRUE(guides.orientatingGuide().has(RouteGuide::OnRoad));
    ASSERT_TRUE(app->guidance()->trackTargetOffset().has_value());
    EXPECT_GT(app->guidance()->trackTargetOffset()->x(), 0.0);

    // The route map saved as a block from the track sheet the map opens, the road drawn anew,
    // and the block opened again: the saved road is back.
    const std::vector<RoutePoint> saved = app->routeMap().orientatingTrack().points();
    const QString folder = lib.home.documents("Trip 2024.05");
    withTheMap([&](WaysViewerFrame& frame) {
        chooser.addAnswer(folder);
        onTheGeneralPage(frame, "saveRouteMap");
        QStringList made = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        made.sort();
        EXPECT_EQ(made, QStringList({"OrTrack.tr", "Tracks", "imagesets.uim", "waypoint.lwp"})) << "no current track recorded";

        prompter.addAnswer(PromptAnswer::Yes);
        click(*frame.commandBar(), frame.action(WaysViewerFrame::TrackMaker));
        drag(frame.view(), {{100, 100}, {150, 100}});
        ASSERT_EQ(app->routeMap().orientatingTrack().size(), 2u);

        chooser.addAnswer(folder + QLatin1Char('/'));
        prompter.addAnswer(PromptAnswer::No); // keep the waypoints
        prompter.addAnswer(PromptAnswer::No); // and the loaded tracks
        onTheGeneralPage(frame, "openRouteMap");
        EXPECT_EQ(prompter.unusedAnswers(), 0);
        frame.view().repaint();
        const auto onTheRoad = frame.view().model().viewport().project(kDrive.at(500.0, 0.0));
        ASSERT_TRUE(onTheRoad.has_value());
        EXPECT_EQ(frame.view().picture().pixel(*onTheRoad), qRgb(255, 0, 0)) << "the road shown again";
    });
    const Track& reopened = app->routeMap().orientatingTrack();
    ASSERT_EQ(reopened.size(), saved.size());
    for (std::size_t k = 0; k < saved.size(); ++k)
        EXPECT_LT(saved[k].data.position.distanceTo(reopened.points()[k].data.position), 2.0) << k; // what a file keeps

    for (const auto& shown : prompter.shown())
        if (shown.kind == ScriptedPrompter::Kind::Warning || shown.kind == ScriptedPrompter::Kind::Information)
            ADD_FAILURE() << "unexpected message: " << shown.text.toStdString();
}

TEST(MapNewUserRunUnderX, TheSameRunWorksUnderXvfb) {
    if (xvfbtest::underXvfb())
        GTEST_SKIP() << "this is the run under Xvfb itself";
    if (const std::string missing = xvfbtest::whatIsMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    pagetest::app();
    xvfbtest::rerunUnderXvfb(QStringLiteral("MapNewUserRun.WithTheMouse"));
}

// A window manager places, stacks and focuses the map and the sheet over the main window.
TEST(MapNewUserRunUnderX, TheSameRunWorksUnderAWindowManager) {
    if (xvfbtest::underXvfb())
        GTEST_SKIP() << "this is the run under Xvfb itself";
    for (const std::string& missing : {xvfbtest::whatIsMissing(), xvfbtest::whatIsMissingForWindowManager()})
        if (!missing.empty())
            GTEST_SKIP() << missing;
    pagetest::app();
    xvfbtest::rerunUnderXvfb(QStringLiteral("MapNewUserRun.WithTheMouse"), 1, {1024, 768, true});
}

} // namespace
