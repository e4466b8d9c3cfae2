// The map's pieces as the running program wires them: the track sheet's route-map block
// commands, the map menu's waypoint editor, the track maker's rules from the settings and the
// guides' target dot on the program's map.

#include "app/core/GuidanceParts.h"
#include "app/settings/EditWaypointDialog.h"
#include "app/settings/TrackSheet.h"
#include "app/settings/TrackSheetPages.h"
#include "app/settings/ValueCombo.h"
#include "app/window/KorvantixApp.h"
#include "map/MapView.h"
#include "map/WaysViewerFrame.h"
#include "map/BlockFixture.h"
#include "navdata/RouteMap.h"

#include "app/support/PageTestSupport.h"
#include "app/support/ProgramRig.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

namespace korv {
namespace {

// CachedGeoPoint::set is given radians: 55.75 degrees becomes about 0.973.
constexpr double kDegree = M_PI / 180.0;

using blocktest::fill;

// The rig is a base class, so what it holds outlives the members declared here, lib among them.
// That is why TearDown drops the program itself instead of leaving it to the destructors.
class ProgramMapTest : public ::testing::Test, protected programtest::ProgramRig {
protected:
    ProgramMapTest() { base.set(55.75 * kDegree, 37.62 * kDegree); }
    void TearDown() override {
        // The program may be absent, when a test stopped between dropping one and starting the
        // next. The language is set back because the catalogue is static and would carry over into
        // later tests.
        if (app)
            app->end();
        app.reset();
        StringCatalogue::setLanguage(Language::English);
    }
    KorvantixApp& start() {
        KorvantixApp::StartOptions options;
        options.show = false;
        return startProgram(options);
    }
    // The track sheet on its General page; the button pressed there, then the sheet's OK.
    static void pressOnGeneralPage(KorvantixApp& program, const char* button) {
        // Queued before the sheet opens: openTrackSettings returns once the sheet is closed, and
        // the zero timer fires inside the sheet's own event loop. Answers for the chooser and the
        // prompter must be scripted before this helper is called, since the click uses them up at
        // once.
        QTimer::singleShot(0, [button] {
            SettingsSheet* sheet = TrackSheet::current();
            ASSERT_TRUE(sheet);
            auto* page = sheet->findChild<TrackGeneralPage*>();
            ASSERT_TRUE(page);
            auto* pressed = page->findChild<QPushButton*>(QString::fromLatin1(button));
            ASSERT_TRUE(pressed);
            EXPECT_TRUE(pressed->isEnabled()) << button;
            pressed->click();
            sheet->accept();
        });
        program.openTrackSettings(TrackSheet::General);
    }

    // The map frame as Track Mode shows it, on a remembered view: 100 px a km on base.
    MapView& showMap(KorvantixApp& program) {
        // Centre and scale are set before the frame is shown, so that it opens on them. At 100 px
        // a km one pixel is 10 m, which the pixel distances in the tests below rest on.
        program.routeMap().mapCentre = base;
        program.routeMap().mapScale = 100.0;
        WaysViewerFrame* frame = program.showMapFrame();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame));
        MapView& view = frame->view();
        // Painted at once, so that viewport and picture are up to date when the caller reads them.
        view.repaint();
        return view;
    }
    // Tap and hold at a pixel, the menu answered with the command.
    static void hold(MapView& view, QPoint at, MapWaypointMenu::Command command) {
        // Replaces the popup, so nothing waits for a user. The command is returned as the choice,
        // and its item is checked to be enabled on the way.
        view.runMenu = [command](const std::vector<MapWaypointMenu::Item>& items, QPoint) {
            for (const MapWaypointMenu::Item& item : items) {
                if (item.command == command) {
                    EXPECT_TRUE(item.enabled) << item.text.toStdString();
                }
            }
            return command;
        };
        QTest::mousePress(&view, Qt::LeftButton, {}, at);
        // The hold is declared over by hand instead of waiting for its time to pass; the press
        // before it gives the place. A dialog the command opens runs inside this call, so
        // whenEditorOpens has to come before hold.
        view.holdExpired();
    }
    // Answers the next "Edit Waypoint" dialog: its fields changed by the callback, then OK.
    static void whenEditorOpens(std::function<void(EditWaypointDialog&)> act) {
        QTimer::singleShot(0, [act] {
            auto* dialog = qobject_cast<EditWaypointDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            act(*dialog);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
            // Still visible after OK means the dialog refused its fields. It is rejected so that
            // the test fails instead of waiting in the dialog for ever.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                dialog->reject();
            }
        });
    }
    // Whether the waypoint icon (16 x 16, standing on the point) has anything drawn.
    static bool iconAt(const QImage& picture, QPoint point) {
        // The point is the bottom left pixel of the box: for (80, 60) the search covers x 80 to 95
        // and y 45 to 60. Pixels outside the picture are skipped, and one that is not white is
        // enough, whatever drew it.
        for (int y = point.y() - 15; y <= point.y(); ++y)
            for (int x = point.x(); x < point.x() + 16; ++x)
                if (picture.rect().contains(x, y) && picture.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    }

    pagetest::LibraryState lib;
    CachedGeoPoint base;
};

TEST_F(ProgramMapTest, ABlockSavedFromTheTrackSheetReopensIntoAFreshProgram) {
    KorvantixApp& first = start();
    RouteMap& saved = first.routeMap();
    fill(saved.waypoints(), 500.0, 2);
    fill(saved.orientatingTrack(), 1000.0, 7);
    Track trip;
    trip.filePath = "/somewhere/Trip.tr";
    fill(trip, 2000.0, 4);
    saved.appendTrack(trip);
    const QString block = lib.home.documents("Weekend");
    chooser.addAnswer(block);
    pressOnGeneralPage(first, "saveRouteMap");
    ASSERT_TRUE(QDir(block).exists(QStringLiteral("waypoint.lwp")));
    ASSERT_TRUE(QDir(block).exists(QStringLiteral("imagesets.uim")));
    // Copies, since the program that owns the tracks is destroyed next. The appended trip is the
    // first entry after the fixed ones.
    const std::vector<Track> expected{saved.waypoints(), saved.orientatingTrack(), *saved.entry(RouteMap::kFixedEntries)};
    app->end();
    app.reset();

    KorvantixApp& second = start();
    RouteMap& opened = second.routeMap();
    opened.waypoints().clear(); // the start's own target waypoint
    // An or.track already there is replaced by the block's.
    fill(opened.orientatingTrack(), 9000.0, 3);
    // The folder is chosen with a trailing slash here and without one when saving; blockFolder,
    // checked at the end, must come out without it.
    chooser.addAnswer(block + QLatin1Char('/'));
    prompter.addAnswer(PromptAnswer::Yes);
    prompter.addAnswer(PromptAnswer::Yes);
    pressOnGeneralPage(second, "openRouteMap");
    // Compared with the saved size and not with 2, because the first program's waypoints were not
    // cleared before the fill.
    ASSERT_EQ(opened.waypoints().size(), expected[0].size());
    ASSERT_EQ(opened.orientatingTrack().size(), 7u);
    ASSERT_EQ(opened.entryCount(), RouteMap::kFixedEntries + 1);
    // In the same order as expected, so that index k pairs each saved track with the entry it must
    // come back in.
    const std::size_t roles[] = {Waypoints, OrientatingTrack, RouteMap::kFixedEntries};
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const std::size_t role = roles[k];
        const Track& a = expected[k];
        const Track& b = *opened.entry(role);
        ASSERT_EQ(a.size(), b.size()) << role;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const Offset d = a.points()[i].data.position.offsetTo(b.points()[i].data.position);
            EXPECT_LT(std::hypot(d.east, d.north), 2.0) << role << " " << i;
            EXPECT_EQ(a.points()[i].data.name, b.points()[i].data.name);
        }
    }
    EXPECT_EQ(opened.blockFolder, block.toStdString());
}

TEST_F(ProgramMapTest, ABlockBringsItsPictureAndAsksBeforeReplacingAShownOne) {
    KorvantixApp::StartOptions options;
    options.show = false;
    options.imageSetPath = QStringLiteral(KORV_SOURCE_DIR "/docs/demo/map.uim");
    KorvantixApp& first = startProgram(options);
    // Copied before the first program goes, to be compared with the path the second one reads from
    // the block.
    const std::string picture = first.routeMap().imagePath;
    ASSERT_FALSE(picture.empty());
    const QString block = lib.home.documents("Pictured");
    chooser.addAnswer(block);
    pressOnGeneralPage(first, "saveRouteMap");
    ASSERT_TRUE(QDir(block).exists(QStringLiteral("imagesets.uim")));
    app->end();
    app.reset();

    KorvantixApp& second = start();
    ASSERT_FALSE(second.rasterImage().loaded());
    chooser.addAnswer(block + QLatin1Char('/'));
    // No to both questions, yet the block's picture is still taken: those answers do not concern
    // it.
    prompter.addAnswer(PromptAnswer::No);
    prompter.addAnswer(PromptAnswer::No);
    pressOnGeneralPage(second, "openRouteMap");
    EXPECT_EQ(second.routeMap().imagePath, picture);
    EXPECT_TRUE(second.rasterImage().loaded()) << "the block's picture is opened for the map";
    EXPECT_EQ(prompter.shown().size(), 2) << "no picture shown before: not asked about one";

    // Now a picture is shown: the third question, and No keeps it.
    second.routeMap().imagePath = "/kept/picture.png";
    chooser.addAnswer(block + QLatin1Char('/'));
    for (int i = 0; i < 3; ++i)
        prompter.addAnswer(PromptAnswer::No);
    pressOnGeneralPage(second, "openRouteMap");
    // The prompter keeps its messages over both openings: two from the first and three from this
    // one.
    ASSERT_EQ(prompter.shown().size(), 5);
    EXPECT_EQ(prompter.shown().last().text,
              "Do you want to delete the old raster image before opening new route map and use?");
    EXPECT_EQ(second.routeMap().imagePath, "/kept/picture.png");
    EXPECT_TRUE(second.rasterImage().loaded());
}

TEST_F(ProgramMapTest, TheMapMenuAddsAndMovesWaypointsThroughTheEditor) {
    KorvantixApp& program = start();
    program.routeMap().waypoints().clear();
    // Set to zero here and again before the second edit, so that each check for 1 speaks of that
    // edit alone.
    program.waypointSession().changed = 0;
    MapView& view = showMap(program);
    const QPoint at(80, 60);
    whenEditorOpens([](EditWaypointDialog& d) {
        EXPECT_EQ(d.windowTitle(), "New Waypoint");
        d.findChild<QLineEdit*>(QStringLiteral("comment"))->setText(QStringLiteral("Ford"));
    });
    hold(view, at, MapWaypointMenu::Add);
    Track& waypoints = program.routeMap().waypoints();
    ASSERT_EQ(waypoints.size(), 1u);
    EXPECT_EQ(waypoints.points()[0].data.name, "Ford");
    const Offset placed = view.model().viewport().unproject(at)->offsetTo(waypoints.points()[0].data.position);
    // One pixel is 10 m, so a limit of 1 m means the waypoint was put at the held pixel and not at
    // its neighbour.
    EXPECT_LT(std::hypot(placed.east, placed.north), 1.0);
    EXPECT_EQ(program.waypointSession().changed, 1);
    view.repaint();
    EXPECT_TRUE(iconAt(view.picture(), at));

    // Half a minute of latitude further north: about 93 px up on the map.
    program.waypointSession().changed = 0;
    // Taking 0.5 from the minutes moves the point south by about 926 m, or 93 px at this scale, so
    // y grows from 60 to about 153. The old and new icon boxes then do not overlap, and each can
    // be checked alone.
    whenEditorOpens([](EditWaypointDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Edit Waypoint");
        auto* minutes = d.findChild<QLineEdit*>(QStringLiteral("latitudeMinutes"));
        minutes->setText(QString::number(minutes->text().toDouble() - 0.5, 'f', 6));
    });
    hold(view, QPoint(200, 200), MapWaypointMenu::Properties); // the nearest, however far
    EXPECT_EQ(program.waypointSession().changed, 1);
    view.repaint();
    const std::optional<QPoint> moved = view.model().viewport().project(waypoints.points()[0]);
    ASSERT_TRUE(moved);
    EXPECT_NEAR(moved->y(), at.y() + 93, 1);
    EXPECT_TRUE(iconAt(view.picture(), *moved)) << "drawn at its new place";
    EXPECT_FALSE(iconAt(view.picture(), at)) << "and not at the old one";
}

TEST_F(ProgramMapTest, TheTrackMakerThinsByTheOrTrackPagesRules) {
    KorvantixApp& program = start();
    // Emptied so that the count at the end holds the drawn points only.
    program.routeMap().orientatingTrack().clear();
    program.routeMap().orientatingTrack().hidden = 0;
    QTimer::singleShot(0, [] {
        SettingsSheet* sheet = TrackSheet::current();
        ASSERT_TRUE(sheet);
        auto* page = sheet->findChild<OrTrackPage*>();
        ASSERT_TRUE(page);
        page->findChild<ValueCombo*>(QStringLiteral("step"))->showSetting(30);
        page->findChild<ValueCombo*>(QStringLiteral("anyway"))->showSetting(30);
        page->findChild<QPushButton*>(QStringLiteral("close"))->click(); // the sheet's OK
    });
    program.openTrackSettings(TrackSheet::OrTrack);
    EXPECT_EQ(program.settings().trackMaker.stepDistance, 30.0);

    MapView& view = showMap(program);
    program.mapFrame()->run(WaysViewerFrame::TrackMaker);
    ASSERT_EQ(view.model().tools().tool(), MapTool::TrackMaker);
    MapTools& tools = view.model().tools();
    tools.press(QPoint(20, 100));
    // The drag covers 200 px in steps of one. Points at 20, 50, 80, 110, 140, 170 and 200 make
    // seven, and the 20 px left over add no eighth; a spacing of 50 would give five.
    for (int x = 21; x <= 220; ++x)
        tools.move(QPoint(x, 100));
    tools.release(QPoint(220, 100));
    EXPECT_EQ(program.routeMap().orientatingTrack().size(), 7u) << "a point every 30 px, not every 50";
}

TEST_F(ProgramMapTest, TheGuidesTargetIsTheDotOnTheProgramsMap) {
    KorvantixApp& program = start();
    Track& orTrack = program.routeMap().orientatingTrack();
    orTrack.clear();
    orTrack.hidden = 0;
    // On the map these lie 50 px apart in a level line through the centre.
    for (double east : {-1000.0, -500.0, 0.0, 500.0, 1000.0}) {
        RoutePoint p;
        p.data.position.moveBy(base, east, 0.0);
        orTrack.add(p);
    }
    MapView& view = showMap(program);
    RouteGuidance& guides = program.guidance()->guidance();
    guides.resetBothGuides();
    GuideFix fix;
    fix.position.moveBy(base, -800.0, 0.0);
    fix.courseDegrees = 90.0;
    fix.speedKnots = 10.0;
    guides.step(fix);
    const RoutePoint* target = guides.orientatingGuide().currentTarget();
    ASSERT_TRUE(target);
    view.invalidateAll();
    view.updateNow();
    const std::optional<QPoint> dot = view.model().viewport().project(*target);
    ASSERT_TRUE(dot);
    // Looked at 4 px above the centre because the level track line passes through the centre
    // itself and could be taken for the dot.
    EXPECT_EQ(view.picture().pixel(*dot - QPoint(0, 4)), qRgb(255, 0, 0)) << "the dot above the track's line";

    // The guide moves on: the old dot is painted away and the new one drawn.
    QCoreApplication::processEvents();
    // Pending paints are run and their region thrown away, so that the next takePainted holds only
    // what the step causes.
    view.takePainted();
    fix.position.moveBy(base, 300.0, 0.0);
    // The position jumps 1100 m, from 800 m west of base to 300 m east of it. Offsets cached for
    // the current fix belong to the old place and must go before the guide steps.
    program.routeMap().invalidateOffsets(RoutePoint::kCurrentFixKey);
    guides.step(fix);
    const RoutePoint* next = guides.orientatingGuide().currentTarget();
    ASSERT_TRUE(next);
    // Comparing addresses works because the track is not changed between the two steps.
    ASSERT_NE(next, target);
    QCoreApplication::processEvents();
    const QRegion painted = view.takePainted();
    const std::optional<QPoint> nextDot = view.model().viewport().project(*next);
    // QRegion::contains is true for a rectangle as soon as the two overlap, so these lines show
    // that painting reached both dots. The pixel checks after them show that the old one is gone
    // and the new one is there.
    EXPECT_TRUE(painted.contains(QRect(*dot - QPoint(6, 6), QSize(13, 13))));
    EXPECT_TRUE(painted.contains(QRect(*nextDot - QPoint(6, 6), QSize(13, 13))));
    EXPECT_NE(view.picture().pixel(*dot - QPoint(0, 4)), qRgb(255, 0, 0)) << "no dot left behind";
    EXPECT_EQ(view.picture().pixel(*nextDot - QPoint(0, 4)), qRgb(255, 0, 0));

    // Track back switched on redraws the whole map.
    QCoreApplication::processEvents();
    view.takePainted();
    guides.switchTrackBackMode(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.takePainted().boundingRect(), view.rect());
    guides.switchTrackBackMode(false);
}

} // namespace
} // namespace korv
