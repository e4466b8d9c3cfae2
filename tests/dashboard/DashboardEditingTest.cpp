// The dashboard edited as a user would, with everything plugged together as the program does:
// the counters, the field options, the grid's commands and the buttons behind the pool, the
// stylus through the gestures and the long press through the field's menu description.

#include "CounterRig.h"
#include "GridRig.h"

#include "dashboard/ButtonActions.h"
#include "dashboard/FieldGrid.h"
#include "dashboard/FieldMenu.h"
#include "dashboard/FieldOptions.h"
#include "dashboard/GridCommandHooks.h"
#include "dashboard/GridGestures.h"
#include "dashboard/OptionHooks.h"
#include "navdata/RouteMap.h"
#include "resources/StringCatalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using countertest::CounterRig;
using korv::Field;
using korv::FieldGrid;
using korv::MenuItem;
using M = korv::MeaningId;
using L = korv::CounterLayout;

// The view's part of a long press: it builds the field's menu and, as the user's choice, sends
// the command found under the given English path to the field.
class MenuView : public korv::GestureView {
public:
    // The options are kept by reference and must outlive the view. In the fixture below they are
    // declared before it.
    explicit MenuView(const korv::FieldOptions& options) : options_(options) {}

    // The menu is built anew at each long press, so it matches the field's meaning at that moment.
    // A failed ASSERT returns from this function only: the command is not sent and opened does not
    // advance.
    void openContextMenu(Field& f, korv::GridPoint) override {
        const MenuItem menu = korv::FieldMenu::contextMenu(f, korv::Language::English, &options_);
        // The result points into menu, which therefore has to stay alive until the command has
        // been read from it.
        const MenuItem* item = find(menu, choice, 0);
        ASSERT_NE(item, nullptr) << "no item " << choice.back();
        ASSERT_TRUE(item->enabled) << choice.back();
        f.handleCommand(item->command);
        ++opened;
    }

    std::vector<std::string> choice;
    int opened = 0;

private:
    static std::string textOf(const MenuItem& item) {
        return item.textId ? korv::StringCatalogue::text(item.textId, korv::Language::English).toStdString()
                           : item.text;
    }
    // Walks down one menu level for each text of the path, with at as the current level. The first
    // item with a matching text decides: the search does not return to a later one of the same
    // name. The last text has to name a command, so a path that ends on a submenu gives nullptr.
    static const MenuItem* find(const MenuItem& menu, const std::vector<std::string>& path, std::size_t at) {
        for (const MenuItem& item : menu.items) {
            if (item.kind == MenuItem::Kind::Separator || textOf(item) != path[at])
                continue;
            if (at + 1 == path.size())
                return item.kind == MenuItem::Kind::Command ? &item : nullptr;
            return find(item, path, at + 1);
        }
        return nullptr;
    }

    const korv::FieldOptions& options_;
};

class DashboardEditingTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the hooks receive the addresses of the
    // grid, the buttons and the host before those exist. The constructors may keep these addresses
    // but not use them. The 21 pool fields match the 3 by 7 cells.
    DashboardEditingTest()
        : rig(21), options({&rig.record, &routeMap, nullptr, nullptr, [] { return 0x13; }}),
          optionHooks(options, &gridHooks), gridHooks(grid, &buttons), buttons(host, &rig.outer),
          grid(rig.pool, FieldGrid::Size{3, 7}), view(options), gestures(grid, timer, &view) {
        // Puts the options, the grid commands and the buttons between the counters and rig.outer,
        // which the rig had plugged in directly. A command that is not handled can so travel down
        // the whole chain.
        rig.hooks.setNext(&optionHooks);
        grid.createDashboard();
        grid.defaultLayout();
    }

    // The choice must be set before the timeout, since that is when the view opens the menu and
    // looks it up. Calling longPressTimeout stands in for the timer running out while the stylus
    // is held still.
    void longPress(int32_t x, int32_t y, std::vector<std::string> choice) {
        view.choice = std::move(choice);
        gestures.press(x, y);
        ASSERT_TRUE(timer.running);
        gestures.longPressTimeout();
        gestures.release(x, y);
    }
    void tap(int32_t x, int32_t y) {
        gestures.press(x, y);
        gestures.release(x, y);
    }
    // Looks up the middle of a cell, for example column 1, row 2 at (120, 112). The answer is
    // whichever field covers that cell now, so after a join several cells give the same field.
    Field& at(int32_t column, int32_t row) { return *grid.fieldPtrAt(column * 80 + 40, row * 45 + 22); }

    CounterRig rig;
    korv::RouteMap routeMap;
    korv::FieldOptions options;
    korv::OptionHooks optionHooks;
    korv::GridCommandHooks gridHooks;
    gridtest::RecordingButtonHost host;
    korv::ButtonActions buttons;
    FieldGrid grid;
    gridtest::FakeTimer timer;
    MenuView view;
    korv::GridGestures gestures;
};

TEST_F(DashboardEditingTest, ChangeAMeaningAndItsUnitFromTheMenu) {
    ASSERT_EQ(at(0, 1).meaningId, M::Speed);
    longPress(40, 67, {"Change Meaning", "Odometer"});
    Field& f = at(0, 1);
    EXPECT_EQ(f.meaningId, M::Odometer);
    // The unit can be chosen only by a second long press, because the menu of the first one was
    // built for Speed.
    longPress(40, 67, {"mile"});
    EXPECT_EQ(f.state.unitFactor, 1.1506851851851851);
    EXPECT_EQ(f.state.unitLabelEnglish, "mi");
    EXPECT_EQ(view.opened, 2);
    EXPECT_GT(rig.outer.modified, 0);
    EXPECT_EQ(grid.invariantViolation(), std::nullopt);
}

TEST_F(DashboardEditingTest, JoinWithTheEraserAndSplitWithThePen) {
    // Altitude and TimeData(GPS) side by side in the third row.
    gestures.toggleEraser();
    // Both ends lie within 2 px of the column line at 80, on either side of it, and inside the
    // third row from 90 to 135.
    gestures.press(78, 100);
    gestures.move(80, 115);
    gestures.release(82, 130);
    Field& joined = at(0, 2);
    EXPECT_EQ(joined.meaningId, M::Altitude);
    EXPECT_EQ(joined.cellRect, (korv::Rect{0, 90, 160, 135}));

    gestures.togglePen();
    gestures.press(75, 95);
    gestures.release(85, 130);
    // The cut does not bring back the field that was joined away: the left part keeps the altitude
    // and the right cell is empty.
    EXPECT_EQ(at(0, 2).cellRect, (korv::Rect{0, 90, 80, 135}));
    EXPECT_TRUE(at(1, 2).isEmpty());
    EXPECT_EQ(grid.invariantViolation(), std::nullopt);
}

TEST_F(DashboardEditingTest, MakeAResetButtonAndTapIt) {
    Field& odometer = at(2, 1);
    ASSERT_EQ(odometer.meaningId, M::Odometer);
    for (int i = 0; i < 10; ++i)
        rig.fix(36.0, 0.9 + i * 1e-5, 0.6);
    // Without some distance on the counter, the zero expected after the tap would prove nothing.
    ASSERT_GT(odometer.state.counterArea.get(L::Odometer::distance), 0.0);

    longPress(40, 157, {"Make Button W. Name", "Reset For Odometer"});
    Field& button = at(0, 3);
    EXPECT_EQ(button.meaningId, M::ResetOdometer);
    EXPECT_EQ(button.tapCommand, 33016u);

    // A single yes is queued, and the confirmer answers No once the queue is empty, so the reset
    // depends on this answer.
    rig.confirmer.answers = {true};
    tap(40, 157);
    EXPECT_EQ(rig.confirmer.asked.size(), 1u);
    EXPECT_EQ(odometer.state.counterArea.get(L::Odometer::distance), 0.0);
}

TEST_F(DashboardEditingTest, DropAnOdometerOnAnotherFieldAndItsDistanceGoesWithIt) {
    Field& odometer = at(2, 1);
    for (int i = 0; i < 5; ++i)
        rig.fix(36.0, 0.9 + i * 1e-5, 0.6);
    // The distance is copied because the odometer reference names a pool field, whose contents are
    // exchanged by the drop.
    const double distance = odometer.state.counterArea.get(L::Odometer::distance);
    ASSERT_GT(distance, 0.0);
    gestures.press(200, 67);
    gestures.move(40, 67);
    gestures.release(40, 67);
    EXPECT_EQ(at(0, 1).meaningId, M::Odometer);
    EXPECT_EQ(at(0, 1).state.counterArea.get(L::Odometer::distance), distance);
    EXPECT_EQ(at(2, 1).meaningId, M::Speed);
}

TEST_F(DashboardEditingTest, PenAndEraserButtonsSwitchTheStylusMode) {
    // The path has three levels. Making the button must not trigger its action yet, since exactly
    // one action is expected after the tap.
    longPress(40, 157, {"Make Button W. Name", "Tool Bar", "Pen"});
    tap(40, 157);
    EXPECT_EQ(host.actions, std::vector<korv::ButtonAction>{korv::ButtonAction::Pen});
}

TEST_F(DashboardEditingTest, FullFieldAndBreakCellFromTheMenu) {
    longPress(40, 67, {"Full Field"});
    EXPECT_EQ(at(0, 1).displayMode, Field::kFullField);
    longPress(40, 67, {"Full Field"}); // now the opposite, with the same text
    EXPECT_EQ(at(0, 1).displayMode, Field::kNormal);

    // The first row's Coordinates joined with the Speed below can be broken again.
    gestures.toggleEraser();
    gestures.press(20, 40);
    gestures.release(60, 50);
    // Back out of eraser mode, so that the next press can become a long press instead of another
    // stroke.
    gestures.toggleEraser();
    ASSERT_EQ(at(0, 0).cellRect, (korv::Rect{0, 0, 80, 90}));
    longPress(40, 30, {"Break Cell Into Multiple"});
    EXPECT_EQ(at(0, 0).cellRect, (korv::Rect{0, 0, 80, 45}));
    // Joining kept the upper field and dropped the Speed below, so breaking the cell leaves the
    // lower one empty.
    EXPECT_TRUE(at(0, 1).isEmpty());
    EXPECT_EQ(grid.invariantViolation(), std::nullopt);
}

} // namespace
