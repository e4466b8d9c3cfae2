/*
 * Drives the stylus gestures of a field grid: edge drags, pen cuts, eraser joins, taps, exchanges
 * and long presses. A test rig lays out a grid from a picture in which each letter is a field and
 * each character a cell of 80 by 45 pixels. Press, move and release go to the gestures, whose
 * effects are read from the grid's picture, the pool and the recorded view, timer and hook calls.
 * No real timer runs, so tests call longPressTimeout themselves. Two seeded random tests at the
 * end check that the fields still cover the grid whole.
 */
#include "GridRig.h"

#include "dashboard/CounterArea.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

using gridtest::GridRig;
using gridtest::Picture;
using korv::Field;
using korv::EdgeHighlight;
using korv::FieldEdge;
using korv::FieldGrid;
using korv::GridGestures;
using korv::GridPoint;
using korv::MeaningId;
using korv::Rect;
using Mode = korv::GridGestures::Mode;
using L = korv::CounterLayout;

namespace {

// Expected pictures pass through this before they are compared with rig.picture(), so a test need
// not know which field the grid uses for a newly made cell.
Picture canon(const Picture& p) {
    return GridRig::canonical(p);
}

// Relies on a rig that is still in normal mode, since toggling a mode that is already on switches
// it off. A failed ASSERT here ends this helper and not the calling test.
void setMode(GridRig& rig, Mode mode) {
    if (mode == Mode::Pen)
        rig.gestures.togglePen();
    else if (mode == Mode::Eraser)
        rig.gestures.toggleEraser();
    ASSERT_EQ(rig.gestures.mode(), mode);
}

struct StrokeCase {
    const char* name;
    Mode mode;
    Picture before;
    // Points are in pixels from the top left of the grid, so x 80 is the first column line and y
    // 45 the first row line.
    GridPoint from, to;
    Picture after;
};

// An edge steps once the stylus is 65 pixels across or 30 down from its anchor, which is 15 short
// of a full cell. The anchor then moves on by a cell: from 76 to 231 the first step sets it to
// 156, and the remaining 75 give a second step. Dragging from 157 to 12 removes the middle field
// at 92, moves the anchor to 77, and steps again at 12. An edge does not move where a neighbour
// would stop being a rectangle, as with the tall B.
TEST(GridGestures, StrokesAndTheGridsTheyGive) {
    const StrokeCase cases[] = {
        // Edge drags: the press lies within 8 pixels of the border.
        {"only the field's own row moves", Mode::Normal, {"ABC", "DEF"}, {76, 20}, {141, 20},
         {"AAC", "DEF"}},
        {"right edge by 65 px", Mode::Normal, {"ABC"}, {76, 20}, {141, 20}, {"AAC"}},
        {"right edge by 64 px", Mode::Normal, {"ABC"}, {76, 20}, {140, 20}, {"ABC"}},
        {"right edge by 65 px, unclean", Mode::Normal, {"ABC", "DBE"}, {76, 20}, {141, 20}, {"ABC", "DBE"}},
        {"right edge two columns", Mode::Normal, {"ABCD"}, {76, 20}, {231, 20}, {"AAAD"}},
        {"left edge leftwards", Mode::Normal, {"ABC"}, {163, 20}, {98, 20}, {"ABB"}},
        {"bottom edge by 30 px", Mode::Normal, {"A", "B", "C"}, {40, 42}, {40, 72}, {"A", "A", "C"}},
        {"bottom edge by 29 px", Mode::Normal, {"A", "B", "C"}, {40, 42}, {40, 71}, {"A", "B", "C"}},
        {"top edge upwards", Mode::Normal, {"A", "B", "C"}, {40, 93}, {40, 63}, {"A", "B", "B"}},
        {"a vanished field hands on the drag", Mode::Normal, {"ABC"}, {157, 20}, {12, 20}, {"AAA"}},
        {"press in the middle is no drag", Mode::Normal, {"ABC"}, {40, 20}, {140, 20}, {"ABC"}},
        // Pen and eraser.
        {"pen 9 px either side", Mode::Pen, {"AA"}, {71, 20}, {89, 25}, {"AB"}},
        {"pen 10 px away", Mode::Pen, {"AA"}, {70, 20}, {89, 25}, {"AA"}},
        {"pen along a row line", Mode::Pen, {"A", "A"}, {20, 40}, {60, 50}, {"A", "B"}},
        {"pen in normal mode drags nothing", Mode::Normal, {"AA"}, {71, 20}, {89, 25}, {"AA"}},
        {"eraser along a boundary", Mode::Eraser, {"AB"}, {78, 12}, {82, 38}, {"AA"}},
        {"eraser between different heights", Mode::Eraser, {"AB", "CB"}, {78, 50}, {82, 80},
         {"AB", "CB"}},
        {"eraser across a corner", Mode::Eraser, {"AB", "CD"}, {78, 20}, {82, 70}, {"AB", "CD"}},
    };
    for (const StrokeCase& c : cases) {
        GridRig rig(c.before);
        setMode(rig, c.mode);
        rig.stroke(c.from, c.to, 8);
        EXPECT_EQ(rig.picture(), canon(c.after)) << c.name;
        // Checked for strokes that change nothing as well, since a refused edit must not leave the
        // grid half altered.
        EXPECT_EQ(rig.grid.invariantViolation(), std::nullopt) << c.name;
        // A finished stroke leaves nothing pressed, no current point and no highlight, whichever
        // mode it was made in.
        EXPECT_EQ(rig.gestures.pressedIndex(), -1) << c.name;
        EXPECT_EQ(rig.gestures.currentPoint(), (GridPoint{-1, -1})) << c.name;
        EXPECT_FALSE(rig.gestures.highlight().active) << c.name;
    }
}

// The band that catches an edge is 8 pixels wide on each side: 80 to 87 on the left and 152 to 159
// on the right, so 88 and 151 miss. Vertically it is 45 to 52 and 82 to 89. At 84,49 the left and
// top edges are equally near, and the left one wins.
TEST(GridGestures, ThePressPicksTheNearestEdge) {
    struct Case {
        GridPoint p;
        bool drag;
        // Not looked at when drag is false; the value then just fills the place.
        FieldEdge edge;
    };
    // The field in the middle of a 3 x 3 grid: 80..160 x 45..90.
    const Case cases[] = {
        {{80, 60}, true, FieldEdge::Left},    {{87, 60}, true, FieldEdge::Left},
        {{88, 60}, false, FieldEdge::Left},   {{159, 60}, true, FieldEdge::Right},
        {{152, 60}, true, FieldEdge::Right},  {{151, 60}, false, FieldEdge::Left},
        {{100, 45}, true, FieldEdge::Top},    {{100, 52}, true, FieldEdge::Top},
        {{100, 53}, false, FieldEdge::Left},  {{100, 82}, true, FieldEdge::Bottom},
        {{100, 81}, false, FieldEdge::Left},
        // Ties: left before right before top before bottom.
        {{84, 49}, true, FieldEdge::Left},    {{84, 86}, true, FieldEdge::Left},
        {{156, 49}, true, FieldEdge::Right},  {{156, 86}, true, FieldEdge::Right},
    };
    for (const Case& c : cases) {
        GridRig rig({"ABC", "DEF", "GHI"});
        rig.gestures.press(c.p.x, c.p.y);
        EXPECT_EQ(rig.gestures.dragging(), c.drag) << c.p.x << "," << c.p.y;
        if (c.drag) {
            EXPECT_EQ(rig.gestures.dragEdge(), c.edge) << c.p.x << "," << c.p.y;
            EXPECT_EQ(rig.gestures.dragFieldIndex(), 4);
            // A drag and a press exclude each other. Grabbing an edge leaves the field unpressed
            // and the long-press timer stopped, so no menu can open in the middle of a drag.
            EXPECT_EQ(rig.gestures.pressedIndex(), -1);
            EXPECT_FALSE(rig.timer.running);
        } else {
            EXPECT_EQ(rig.gestures.pressedIndex(), 4);
            EXPECT_TRUE(rig.timer.running);
            // Elsewhere in the field the press shows at once: the field is marked, the view is
            // told, and the timer starts for a possible long press.
            EXPECT_EQ(rig.pool.field(4).pressed, 1);
            EXPECT_EQ(rig.view.events, std::vector<std::string>{"pressed 4"});
        }
    }
}

// The strip is 4 pixels thick and lies 2 pixels inside the field. For the field at 80 to 160 by 45
// to 90, the right strip spans 154 to 158 across and 47 to 88 down. An edge on the view's border
// gets no strip.
TEST(GridGestures, HighlightFollowsTheEdgeButNotTheViewsBorder) {
    struct Case {
        GridPoint p;
        bool active;
        FieldEdge edge;
        Rect strip;
    };
    const Case cases[] = {
        {{157, 60}, true, FieldEdge::Right, {154, 47, 158, 88}},
        {{82, 60}, true, FieldEdge::Left, {82, 47, 86, 88}},
        {{100, 47}, true, FieldEdge::Top, {82, 47, 158, 51}},
        {{100, 87}, true, FieldEdge::Bottom, {82, 84, 158, 88}},
        {{2, 60}, false, FieldEdge::Left, {}},     // the view's left border
        {{237, 60}, false, FieldEdge::Right, {}},  // right border
        {{100, 2}, false, FieldEdge::Top, {}},     // top border
        {{100, 132}, false, FieldEdge::Bottom, {}}, // bottom border
    };
    for (const Case& c : cases) {
        GridRig rig({"ABC", "DEF", "GHI"});
        rig.gestures.press(c.p.x, c.p.y);
        const EdgeHighlight& h = rig.gestures.highlight();
        EXPECT_EQ(h.active, c.active) << c.p.x << "," << c.p.y;
        if (c.active) {
            EXPECT_EQ(h.edge, c.edge);
            EXPECT_EQ(h.strip(), c.strip) << c.p.x << "," << c.p.y;
        }
        EXPECT_TRUE(rig.gestures.dragging()) << "the drag starts even at the border";
        rig.gestures.release(c.p.x, c.p.y);
        EXPECT_FALSE(rig.gestures.highlight().active);
    }
    EXPECT_EQ(EdgeHighlight::kRed, 115);
    EXPECT_EQ(EdgeHighlight::kGreen, 131);
    EXPECT_EQ(EdgeHighlight::kBlue, 249);
}

// With a client height of 135 the highlight is dropped at y 10 and above, and at y 124 and below;
// at y 11 it is still shown.
TEST(GridGestures, HighlightDropsInTheTopAndBottomBandsAndMovesWithTheEdge) {
    GridRig rig({"ABC", "DEF", "GHI"});
    rig.gestures.setClientSize(240, 135);
    rig.gestures.press(157, 60);
    ASSERT_TRUE(rig.gestures.highlight().active);
    rig.gestures.move(157, 11);
    EXPECT_TRUE(rig.gestures.highlight().active);
    rig.gestures.move(157, 10);
    EXPECT_FALSE(rig.gestures.highlight().active);
    rig.gestures.release(157, 10);

    // A new press brings the highlight back, so the lower band is tested from an active strip and
    // not from the one already dropped.
    rig.gestures.press(157, 60);
    rig.gestures.move(157, 124);
    EXPECT_FALSE(rig.gestures.highlight().active) << "client height - 11";

    GridRig wide({"ABCD", "EFGH"});
    wide.gestures.press(77, 20);
    wide.gestures.move(142, 20);
    ASSERT_EQ(wide.picture(), canon({"AACD", "EFGH"}));
    // The anchor went one column on, and the strip with it to the grown field's new edge.
    EXPECT_EQ(wide.gestures.dragAnchor(), (GridPoint{157, 20}));
    EXPECT_EQ(wide.gestures.highlight().fieldRect, (Rect{0, 0, 160, 45}));
    EXPECT_EQ(wide.gestures.highlight().edge, FieldEdge::Right);
}

// The recorded pairs hold the highlight before and after a change, so the view can repaint the
// place it leaves as well as the one it takes. Press goes from none to a strip, a step from strip
// to strip, and release from a strip to none.
TEST(GridGestures, TheViewHearsOfEveryHighlightChangeWithBothStrips) {
    GridRig rig({"ABCD"});
    rig.gestures.press(77, 20);
    ASSERT_EQ(rig.view.highlights.size(), 1u);
    EXPECT_FALSE(rig.view.highlights[0].first.active);
    EXPECT_EQ(rig.view.highlights[0].second.strip(), (Rect{74, 2, 78, 43}));
    rig.gestures.move(100, 20); // no step yet: nothing to repaint
    EXPECT_EQ(rig.view.highlights.size(), 1u);
    rig.gestures.move(142, 20);
    ASSERT_EQ(rig.view.highlights.size(), 2u);
    EXPECT_EQ(rig.view.highlights[1].first.strip(), (Rect{74, 2, 78, 43}));
    EXPECT_EQ(rig.view.highlights[1].second.strip(), (Rect{154, 2, 158, 43}));
    rig.gestures.release(142, 20);
    ASSERT_EQ(rig.view.highlights.size(), 3u);
    EXPECT_EQ(rig.view.highlights[2].first.strip(), (Rect{154, 2, 158, 43}));
    EXPECT_FALSE(rig.view.highlights[2].second.active);
}

TEST(GridGestures, LongPressOpensTheMenuAndNoTapFollows) {
    GridRig rig({"AB"});
    // Gives the field an action, so that a wrongly made tap would appear in the hooks' list.
    rig.pool.bindTapCommand(rig.at(0, 0), 33016);
    rig.gestures.press(40, 20);
    EXPECT_TRUE(rig.timer.running);
    // Stands in for the timer firing while the stylus is still down.
    rig.gestures.longPressTimeout();
    EXPECT_FALSE(rig.timer.running);
    EXPECT_EQ(rig.view.menus, std::vector<std::size_t>{0});
    EXPECT_EQ(rig.view.menuPoint, (GridPoint{40, 20}));
    EXPECT_TRUE(rig.gestures.longPressDone());
    // The timeout forgets the pressed field before the release arrives, so that release finds
    // nothing to tap or exchange.
    EXPECT_EQ(rig.gestures.pressedIndex(), -1);
    EXPECT_EQ(rig.at(0, 0).pressed, 0) << "the menu shows the field raised";
    EXPECT_EQ(rig.view.events, (std::vector<std::string>{"pressed 0", "raised 0"}));
    rig.gestures.release(40, 20);
    EXPECT_TRUE(rig.hooks.taps.empty());
}

// The position at the timeout is compared with the press point. One pixel off is enough to keep
// the menu shut, while moving away and coming back to the same pixel still opens it. How far the
// stylus went in between does not count.
TEST(GridGestures, LongPressNeedsAStillStylus) {
    struct Case {
        const char* name;
        std::vector<GridPoint> moves;
        bool menu;
    };
    const Case cases[] = {
        {"no move", {}, true},
        {"moved one pixel right", {{41, 20}}, false},
        {"moved one pixel down", {{40, 21}}, false},
        {"a move to the same point", {{40, 20}}, true},
        {"moved away and back", {{45, 20}, {40, 20}}, true},
    };
    for (const Case& c : cases) {
        GridRig rig({"AB"});
        rig.pool.bindTapCommand(rig.at(0, 0), 33016);
        rig.gestures.press(40, 20);
        for (const GridPoint& p : c.moves)
            rig.gestures.move(p.x, p.y);
        rig.gestures.longPressTimeout();
        EXPECT_EQ(rig.view.menus.size(), c.menu ? 1u : 0u) << c.name;
        rig.gestures.release(40, 20);
        // Without a long press the release on the same field is a tap.
        EXPECT_EQ(rig.hooks.taps.size(), c.menu ? 0u : 1u) << c.name;
    }
}

// A timeout can still come in after the release stopped the timer. It finds no pressed field and
// must open no menu.
TEST(GridGestures, TheTimerAfterTheReleaseOpensNothing) {
    GridRig rig({"AB"});
    rig.gestures.press(40, 20);
    rig.gestures.release(40, 20);
    EXPECT_FALSE(rig.timer.running);
    rig.gestures.longPressTimeout();
    EXPECT_TRUE(rig.view.menus.empty());
}

// Releasing on the pressed field taps it, even on its border. Releasing in another field exchanges
// the two, but only away from that field's border: for B at 80 to 160, x 83 exchanges while 82 and
// 157 do nothing. The dot in the picture is a cell without a field, which gives the release at 200
// nowhere to land.
TEST(GridGestures, ReleaseTapsExchangesOrDoesNothing) {
    struct Case {
        const char* name;
        GridPoint release;
        bool tap;
        bool exchange;
    };
    // Field A (0..80) is an odometer with a tap action; B (80..160) a speed field.
    const Case cases[] = {
        {"on the pressed field", {70, 40}, true, false},
        {"on its border", {79, 44}, true, false},
        {"3 px inside the other field", {83, 20}, false, true},
        {"within 3 px of the other field's border", {82, 20}, false, false},
        {"on the other field's right border", {157, 20}, false, false},
        {"outside every field", {200, 20}, false, false},
    };
    for (const Case& c : cases) {
        GridRig rig(FieldGrid::Size{3, 1});
        rig.lay({"AB."}, {{'A', MeaningId::Odometer}, {'B', MeaningId::Speed}});
        Field& a = rig.pool.field(0);
        Field& b = rig.pool.field(1);
        rig.pool.bindTapCommand(a, 33016);
        // A recognisable counter value, to show that an exchange carries the counters along with
        // the meaning.
        a.state.counterArea.set(L::Odometer::distance, 3.5);
        // Set-up may already have counted edits, so the count restarts here and the check below
        // sees those of the gesture alone.
        rig.hooks.modified = 0;
        rig.gestures.press(40, 20);
        rig.gestures.move(c.release.x, c.release.y);
        rig.gestures.release(c.release.x, c.release.y);
        EXPECT_EQ(rig.hooks.taps.size(), c.tap ? 1u : 0u) << c.name;
        EXPECT_EQ(a.meaningId, c.exchange ? MeaningId::Speed : MeaningId::Odometer) << c.name;
        EXPECT_EQ(b.meaningId, c.exchange ? MeaningId::Odometer : MeaningId::Speed) << c.name;
        EXPECT_EQ((c.exchange ? b : a).state.counterArea.get(L::Odometer::distance), 3.5) << c.name;
        // The tap command travels with the meaning too, whereas the cell rectangles stay with
        // their fields, as the check of a's cell shows.
        EXPECT_EQ((c.exchange ? b : a).tapCommand, 33016u) << c.name;
        EXPECT_EQ(rig.hooks.modified > 0, c.exchange) << c.name;
        EXPECT_EQ(a.pressed, 0) << c.name;
        EXPECT_EQ(a.cellRect, (Rect{0, 0, 80, 45})) << c.name;
        if (c.exchange) {
            EXPECT_EQ(rig.view.events, (std::vector<std::string>{"pressed 0", "raised 1", "raised 0"}));
        }
    }
}

// Changing the meaning clears the field's tapAction while that same action is still running. The
// release has to get through this, run the action once and leave the new meaning in place.
TEST(GridGestures, TheTapRunsOnceAndMayRebindItsField) {
    GridRig rig({"AB"});
    Field& a = rig.at(0, 0);
    int runs = 0;
    a.tapAction = [&] {
        ++runs;
        // An action that changes its own field's meaning, as a tool-bar button may.
        rig.pool.changeMeaning(a, MeaningId::Speed);
    };
    rig.stroke({40, 20}, {40, 20});
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(a.meaningId, MeaningId::Speed);
}

// Covers three strokes that differ in what the press does. One starts inside a field and is
// remembered without showing it pressed, one starts near a border and presses no field, and one
// makes no edit and so counts as a tap.
TEST(GridGestures, PenAndEraserStrokes) {
    GridRig rig({"AA", "AA"});
    rig.gestures.togglePen();
    rig.gestures.press(71, 20);
    EXPECT_EQ(rig.gestures.pressedIndex(), 0);
    EXPECT_EQ(rig.at(0, 0).pressed, 0) << "a stroke does not press the field";
    EXPECT_TRUE(rig.view.events.empty());
    // The stroke goes from the first row into the second along the line at 80, so the field two
    // rows high is cut over its whole height.
    rig.gestures.move(85, 60);
    EXPECT_FALSE(rig.gestures.dragging());
    rig.gestures.release(85, 60);
    EXPECT_EQ(rig.picture(), canon({"AB", "AB"}));

    // A stroke that starts within 10 pixels of a field's border presses no field, but it
    // still cuts.
    GridRig border({"AA"});
    border.gestures.togglePen();
    // Five pixels below the field's top border, so in the band where no field is pressed and no
    // timer starts.
    border.gestures.press(75, 5);
    EXPECT_EQ(border.gestures.pressedIndex(), -1);
    EXPECT_FALSE(border.timer.running);
    border.gestures.release(85, 40);
    EXPECT_EQ(border.picture(), canon({"AB"}));

    // No cut or join made: the release resolves as a tap.
    GridRig tap({"AB"});
    tap.gestures.toggleEraser();
    tap.pool.bindTapCommand(tap.at(0, 0), 33016);
    tap.stroke({40, 20}, {45, 25});
    EXPECT_EQ(tap.hooks.taps.size(), 1u);
    // This one does join, and the tap count stays at the 1 from the stroke before.
    tap.stroke({78, 12}, {82, 38});
    EXPECT_EQ(tap.picture(), canon({"AA"}));
    EXPECT_EQ(tap.hooks.taps.size(), 1u) << "a join is no tap";
}

// A pen press does not show the field pressed, so the menu opens without a "raised" event either.
// In normal mode the same press logs both.
TEST(GridGestures, LongPressInPenModeKeepsTheFieldAsItIs) {
    GridRig rig({"AB"});
    rig.gestures.togglePen();
    rig.gestures.press(40, 20);
    rig.gestures.longPressTimeout();
    EXPECT_EQ(rig.view.menus, std::vector<std::size_t>{0});
    EXPECT_TRUE(rig.view.events.empty());
}

// Toggling the active mode returns to normal, while toggling the other one switches straight over
// without passing through normal.
TEST(GridGestures, ModesSwitchEachOther) {
    GridRig rig({"A"});
    rig.gestures.togglePen();
    EXPECT_EQ(rig.gestures.mode(), Mode::Pen);
    rig.gestures.toggleEraser();
    EXPECT_EQ(rig.gestures.mode(), Mode::Eraser);
    rig.gestures.togglePen();
    EXPECT_EQ(rig.gestures.mode(), Mode::Pen);
    rig.gestures.togglePen();
    EXPECT_EQ(rig.gestures.mode(), Mode::Normal);
    rig.gestures.toggleEraser();
    rig.gestures.toggleEraser();
    EXPECT_EQ(rig.gestures.mode(), Mode::Normal);
}

// The press is still taken, as the current point shows, but moves are dropped. The same stroke of
// 65 pixels would otherwise move the edge by a column.
TEST(GridGestures, SuspendedInputIgnoresMoves) {
    GridRig rig({"ABC"});
    rig.gestures.setInputSuspended(true);
    rig.gestures.press(76, 20);
    rig.gestures.move(141, 20);
    EXPECT_EQ(rig.gestures.currentPoint(), (GridPoint{76, 20}));
    rig.gestures.release(141, 20);
    EXPECT_EQ(rig.picture(), canon({"ABC"}));
}

TEST(GridGestures, APressAfterADragStartsAfresh) {
    GridRig rig({"ABC"});
    // Grabs the edge but moves just 24 pixels, so the drag ends without a step.
    rig.stroke({76, 20}, {100, 20});
    EXPECT_FALSE(rig.gestures.dragging());
    // A tap-and-move inside a field must not drag the earlier edge.
    rig.stroke({120, 20}, {200, 20});
    EXPECT_EQ(rig.picture(), canon({"ABC"}));
}

// Random gestures on random layouts: after each, the fields in use are whole cells, do not
// overlap and cover the grid.
class RandomGestures {
public:
    // Fixed seeds make a run repeatable. The engine gives the same numbers everywhere, but the
    // distribution may differ between standard libraries, so a failing seed is best replayed with
    // the same one.
    explicit RandomGestures(uint32_t seed) : rng_(seed) {}

    // Both ends are included, so pick(0, 9) has ten outcomes.
    int32_t pick(int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(rng_); }

    // Reaches 5 pixels past each side, so presses and releases outside the grid occur too.
    GridPoint anywhere(const FieldGrid& g) { return {pick(-5, g.width() + 5), pick(-5, g.height() + 5)}; }
    // Points near grid lines make cuts, joins and drags likely.
    GridPoint nearLine(const FieldGrid& g) {
        // Draws one coordinate anew near a line and leaves the other anywhere. The 12 pixels
        // either way cover both sides of the 8-pixel edge band and the 10-pixel pen limit, and the
        // lines include the outer borders.
        GridPoint p = anywhere(g);
        if (pick(0, 1))
            p.x = pick(0, g.columns()) * 80 + pick(-12, 12);
        else
            p.y = pick(0, g.rows()) * 45 + pick(-12, 12);
        return p;
    }

    std::mt19937 rng_;
};

// State carries over from one step to the next, so modes, cuts and meanings pile up in orders that
// the tables above do not list.
TEST(GridGesturesProperty, RandomGesturesKeepTheGridWhole) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        RandomGestures r(seed);
        const FieldGrid::Size size{r.pick(1, 5), r.pick(1, 7)};
        GridRig rig(size);
        rig.grid.defaultLayout();
        rig.view.onMenu = [&](Field& f) {
            // A menu command now and then: break the cell, or change the meaning.
            const int32_t choice = r.pick(0, 3);
            if (choice == 0 && FieldGrid::canBreakCell(f))
                rig.grid.breakCell(f);
            else if (choice == 1)
                rig.pool.changeMeaning(f, r.pick(-1, 61));
        };
        for (int step = 0; step < 2500; ++step) {
            std::ostringstream what;
            // Two outcomes in ten toggle a mode, and the other eight make a stroke in whatever
            // mode is then active.
            const int32_t kind = r.pick(0, 9);
            if (kind == 0) {
                rig.gestures.togglePen();
                what << "pen";
            } else if (kind == 1) {
                rig.gestures.toggleEraser();
                what << "eraser";
            } else {
                const GridPoint from = r.nearLine(rig.grid);
                rig.gestures.press(from.x, from.y);
                what << "press " << from.x << "," << from.y;
                const int32_t moves = r.pick(0, 4);
                GridPoint at = from;
                for (int i = 0; i < moves; ++i) {
                    // Two moves in three jump near a grid line; the rest go on from the last point
                    // by up to 90 by 50 pixels, a little more than one cell.
                    at = r.pick(0, 2) ? r.nearLine(rig.grid) : GridPoint{at.x + r.pick(-90, 90), at.y + r.pick(-50, 50)};
                    rig.gestures.move(at.x, at.y);
                    what << " move " << at.x << "," << at.y;
                    // The timeout may come between moves, including during a drag or after an
                    // earlier timeout, and the stroke then carries on.
                    if (r.pick(0, 5) == 0) {
                        rig.gestures.longPressTimeout();
                        what << " timer";
                    }
                }
                // A press without moves is the case where a long press does open the menu, so it
                // gets a timeout of its own one time in three.
                if (moves == 0 && r.pick(0, 2) == 0) {
                    rig.gestures.longPressTimeout();
                    what << " timer";
                }
                rig.gestures.release(at.x, at.y);
                what << " release";
            }
            const auto broken = rig.grid.invariantViolation();
            // Stops at the first broken grid, because later steps would only build on it. The
            // message gives the seed, the step and the stroke that led there.
            ASSERT_EQ(broken, std::nullopt) << "seed " << seed << " step " << step << ": " << what.str();
        }
        // Guards against an empty success: a run in which no gesture edited anything would keep
        // the grid whole as well.
        EXPECT_GT(rig.hooks.modified, 0) << "seed " << seed << ": the gestures never edited the grid";
    }
}

// Calls the grid and pool edits directly, without the gestures in front of them, so they also get
// arguments that no stroke would produce.
TEST(GridGesturesProperty, RandomEditsOnRandomLayouts) {
    for (uint32_t seed = 100; seed < 106; ++seed) {
        RandomGestures r(seed);
        GridRig rig(FieldGrid::Size{r.pick(2, 6), r.pick(2, 8)});
        rig.grid.createDashboard();
        for (int step = 0; step < 3000; ++step) {
            std::ostringstream what;
            // The point may fall outside the grid, in which case there may be no field, so the
            // cases that use one test the pointer first.
            Field* f = rig.grid.fieldPtrAt(r.anywhere(rig.grid).x, r.anywhere(rig.grid).y);
            switch (r.pick(0, 4)) {
            case 0: {
                const GridPoint a = r.nearLine(rig.grid);
                // Narrow across and long down, the shape of a pen stroke along a column line.
                const GridPoint b{a.x + r.pick(-15, 15), a.y + r.pick(-60, 60)};
                rig.grid.penCut(a, b);
                what << "cut " << a.x << "," << a.y << " " << b.x << "," << b.y;
                break;
            }
            case 1: {
                const GridPoint a = r.nearLine(rig.grid);
                // The other way round, wide across and short down, for strokes along a row line.
                const GridPoint b{a.x + r.pick(-60, 60), a.y + r.pick(-15, 15)};
                rig.grid.eraserJoin(a, b);
                what << "join " << a.x << "," << a.y << " " << b.x << "," << b.y;
                break;
            }
            case 2:
                if (f) {
                    const auto edge = static_cast<FieldEdge>(r.pick(0, 3));
                    // Picks any edge and either direction, including edges on the grid's border
                    // and moves that a neighbour blocks. The grid has to stay whole whether or not
                    // the edge moves.
                    rig.grid.moveEdge(*f, edge, r.pick(0, 1) ? 1 : -1);
                    what << "edge of " << f->index();
                }
                break;
            case 3:
                if (f) {
                    // Called without asking canBreakCell first, unlike the menu callback above, so
                    // a field that cannot be broken must leave the grid whole as well.
                    rig.grid.breakCell(*f);
                    what << "break " << f->index();
                }
                break;
            case 4:
                if (f) {
                    // The range starts at -1, so a field can also be emptied. It must still occupy
                    // its cell afterwards, or the grid would no longer be covered.
                    rig.pool.changeMeaning(*f, r.pick(-1, 61));
                    what << "meaning of " << f->index();
                }
                break;
            }
            ASSERT_EQ(rig.grid.invariantViolation(), std::nullopt)
                << "seed " << seed << " step " << step << ": " << what.str();
        }
    }
}

} // namespace
