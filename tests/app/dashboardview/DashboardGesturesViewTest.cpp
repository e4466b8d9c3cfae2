// The stylus on the dashboard view, through real mouse (and touch) events: strokes and the grids
// they leave, the long press, drops and taps.

#include "app/support/EditingRig.h"

#include "dashboard/CounterArea.h"
#include "dashboard/MeaningId.h"

#include <QElapsedTimer>
#include <QPointingDevice>

#include <algorithm>
#include <map>
#include <random>

#include <gtest/gtest.h>


namespace {

using editingtest::EditingRig;
using editingtest::Picture;
using korv::Field;
using korv::MeaningId;
using Mode = korv::GridGestures::Mode;
using L = korv::CounterLayout;

// The program's dashboard on a 240 x 320 screen below the command bar: 3 x 7 cells.
const QSize kClient(240, 294);

// The picture's rows on top, every other cell a field of its own.
Picture onGrid(Picture top) {
    char next = 'a';
    while (top.size() < 7)
        top.push_back({next++, next++, next++});
    return top;
}

class GesturesViewTest : public ::testing::Test {
protected:
    void SetUp() override { korv::StringCatalogue::setLanguage(korv::Language::English); }
};

struct StrokeCase {
    const char* name;
    Mode mode;
    Picture before;
    QPoint from, to;
    Picture after;
};

TEST_F(GesturesViewTest, StrokesAndTheGridsTheyLeave) {
    const StrokeCase cases[] = {
        {"right edge 65 px: the clean neighbour column is taken, the neighbour vanishes", Mode::Normal,
         {"ABC"}, {76, 20}, {141, 20}, {"AAC"}},
        {"right edge 64 px: nothing yet", Mode::Normal, {"ABC"}, {76, 20}, {140, 20}, {"ABC"}},
        {"right edge 65 px: a neighbour two cells wide shrinks to one", Mode::Normal, {"ABB"}, {76, 20},
         {141, 20}, {"AAB"}},
        {"right edge with a neighbour two rows high: unclean, refused", Mode::Normal, {"ABC", "DBE"}, {76, 20},
         {141, 20}, {"ABC", "DBE"}},
        {"right edge 145 px: two columns", Mode::Normal, {"ABC"}, {76, 20}, {221, 20}, {"AAA"}},
        {"bottom edge 30 px", Mode::Normal, {"ABC", "DEF"}, {40, 41}, {40, 71}, {"ABC", "AEF"}},
        {"bottom edge 29 px", Mode::Normal, {"ABC", "DEF"}, {40, 41}, {40, 70}, {"ABC", "DEF"}},
        {"a press in the middle moves no edge", Mode::Normal, {"ABC"}, {40, 20}, {141, 20}, {"ABC"}},
        {"pen 9 px either side of a column line", Mode::Pen, {"AAB"}, {71, 20}, {89, 25}, {"ACB"}},
        {"pen 10 px left of the line", Mode::Pen, {"AAB"}, {70, 20}, {89, 25}, {"AAB"}},
        {"pen 10 px right of the line", Mode::Pen, {"AAB"}, {71, 20}, {90, 25}, {"AAB"}},
        {"pen along a row line", Mode::Pen, {"ABC", "ADE"}, {20, 37}, {60, 53}, {"ABC", "FDE"}},
        {"eraser along the boundary of fields of one height", Mode::Eraser, {"ABC"}, {78, 12}, {82, 38},
         {"AAC"}},
        {"eraser between fields of different heights", Mode::Eraser, {"ABC", "DBE"}, {78, 50}, {82, 80},
         {"ABC", "DBE"}},
        {"eraser across a corner", Mode::Eraser, {"ABC", "DEF"}, {78, 20}, {82, 70}, {"ABC", "DEF"}},
    };
    for (const StrokeCase& c : cases) {
        EditingRig rig(kClient);
        rig.lay(onGrid(c.before));
        rig.setMode(c.mode);
        rig.stroke(c.from, c.to);
        EXPECT_EQ(rig.picture(), EditingRig::canonical(onGrid(c.after))) << c.name;
        EXPECT_EQ(rig.grid().invariantViolation(), std::nullopt) << c.name;
        EXPECT_FALSE(rig.view.gestures().highlight().active) << c.name;
        EXPECT_EQ(rig.view.gestures().pressedIndex(), -1) << c.name;
    }
}

TEST_F(GesturesViewTest, TheDefaultCompassCoversTwoRows) {
    EditingRig rig(kClient);
    rig.grid().defaultLayout();
    EXPECT_EQ(rig.picture(), EditingRig::canonical(onGrid({"ABC", "DBE", "FGH"})));
    EXPECT_EQ(rig.at(1, 1).meaningId, MeaningId::Compass);
    EXPECT_EQ(rig.at(1, 0).index(), rig.at(1, 1).index());
}

TEST_F(GesturesViewTest, TheDraggedEdgeIsHighlightedWhileTheMouseIsDown) {
    EXPECT_EQ(korv::EdgeHighlight::kRed, 115);
    EXPECT_EQ(korv::EdgeHighlight::kGreen, 131);
    EXPECT_EQ(korv::EdgeHighlight::kBlue, 249);
    // On a field with a meaning and on an empty one, the strip is painted into the dashboard's
    // picture, and goes with the release.
    for (const bool empty : {false, true}) {
        EditingRig rig(kClient);
        std::map<char, int32_t> meanings;
        if (!empty)
            meanings['a'] = MeaningId::Speed;
        rig.lay(onGrid({"ABC"}), meanings);
        const auto highlighted = [&rig] {
            QCoreApplication::processEvents();
            const QImage picture = rig.view.canvas().image();
            // The colour as the picture's pixel format keeps it.
            QImage one(1, 1, picture.format());
            one.setPixelColor(0, 0, QColor(115, 131, 249));
            const QColor strip = one.pixelColor(0, 0);
            int count = 0;
            for (int y = 45; y < 90; ++y)
                for (int x = 0; x < 80; ++x)
                    count += picture.pixelColor(x, y) == strip ? 1 : 0;
            return count;
        };
        rig.press({76, 60});
        const korv::EdgeHighlight& h = rig.view.gestures().highlight();
        EXPECT_TRUE(h.active) << empty;
        EXPECT_EQ(h.edge, korv::FieldEdge::Right) << empty;
        EXPECT_EQ(h.fieldRect, (korv::Rect{0, 45, 80, 90})) << empty;
        EXPECT_GT(highlighted(), 20) << empty;
        rig.release({76, 60});
        EXPECT_FALSE(rig.view.gestures().highlight().active) << empty;
        EXPECT_EQ(highlighted(), 0) << empty;
    }
}

// A settings button in the middle of the first row; its tap opens the settings sheet.
Field& settingsButton(EditingRig& rig) {
    rig.lay(onGrid({"ABC"}));
    Field& b = rig.at(1, 0);
    b.handleCommand(33161);
    EXPECT_EQ(b.meaningId, MeaningId::SettingsButton);
    EXPECT_EQ(b.tapCommand, 33158u);
    return b;
}

TEST_F(GesturesViewTest, ALongPressNeedsAStillMouseAndNoTapFollowsIt) {
    const struct {
        const char* name;
        std::vector<QPoint> moves; // before the timer fires; the press is at (120, 22)
        bool menu;
        bool tap;
    } cases[] = {
        {"still", {}, true, false},
        {"a move to the same pixel", {{120, 22}}, true, false},
        {"one pixel right", {{121, 22}}, false, true},
        {"one pixel down", {{120, 23}}, false, true},
        {"away and back", {{125, 22}, {120, 22}}, true, false},
    };
    for (const auto& c : cases) {
        EditingRig rig(kClient);
        settingsButton(rig);
        rig.press({120, 22});
        ASSERT_TRUE(rig.view.longPressTimer().isActive()) << c.name;
        for (QPoint p : c.moves)
            rig.move(p);
        rig.view.gestures().longPressTimeout();
        EXPECT_EQ(rig.menusShown, c.menu ? 1 : 0) << c.name;
        rig.release(c.moves.empty() ? QPoint(120, 22) : c.moves.back());
        EXPECT_EQ(rig.buttons.actions.size(), c.tap ? 1u : 0u) << c.name;
        EXPECT_TRUE(rig.menuError.isEmpty()) << rig.menuError.toStdString();
    }
}

// The view's own timer: held still, the menu opens after 400 ms, not before.
TEST_F(GesturesViewTest, TheLongPressTimerOpensTheMenuAfter400Milliseconds) {
    EditingRig rig(kClient);
    settingsButton(rig);
    EXPECT_EQ(rig.view.longPressTimer().interval(), 400);
    QElapsedTimer held;
    held.start(); // before the press, so that no part of the hold goes unmeasured
    rig.press({120, 22});
    while (rig.menusShown == 0 && held.elapsed() < 5000)
        QTest::qWait(10);
    const qint64 opened = held.elapsed();
    rig.release({120, 22});
    EXPECT_EQ(rig.menusShown, 1);
    EXPECT_GE(opened, 400);
    EXPECT_TRUE(rig.buttons.actions.empty()) << "no tap after a long press";
}

TEST_F(GesturesViewTest, ReleasingAfterTheTimerHasRunOutOpensNothing) {
    EditingRig rig(kClient);
    settingsButton(rig);
    rig.tap({120, 22});
    EXPECT_FALSE(rig.view.longPressTimer().isActive());
    EXPECT_EQ(rig.buttons.actions, std::vector<korv::ButtonAction>{korv::ButtonAction::Settings});
    EXPECT_EQ(rig.menusShown, 0);
}

TEST_F(GesturesViewTest, DroppingAFieldExchangesItsCountersUnlessItLandsNearTheBorder) {
    const struct {
        QPoint release;
        bool exchanged;
    } cases[] = {
        {{84, 22}, true},   // 4 px inside the neighbour's left border
        {{83, 22}, true},   // 3 px: the inside shrunk by 3 starts here
        {{82, 22}, false},  // 2 px: nothing
        {{120, 2}, false},  // 2 px below its top
        {{157, 22}, false}, // 3 px from its right border: outside the shrunk rectangle
        {{120, 22}, true},
    };
    for (const auto& c : cases) {
        EditingRig rig(kClient);
        rig.lay(onGrid({"ABC"}), {{'A', MeaningId::Odometer}, {'B', MeaningId::Speed}});
        Field& left = rig.at(0, 0);
        Field& middle = rig.at(1, 0);
        left.state.counterArea.set(L::Odometer::distance, 12.5);
        rig.stroke({40, 22}, c.release, 4);
        const std::string where = std::to_string(c.release.x()) + "," + std::to_string(c.release.y());
        EXPECT_EQ(left.meaningId, c.exchanged ? MeaningId::Speed : MeaningId::Odometer) << where;
        EXPECT_EQ(middle.meaningId, c.exchanged ? MeaningId::Odometer : MeaningId::Speed) << where;
        Field& odometer = c.exchanged ? middle : left;
        EXPECT_DOUBLE_EQ(odometer.state.counterArea.get(L::Odometer::distance), 12.5) << where;
        EXPECT_EQ(left.cellRect, (korv::Rect{0, 0, 80, 45})) << where;
        EXPECT_EQ(middle.cellRect, (korv::Rect{80, 0, 160, 45})) << where;
    }
}

TEST_F(GesturesViewTest, ATouchIsAStylus) {
    EditingRig rig(kClient);
    settingsButton(rig);
    // The application keeps the device it was registered with.
    static QPointingDevice* const screen = QTest::createTouchDevice();
    QTest::touchEvent(&rig.view, screen).press(0, QPoint(120, 22), &rig.view);
    QTest::touchEvent(&rig.view, screen).release(0, QPoint(120, 22), &rig.view);
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.buttons.actions, std::vector<korv::ButtonAction>{korv::ButtonAction::Settings});
}

} // namespace

namespace {

// Random strokes with the mouse, near the grid lines where the edits happen, in every mode: the
// grid stays whole after each, and the view draws whatever the edits leave.
TEST_F(GesturesViewTest, RandomMouseStrokesKeepTheGridWhole) {
    EditingRig rig(kClient);
    rig.grid().defaultLayout();
    const Picture first = rig.picture();
    std::mt19937 random(20261222);
    auto nearLine = [&random](int cell, int lines) {
        const int line = std::uniform_int_distribution<int>(0, lines)(random) * cell;
        return line + std::uniform_int_distribution<int>(-12, 12)(random);
    };
    const Mode modes[] = {Mode::Normal, Mode::Normal, Mode::Pen, Mode::Eraser};
    for (int i = 0; i < 1500; ++i) {
        if (i % 25 == 0)
            rig.setMode(modes[std::uniform_int_distribution<int>(0, 3)(random)]);
        const QPoint from(std::clamp(nearLine(80, 3), 0, 239), std::clamp(nearLine(45, 7), 0, 293));
        const QPoint to = from + QPoint(std::uniform_int_distribution<int>(-170, 170)(random),
                                        std::uniform_int_distribution<int>(-100, 100)(random));
        rig.stroke(from, to, 6);
        const std::optional<std::string> broken = rig.grid().invariantViolation();
        ASSERT_EQ(broken, std::nullopt) << "after stroke " << i << " from " << from.x() << "," << from.y()
                                        << " to " << to.x() << "," << to.y();
    }
    EXPECT_NE(rig.picture(), first) << "the strokes edited nothing";
    rig.view.grab(); // paints what the edits left
}

} // namespace
