/*
 * Drives the calibration session, its menu and its window with scripted answers in place of file,
 * colour, point-editing and message dialogs. The fixture writes a plain 400 x 300 PNG, sets a
 * position fix and hands the same map, picture and scripts to whatever session or window a test
 * builds. Answers can therefore be queued after the session exists, but must be queued before the
 * call that asks for them; an unanswered question counts as cancelled or No. The tests follow
 * points from menu commands or stylus clicks into the view, and from there to the route map, which
 * changes only on apply.
 */
#include "app/support/PageTestSupport.h"
#include "app/support/ScriptedCalibration.h"
#include "map/CalibrationDialogs.h"
#include "map/CalibrationMenu.h"
#include "map/CalibrationWindow.h"
#include "map/RasterImage.h"
#include "navdata/RouteMap.h"
#include "platform/ScriptedFileChooser.h"
#include "platform/ScriptedPrompter.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace korv;

namespace {

constexpr double kDegree = M_PI / 180.0;

using korvtest::ScriptedColours;
using korvtest::ScriptedEditor;

// Takes degrees and stores radians, the unit the position is set in throughout these tests.
RoutePoint waypoint(const char* name, const char* symbol, double lat, double lon) {
    RoutePoint p;
    p.data.name = name;
    p.data.symbol = symbol;
    p.data.position.set(lat * kDegree, lon * kDegree);
    return p;
}

class CalibrationWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        pagetest::AppEnvironment::app();
        // The tests compare literal English texts such as "Delete 2nd" and "Point 1", so the
        // language must not depend on the machine.
        StringCatalogue::setLanguage(Language::English);
        picture = dir.filePath("plan.png");
        QImage plain(400, 300, QImage::Format_RGB32);
        // One flat colour lets a test compare any undecorated spot of the canvas with any pixel of
        // the bitmap, whatever the scroll position.
        plain.fill(qRgb(10, 200, 10));
        ASSERT_TRUE(plain.save(picture, "PNG"));
        fix.set(55.75 * kDegree, 37.62 * kDegree);
    }
    CalibrationSession::Services services() {
        // The fix is handed out by reference through a call, so a test that invalidates or moves
        // it later changes what an already built session sees. The lambda holds the fixture's
        // address and must not outlive it.
        return {map, image, prompter, files, colours, editor, [this]() -> const GeoPoint& {
                    return fix;
                }};
    }

    QTemporaryDir dir;
    QString picture;
    RouteMap map;
    // Built from the map, so it has to stay declared after it: members are initialised in the
    // order of their declaration.
    RasterImage image{map};
    ScriptedPrompter prompter;
    ScriptedFileChooser files;
    ScriptedColours colours;
    ScriptedEditor editor;
    CachedGeoPoint fix;
};

} // namespace

TEST_F(CalibrationWindowTest, ANewPictureNeedsAFileAndColours) {
    CalibrationSession session(services());
    EXPECT_FALSE(session.openNewPicture()); // the file dialog is cancelled
    files.addAnswer(picture);
    EXPECT_FALSE(session.openNewPicture()); // the colours are cancelled
    // Neither cancelled attempt may leave a picture behind, although the second had already been
    // given a valid file.
    EXPECT_FALSE(image.loaded());
    files.addAnswer(picture);
    colours.answers = {8};
    ASSERT_TRUE(session.openNewPicture());
    EXPECT_EQ(session.colourDepth(), 8);
    EXPECT_EQ(session.view().picture, QSize(400, 300));
    EXPECT_EQ(session.view().tool, CalibrationView::Tool::Scrolling);
}

TEST_F(CalibrationWindowTest, PropertiesTakeTheRouteMapsPictureAndPoints) {
    CalibrationEntry e;
    e.pixelX = 10;
    e.pixelY = 20;
    e.position = fix;
    // Two equal entries are enough here: both are taken over as they stand, without being merged
    // or checked for distance.
    map.calibration = {e, e};
    map.imagePath = picture.toStdString();
    CalibrationSession session(services());
    ASSERT_TRUE(session.openProperties());
    EXPECT_EQ(session.view().points.size(), 2u);
    EXPECT_TRUE(session.picture().loaded());
    map.imagePath = dir.filePath("gone.png").toStdString();
    // A second session is needed because the first has already loaded its picture; this one meets
    // a path where no file exists.
    CalibrationSession missing(services());
    EXPECT_FALSE(missing.openProperties()); // the question is answered No
}

TEST_F(CalibrationWindowTest, MenuEntriesFollowThePoints) {
    CalibrationView view;
    view.pictureOpened(picture, QSize(400, 300));
    Track waypoints;
    waypoints.add(waypoint("Well", "Water", 55.7, 37.6));
    waypoints.add(waypoint("Hut", "House", 55.8, 37.7));

    // The rows are built afresh on each call, so the same lambda reports the state before and
    // after points are added.
    auto enabled = [&](int command) {
        for (const CalibrationMenuRow& row : CalibrationMenu::rows(view, QPoint(5, 5), waypoints))
            if (row.command == command)
                return row.enabled;
        // A command absent from the menu must fail the test here; the plain false below would
        // otherwise satisfy the checks that expect a disabled entry.
        ADD_FAILURE() << command;
        return false;
    };
    EXPECT_TRUE(enabled(CalibrationMenu::kNew));
    EXPECT_FALSE(enabled(CalibrationMenu::kNewInsteadFirst));
    EXPECT_FALSE(enabled(CalibrationMenu::kDelete));
    // Kept in a named variable because the reference to row 3 points into it; indexing the
    // returned temporary would leave that reference dangling.
    const auto rows = CalibrationMenu::rows(view, QPoint(5, 5), waypoints);
    const CalibrationMenuRow& fromWaypoints = rows[3];
    EXPECT_TRUE(fromWaypoints.enabled);
    ASSERT_EQ(fromWaypoints.submenu.size(), 2u);
    EXPECT_EQ(fromWaypoints.submenu[1].text, "Hut House...");
    // The submenu's command numbers must lead back to the waypoint they were made for: the second
    // entry gives index 1, "Hut".
    EXPECT_EQ(CalibrationMenu::waypointIndex(fromWaypoints.submenu[1].command, waypoints), 1);

    view.addPoint(QPoint(10, 10), waypoints.points()[0].data.position);
    view.addPoint(QPoint(200, 100), waypoints.points()[1].data.position);
    // Two points are the limit: with both set, a new one can only replace an old one, and the
    // waypoint submenu is disabled too.
    EXPECT_FALSE(enabled(CalibrationMenu::kNew));
    EXPECT_TRUE(enabled(CalibrationMenu::kNewInsteadSecond));
    EXPECT_FALSE(CalibrationMenu::rows(view, QPoint(5, 5), waypoints)[3].enabled);
    // The click is 10 pixels left of and above the second point at (200, 100) but 180 and 80 away
    // from the first, so the row names the 2nd. The click at (12, 9) below is next to the first at
    // (10, 10).
    EXPECT_EQ(CalibrationMenu::rows(view, QPoint(190, 90), waypoints)[4].text, "Delete 2nd");
    EXPECT_EQ(CalibrationMenu::rows(view, QPoint(12, 9), waypoints)[5].text,
              "Properties of 1st...");
}

TEST_F(CalibrationWindowTest, TheMenuDefinesReplacesDeletesAndEditsPoints) {
    map.waypoints().add(waypoint("Well", "Water", 55.7, 37.6));
    map.imagePath = picture.toStdString();
    CalibrationSession session(services());
    ASSERT_TRUE(session.openProperties());
    // A new point takes its pixel from the click and its geographic position from the current fix.
    EXPECT_TRUE(session.runMenuCommand(CalibrationMenu::kNew, QPoint(10, 10)));
    ASSERT_EQ(session.view().points.size(), 1u);
    EXPECT_TRUE(session.view().points[0].position.equals(fix));
    EXPECT_EQ(editor.titles.back(), "Point 1");
    EXPECT_TRUE(session.runMenuCommand(CalibrationMenu::kFirstWaypoint, QPoint(100, 50)));
    ASSERT_EQ(session.view().points.size(), 2u);
    EXPECT_EQ(session.view().points[1].pixelX, 100);
    EXPECT_TRUE(session.view().points[1].position.equals(map.waypoints().points()[0].data.position));

    // The scripted editor now shifts the position it is given, which shows that an accepted edit
    // really reaches the stored point. The setting stays on for the commands that follow.
    editor.moveNorth = 50.0;
    // One pixel off the second point at (100, 50), which is therefore the one edited.
    EXPECT_TRUE(session.runMenuCommand(CalibrationMenu::kProperties, QPoint(99, 49)));
    EXPECT_FALSE(session.view().points[1].position.equals(map.waypoints().points()[0].data.position));

    // Replacing the first point removes it and appends the new one, so the list becomes (100, 50),
    // (30, 30), and the new point is found at index 1, not 0.
    EXPECT_TRUE(session.runMenuCommand(CalibrationMenu::kNewInsteadFirst, QPoint(30, 30)));
    ASSERT_EQ(session.view().points.size(), 2u);
    EXPECT_EQ(session.view().points[1].pixelX, 30); // the old second moved up
    EXPECT_TRUE(session.runMenuCommand(CalibrationMenu::kDelete, QPoint(31, 29)));
    EXPECT_EQ(session.view().points.size(), 1u);
    // Cancel returns false, while the commands below return true even when no point results: the
    // return value does not tell whether the points changed.
    EXPECT_FALSE(session.runMenuCommand(CalibrationMenu::kCancel, QPoint()));

    fix.invalidate();
    EXPECT_TRUE(session.runMenuCommand(CalibrationMenu::kNew, QPoint(60, 60)));
    EXPECT_EQ(session.view().points.size(), 1u);
    ASSERT_EQ(prompter.shown().size(), 1); // no fix
    editor.accept = false;
    // The fix is made valid again so that only the editor's refusal can keep the point from being
    // added.
    fix.set(55.0 * kDegree, 37.0 * kDegree);
    EXPECT_TRUE(session.runMenuCommand(CalibrationMenu::kNew, QPoint(60, 60)));
    EXPECT_EQ(session.view().points.size(), 1u); // the editor was cancelled
}

TEST_F(CalibrationWindowTest, TheWindowDrawsThePictureAndTakesPointsFromTheStylus) {
    map.imagePath = picture.toStdString();
    CalibrationWindow window(services());
    ASSERT_TRUE(window.start(CalibrationWindow::Mode::Properties));
    window.resize(240, 320);
    window.show();
    CalibrationCanvas* canvas = window.canvas();
    QImage shot = canvas->grab().toImage();
    // The comparison uses the decoded bitmap, not the colour the file was filled with, because
    // 16-bit colour rounds the channels: a red of 10 does not survive in 5 bits.
    EXPECT_EQ(shot.pixel(5, 5), window.session().picture().bitmap().pixel(0, 0)); // as decoded at 16 bits

    window.runCommand(CalibrationWindow::kCommandShowPoint);
    EXPECT_TRUE(window.action(CalibrationWindow::kCommandShowPoint)->isChecked());
    // The picture is still unscrolled and unzoomed, so widget coordinates are picture pixels and
    // the click at x = 120 gives pixelX 120.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(20, 30));
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(120, 90));
    ASSERT_EQ(window.session().view().points.size(), 2u);
    EXPECT_EQ(window.session().view().points[1].pixelX, 120);
    // The second point completes the set: the tool for showing points is disabled and the window
    // falls back to scrolling by itself, which the drag below relies on.
    EXPECT_FALSE(window.action(CalibrationWindow::kCommandShowPoint)->isEnabled());
    EXPECT_TRUE(window.action(CalibrationWindow::kCommandScrolling)->isChecked());

    // Scrolling drags the picture; the status line says the points are defined.
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(canvas, QPoint(80, 90));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(80, 90));
    // The origin moves with the stylus: from (100, 100) to (80, 90) is (-20, -10).
    EXPECT_EQ(window.session().view().origin, QPoint(-20, -10));
    EXPECT_EQ(window.session().view().statusText(), " Points are defined. Image is put under.");
    shot = canvas->grab().toImage();
    // The pennant of point 1 stands 11 pixels above it.
    const QPoint p1 = window.session().view().toScreen(QPoint(20, 30));
    // After the drag, picture pixel (20, 30) stands at (0, 20) on the screen. Six pixels higher is
    // within the pennant's 11, and grey 0 there cannot come from the green picture.
    EXPECT_EQ(qGray(shot.pixel(p1 + QPoint(0, -6))), 0);

    window.runCommand(CalibrationWindow::kCommandZoomIn);
    EXPECT_DOUBLE_EQ(window.session().view().zoom, 1.4);
    window.runCommand(CalibrationWindow::kCommandExit);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // Two points are defined, so leaving by the exit command accepts without the warning that the
    // next test expects.
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(CalibrationWindowTest, OkWithFewerThanTwoPointsWarnsFirst) {
    map.imagePath = picture.toStdString();
    CalibrationWindow window(services());
    ASSERT_TRUE(window.start(CalibrationWindow::Mode::Properties));
    // The map has no calibration points here. The warning informs but does not hold the window
    // back: the result is still Accepted.
    window.accept();
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, StringCatalogue::text(str::CalibrationNotPutUnder));
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

// The window works on a copy: until OK is applied the route map keeps its picture, path,
// depth and points, whatever the window opened or defined.
TEST_F(CalibrationWindowTest, TheRouteMapChangesOnlyWhenTheWindowIsApplied) {
    const QString old = dir.filePath("old.png");
    QImage red(50, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(old, "PNG"));
    CalibrationEntry far;
    far.pixelX = 45; // both points lie inside the old 50 x 40 picture
    far.pixelY = 35;
    far.position = fix;
    // A copy of the other entry with only pixelX changed, so both share row and position.
    CalibrationEntry near = far;
    near.pixelX = 5;
    map.calibration = {near, far};
    map.imagePath = old.toStdString();
    map.colourDepth = 16;
    // The shared picture is loaded with the old file as well, so its width of 50 shows whether the
    // session has touched it.
    ASSERT_TRUE(image.decode(old, 16));

    CalibrationSession session(services());
    ASSERT_TRUE(session.openProperties());
    files.addAnswer(picture);
    colours.answers = {4};
    ASSERT_TRUE(session.openNewMap());
    CachedGeoPoint south;
    south.moveBy(fix, 0.0, -100.0);
    // Even with a new picture open and a point defined in the session, the map and the shared
    // picture must still hold the old values.
    session.view().addPoint(QPoint(10, 10), fix);
    EXPECT_EQ(map.imagePath, old.toStdString());
    EXPECT_EQ(map.colourDepth, 16);
    EXPECT_EQ(map.calibration.size(), 2u);
    EXPECT_EQ(image.width(), 50);

    session.view().addPoint(QPoint(10, 110), south);
    ASSERT_TRUE(session.apply());
    EXPECT_EQ(map.imagePath, picture.toStdString());
    EXPECT_EQ(map.colourDepth, 4);
    EXPECT_EQ(image.width(), 400);
    EXPECT_EQ(image.path(), picture);
    // The points lie 110 - 10 = 100 pixel rows apart and 100 metres apart from north to south,
    // which gives 1 metre per pixel.
    EXPECT_NEAR(map.metresPerPixelY, 1.0, 1e-6);
}
