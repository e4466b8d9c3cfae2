/*
 * Runs the real map widget and its frame with simulated mouse events and compares painted pixels,
 * the route map and the tools' state. The fixture owns the map and the fix, which outlive the
 * views opened on them: a view takes its place from the map and leaves it there when it closes.
 * Fix reports go through the live view's post() and need the event loop to run before they show.
 * Menu, editor and prompter are replaced by lambdas and fakes, so no test waits for a user.
 */
#include "app/support/PageTestSupport.h"
#include "map/LiveMapView.h"
#include "map/MapBarIcons.h"
#include "map/MapView.h"
#include "map/WaypointEditing.h"
#include "map/WaysViewerFrame.h"
#include "navdata/RouteMap.h"
#include "platform/ScriptedPrompter.h"
#include "positioning/sentrel2.h"
#include "resources/StringCatalogue.h"

#include <QAction>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cmath>

using namespace korv;

namespace {

constexpr double kDegree = M_PI / 180.0;

RoutePoint pointAt(const GeoPoint& from, double east, double north, const char* name = "") {
    RoutePoint p;
    p.data.position.moveBy(from, east, north);
    p.data.name = name;
    return p;
}

// Stands in for the waypoint dialogs: it notes what it was asked and reports success, without
// touching the map.
struct EditorFake : WaypointEditing {
    bool addAt(const GeoPoint& position) override {
        added = position;
        return true;
    }
    bool edit(std::size_t index) override {
        edited = index;
        return true;
    }
    GeoPoint added;
    // Optional, so that an edit of index 0 differs from no edit at all.
    std::optional<std::size_t> edited;
};

class MapViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first, as Qt needs its application object before a widget can be made.
        pagetest::AppEnvironment::app();
        StringCatalogue::setLanguage(Language::English);
        centre.set(55.75 * kDegree, 37.62 * kDegree);
        // Remembered from an earlier opening: 100 px a km on the centre.
        map.mapCentre = centre;
        map.mapScale = 100.0;
    }
    // Returns a view that is on screen and painted once, so picture() can be read at once. The
    // view takes the centre and scale from the map, so a test that wants others must set them
    // before calling this. The caller owns the view, and destroying it counts as closing it.
    std::unique_ptr<MapView> openView() {
        auto view = std::make_unique<MapView>(map, fix);
        view->resize(240, 270);
        view->show();
        // Waits until the window system shows the window.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->repaint();
        return view;
    }

    CachedGeoPoint centre;
    RouteMap map;
    GPSInfo fix;
};

} // namespace

TEST_F(MapViewTest, TheViewPaintsTheMapAndKeepsItsPlaceForTheNextOpening) {
    for (double east = -1000.0; east <= 1000.0; east += 200.0)
        map.orientatingTrack().add(pointAt(centre, east, 0.0));
    {
        auto view = openView();
        // The track runs along y = 135 from x = 20 to x = 220; the next pixel checked lies 35 px
        // above it.
        EXPECT_EQ(view->picture().pixel(60, 135), qRgb(255, 0, 0));
        EXPECT_EQ(view->picture().pixel(60, 100), qRgb(255, 255, 255));
        EXPECT_EQ(LiveMapView::current(), view.get());
        view->model().zoomIn(); // 100 is off the table: the next entry up, 160
    }
    // The block has destroyed the view: it is no longer the current one, and its last scale and
    // centre are now on the map.
    EXPECT_EQ(LiveMapView::current(), nullptr);
    EXPECT_DOUBLE_EQ(map.mapScale, 160.0);
    EXPECT_TRUE(map.mapCentre.equals(centre));
}

TEST_F(MapViewTest, WithNothingRememberedTheFirstSizeFitsAll) {
    // A scale of 0 means that nothing is remembered, so the view works out its own. With the
    // tracks empty, the fix is the one point there is to fit.
    map.mapScale = 0.0;
    fix.position = centre;
    auto view = openView();
    EXPECT_DOUBLE_EQ(view->model().viewport().scale(), 40.0); // one point
    EXPECT_TRUE(view->model().viewport().centre().equals(centre));
}

TEST_F(MapViewTest, DraggingWithTheScrollingToolMovesTheMap) {
    auto view = openView();
    // A new view starts with this tool, and the drag below means a pan only under it.
    ASSERT_EQ(view->model().tools().tool(), MapTool::Scrolling);
    QTest::mousePress(view.get(), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(view.get(), QPoint(150, 100));
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, QPoint(150, 100));
    const Offset moved = centre.offsetTo(view->model().viewport().centre());
    // Dragging 50 px right at 10 m a pixel puts the centre 500 m west.
    EXPECT_NEAR(moved.east, -500.0, 0.5);
    EXPECT_NEAR(moved.north, 0.0, 0.5);
}

TEST_F(MapViewTest, AFixReportRepaintsOnlyAroundTheArrow) {
    auto view = openView();
    fix.position = centre;
    fix.course = 90.0;
    LiveMapView::current()->post(627);
    // The post is handled when the event loop runs, so without this the repaint would still show
    // the view without the arrow.
    QCoreApplication::processEvents();
    view->repaint();
    EXPECT_EQ(view->picture().pixel(128, 135), qRgb(0, 0, 150)); // the arrow, pointing east
    // Empties the record of painted areas, which by now holds the full paints of the opening and
    // the first fix.
    view->takePainted();
    // The view reads the fixture's fix when the report arrives, so the position is written before
    // the post.
    fix.position = pointAt(centre, 50.0, 0.0).data.position;
    LiveMapView::current()->post(627);
    QCoreApplication::processEvents();
    const QRegion painted = view->takePainted();
    // The arrow's 48 x 48 square starts 24 px before its point: 96 to 143 across and 111 to 158
    // down for the old place. The new one, 5 px east, ends at x = 148.
    EXPECT_EQ(painted.boundingRect(), QRect(QPoint(96, 111), QPoint(148, 158)));
}

TEST_F(MapViewTest, TapAndHoldOffersTheWaypointMenuAndDeletesTheNearest) {
    map.waypoints().add(pointAt(centre, 1000.0, 0.0, "far"));
    map.waypoints().add(pointAt(centre, -200.0, 0.0, "near"));
    auto view = openView();
    std::vector<MapWaypointMenu::Item> offered;
    view->runMenu = [&](const std::vector<MapWaypointMenu::Item>& items, QPoint) {
        // Copied, since the list is examined after the menu has returned.
        offered = items;
        return MapWaypointMenu::Delete;
    };
    int changed = 0;
    view->waypointsChanged = [&] { ++changed; };
    // The press is 20 px from the near waypoint at x = 100 and 100 px from the far one at x = 220.
    QTest::mousePress(view.get(), Qt::LeftButton, {}, QPoint(120, 135));
    // Called directly instead of waiting for the hold time to pass.
    view->holdExpired();
    ASSERT_EQ(offered.size(), 8u);
    EXPECT_EQ(offered[0].text, "Add Waypoint...");
    EXPECT_FALSE(offered[0].enabled); // no editor here
    EXPECT_TRUE(offered[2].enabled);
    // The held point is the centre, 55.75 degrees north: 0.75 * 60 = 45 minutes. The entry only
    // informs, so it is disabled.
    EXPECT_EQ(offered[6].text.toStdString(), "N 55\u00B0 45.0000'");
    EXPECT_FALSE(offered[6].enabled);
    ASSERT_EQ(map.waypoints().size(), 1u);
    EXPECT_EQ(map.waypoints().points()[0].data.name, "far");
    EXPECT_EQ(changed, 1);
    // No release was sent, so the hold itself must have ended the stroke; otherwise the tool would
    // go on dragging after the menu.
    EXPECT_FALSE(view->model().tools().stylusDown());
}

TEST_F(MapViewTest, AHoldThatMovedOpensNoMenu) {
    auto view = openView();
    bool opened = false;
    view->runMenu = [&](const std::vector<MapWaypointMenu::Item>&, QPoint) {
        opened = true;
        return MapWaypointMenu::None;
    };
    QTest::mousePress(view.get(), Qt::LeftButton, {}, QPoint(120, 135));
    // Five pixels are enough to turn the hold into a drag.
    QTest::mouseMove(view.get(), QPoint(125, 135));
    view->holdExpired();
    EXPECT_FALSE(opened);
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, QPoint(125, 135));
}

TEST_F(MapViewTest, AddingAtTheHeldPointAsksToShowHiddenWaypoints) {
    map.waypoints().hidden = 1;
    auto view = openView();
    EditorFake editor;
    // Holds the one answer for the question about showing hidden waypoints.
    ScriptedPrompter prompter({PromptAnswer::Yes});
    view->editor = &editor;
    view->prompter = &prompter;
    view->runMenu = [](const std::vector<MapWaypointMenu::Item>& items, QPoint) {
        EXPECT_TRUE(items[0].enabled);
        EXPECT_FALSE(items[1].enabled); // no waypoint to edit
        EXPECT_FALSE(items[2].enabled);
        return MapWaypointMenu::Add;
    };
    QTest::mousePress(view.get(), Qt::LeftButton, {}, QPoint(220, 135)); // 1 km east
    view->holdExpired();
    // 220 - 120 = 100 px, hence 1000 m. The editor must get the held point, not the map's centre.
    EXPECT_NEAR(centre.offsetTo(editor.added).east, 1000.0, 0.5);
    // The list was hidden at the start; the Yes makes it visible, so that an added waypoint can be
    // seen.
    EXPECT_EQ(map.waypoints().hidden, 0);
}

TEST_F(MapViewTest, TheFrameHasElevenButtonsAndShowsWhichToolIsOn) {
    WaysViewerFrame frame(map, fix);
    frame.resize(240, 300);
    frame.show();
    EXPECT_EQ(frame.commandBar()->actions().size(), 11);
    EXPECT_EQ(frame.action(WaysViewerFrame::ZoomOut)->toolTip(), "Zoom out");
    // Disabled until setTrackSettings() below supplies something to open.
    EXPECT_FALSE(frame.action(WaysViewerFrame::TrackProperties)->isEnabled());
    EXPECT_TRUE(frame.action(WaysViewerFrame::Scrolling)->isChecked());
    frame.action(WaysViewerFrame::Curvimeter)->trigger();
    EXPECT_EQ(frame.view().model().tools().tool(), MapTool::Curvimeter);
    EXPECT_TRUE(frame.action(WaysViewerFrame::Curvimeter)->isChecked());
    EXPECT_FALSE(frame.action(WaysViewerFrame::Scrolling)->isChecked());

    frame.action(WaysViewerFrame::Multicircuit)->trigger();
    MapTools& tools = frame.view().model().tools();
    tools.press(QPoint(10, 10));
    tools.release(QPoint(60, 10));
    // Zooming empties the circuit but keeps the tool selected, so the user can measure again
    // straight away.
    frame.action(WaysViewerFrame::ZoomIn)->trigger(); // 100 to 160, the measurement starts over
    EXPECT_DOUBLE_EQ(frame.view().model().viewport().scale(), 160.0);
    EXPECT_EQ(tools.tool(), MapTool::MulticircuitCalculator);
    EXPECT_TRUE(tools.vertices().empty());
    EXPECT_DOUBLE_EQ(tools.multicircuitLength(), 0.0);

    int opened = 0;
    frame.setTrackSettings([&] { ++opened; });
    frame.action(WaysViewerFrame::TrackProperties)->trigger();
    // A disabled action ignores trigger(), so the count also shows that the button was enabled.
    EXPECT_EQ(opened, 1);
    StringCatalogue::setLanguage(Language::Russian);
    // The tooltips are checked after this call, which brings the texts of a built frame into line
    // with the chosen language.
    frame.applyLanguage();
    EXPECT_EQ(frame.action(WaysViewerFrame::Curvimeter)->toolTip(), "Курвиметр");
    StringCatalogue::setLanguage(Language::English);
}

TEST_F(MapViewTest, TheFramesTrackMakerDrawsTheOrientatingTrackWithTheStylus) {
    WaysViewerFrame frame(map, fix);
    // Track drawing needs a prompter, so the button stays disabled until one is set.
    EXPECT_FALSE(frame.action(WaysViewerFrame::TrackMaker)->isEnabled());
    ScriptedPrompter prompter;
    frame.setPrompter(&prompter);
    frame.resize(240, 300);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.action(WaysViewerFrame::TrackMaker)->trigger();
    EXPECT_TRUE(frame.action(WaysViewerFrame::TrackMaker)->isChecked());
    EXPECT_FALSE(frame.action(WaysViewerFrame::Scrolling)->isChecked());
    MapView& view = frame.view();
    // The tool bar takes part of the frame, so the view's height is asked for, not assumed.
    const int y = view.height() / 2;
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(20, y));
    // Pixel by pixel, as a slow stylus would move; a single jump would not show how points are
    // thinned out.
    for (int x = 21; x <= 220; ++x)
        QTest::mouseMove(&view, QPoint(x, y));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(220, y));
    // Two hundred moves leave five points, while the length is still that of the stroke: 220 - 20
    // = 200 px, or 2 km.
    EXPECT_EQ(map.orientatingTrack().size(), 5u);
    EXPECT_EQ(view.model().tools().readout(), " 2.000km");
    view.repaint();
    EXPECT_EQ(view.picture().pixel(100, y), qRgb(255, 0, 0));

    // The track sheet empties the or.track: the readout follows when it closes.
    frame.setTrackSettings([this] { map.orientatingTrack().clear(); });
    frame.action(WaysViewerFrame::TrackProperties)->trigger();
    // The tool is still on, so the readout falls to zero instead of going empty.
    EXPECT_EQ(view.model().tools().readout(), " 0.000km");
}

TEST(MapBarIconsTest, EveryPictureIsDrawnAtBothSizes) {
    pagetest::AppEnvironment::app();
    // Exit is taken as the last picture; one placed after it in the enumeration would not be
    // checked.
    for (int picture = 0; picture <= static_cast<int>(MapBarIcons::Picture::Exit); ++picture)
        for (int scale : {1, 2}) {
            const QImage image = MapBarIcons::image(static_cast<MapBarIcons::Picture>(picture), scale);
            EXPECT_EQ(image.size(), QSize(16 * scale, 16 * scale));
            int inked = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    inked += qAlpha(image.pixel(x, y)) > 0;
            // A pixel counts as inked if it is not fully transparent. The bound grows with the
            // area: more than 10 pixels of 16 x 16, more than 40 of 32 x 32.
            EXPECT_GT(inked, 10 * scale * scale) << picture;
        }
}
