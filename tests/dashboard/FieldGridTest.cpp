/*
 * Checks how the dashboard is divided into cells of 80 by 45 pixels and how each edit changes that
 * division. The tests draw a grid as rows of letters, where equal letters are one field and a dot
 * is a cell without a field, apply an operation given in cells or pixels, and compare the
 * resulting picture. Most edits are also checked with invariantViolation, which has to find
 * nothing. The fields come from the rig's pool, so several tests look at spare fields and at the
 * lists kept for each meaning as well.
 */
#include "GridRig.h"

#include "dashboard/CounterArea.h"

#include <gtest/gtest.h>

using gridtest::GridRig;
using gridtest::Picture;
using korv::FieldEdge;
using korv::FieldGrid;
using korv::GridPoint;
using korv::MeaningId;
using korv::Rect;
using L = korv::CounterLayout;

namespace {

// Letters merely tell fields apart, so a picture has to be brought to a common lettering before it
// is compared. The expected pictures can then keep the letters of the picture before the edit, as
// in ABC becoming AAC.
Picture canon(const Picture& p) {
    return GridRig::canonical(p);
}

TEST(FieldGridSize, ComesFromTheClientArea) {
    struct Case {
        int32_t width, height, columns, rows;
    };
    // Columns allow for a little missing width: 238 px still gives three although they need 240,
    // and 237 gives two. Rows are more generous and may run past the client area: 268 px gives
    // seven, which take 315.
    const Case cases[] = {
        {240, 268, 3, 7}, // the handheld's dashboard
        {240, 320, 3, 8},  {238, 268, 3, 7}, {237, 268, 2, 7}, {480, 640, 6, 15},
        {640, 30, 8, 2},   {0, 0, 1, 1},     {-50, -200, 1, 1}, // never below one cell
    };
    for (const Case& c : cases) {
        const FieldGrid::Size s = FieldGrid::sizeForClient(c.width, c.height);
        EXPECT_EQ(s, (FieldGrid::Size{c.columns, c.rows})) << c.width << " x " << c.height;
    }
}

TEST(FieldGridLayout, DefaultLayoutOnTheHandheldGrid) {
    GridRig rig(FieldGrid::Size{3, 7});
    rig.grid.createDashboard();
    rig.grid.defaultLayout();
    EXPECT_EQ(rig.grid.invariantViolation(), std::nullopt);
    EXPECT_EQ(rig.picture(), canon({"ABC", "DBE", "FGH", "IJK", "LMN", "OPQ", "RST"}));

    struct Expected {
        std::size_t poolIndex;
        int32_t meaning;
        Rect rect;
    };
    // On this grid the pool index follows the cell, row * 3 + column, so the odometer in column 2
    // of row 1 is field 5. Index 4 is missing because the compass covers that cell too.
    const Expected fields[] = {
        {0, MeaningId::Coordinates, {0, 0, 80, 45}},   {1, MeaningId::Compass, {80, 0, 160, 90}},
        {2, MeaningId::Status, {160, 0, 240, 45}},     {3, MeaningId::Speed, {0, 45, 80, 90}},
        {5, MeaningId::Odometer, {160, 45, 240, 90}},  {6, MeaningId::Altitude, {0, 90, 80, 135}},
        {7, MeaningId::GpsTimeAndDate, {80, 90, 160, 135}}, {8, MeaningId::Waypoint, {160, 90, 240, 135}},
    };
    for (const Expected& e : fields) {
        const korv::Field& f = rig.pool.field(e.poolIndex);
        EXPECT_EQ(f.meaningId, e.meaning) << e.poolIndex;
        EXPECT_EQ(f.cellRect, e.rect) << e.poolIndex;
        EXPECT_EQ(f.displayMode, korv::Field::kNormal);
        EXPECT_EQ(f.tapCommand, 33011u);
    }
    // The cell under the compass is the compass, not a field of its own.
    EXPECT_TRUE(rig.pool.field(4).isSpare());
    // The two points are near opposite corners of the cell in column 1, row 1, and both have to
    // find the compass in pool field 1.
    EXPECT_EQ(rig.grid.fieldAt(81, 46), 1);
    EXPECT_EQ(rig.grid.fieldAt(159, 89), 1);
    // The remaining fields are on the dashboard without a meaning, which is different from the
    // spare field 4 that covers no cell.
    for (std::size_t i = 9; i < rig.pool.size(); ++i)
        EXPECT_TRUE(rig.pool.field(i).isEmpty()) << i;
}

TEST(FieldGridLayout, DefaultLayoutReplacesAnEditedOne) {
    GridRig rig({"AAA", "BBB", "CDE"});
    // This odometer lies where the default layout puts the coordinates. If its old entry stayed in
    // the meaning list, the count below would be 2 instead of 1.
    rig.pool.changeMeaning(rig.at(0, 0), MeaningId::Odometer);
    rig.grid.defaultLayout();
    EXPECT_EQ(rig.picture(), canon({"ABC", "DBE", "FGH"}));
    EXPECT_EQ(rig.at(0, 0).meaningId, MeaningId::Coordinates);
    EXPECT_EQ(rig.pool.fieldsOf(MeaningId::Odometer).size(), 1u);
}

TEST(FieldGridLayout, DefaultLayoutOnOtherGridsStaysWhole) {
    struct Case {
        FieldGrid::Size size;
        Picture picture;
    };
    // The compass sits in column 1 and takes two rows when there are two. A grid of one column has
    // no place for it, and the coordinates stay in the first cell on each of these grids.
    const Case cases[] = {
        {{4, 3}, {"ABCD", "EBFG", "HIJK"}},
        {{2, 4}, {"AB", "CB", "DE", "FG"}},
        {{3, 1}, {"ABC"}}, // no second row: the compass stays one cell high
        {{1, 1}, {"A"}},
        {{2, 2}, {"AB", "CB"}},
    };
    for (const Case& c : cases) {
        GridRig rig(c.size);
        rig.grid.defaultLayout();
        EXPECT_EQ(rig.grid.invariantViolation(), std::nullopt) << c.size.columns << "x" << c.size.rows;
        EXPECT_EQ(rig.picture(), canon(c.picture)) << c.size.columns << "x" << c.size.rows;
        EXPECT_EQ(rig.at(0, 0).meaningId, MeaningId::Coordinates);
    }
}

TEST(FieldGridLayout, FieldAtScansThePoolAndExcludesRightAndBottom) {
    GridRig rig({"AB", "CB"});
    struct Case {
        int32_t x, y, field;
    };
    // A field owns its left and top lines but not its right and bottom ones: x = 79 is still the
    // first field and x = 80 is the second. Points outside the grid, negative ones included, give
    // -1.
    const Case cases[] = {
        {0, 0, 0},   {79, 44, 0}, {80, 0, 1},  {159, 89, 1}, {0, 45, 2}, {79, 89, 2},
        {160, 0, -1}, {0, 90, -1}, {-1, 10, -1}, {10, -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rig.grid.fieldAt(c.x, c.y), c.field) << c.x << "," << c.y;
    rig.pool.unbind(rig.pool.field(1));
    EXPECT_EQ(rig.grid.fieldAt(100, 10), -1) << "spare fields are not on the dashboard";
}

TEST(FieldGridLayout, FillFreeCellsTakesSpareFieldsRowByRow) {
    GridRig rig(FieldGrid::Size{3, 2});
    // A field placed from a file in pool field 1, two cells wide.
    rig.pool.bind(rig.pool.field(1), MeaningId::Speed, {80, 0, 240, 45}, nullptr, 1, 33011);
    // The argument is the pool index at which the search for spare fields begins. Field 1 is
    // already bound and is skipped, so the four free cells use up indexes 0, 2, 3 and 4.
    const std::size_t next = rig.grid.fillFreeCells(0);
    EXPECT_EQ(rig.grid.invariantViolation(), std::nullopt);
    EXPECT_EQ(rig.picture(), canon({"ABB", "CDE"}));
    // Pool field 1 stays where it was; the free cells took 0, 2, 3, 4.
    EXPECT_EQ(rig.pool.field(1).cellRect, (Rect{80, 0, 240, 45}));
    EXPECT_EQ(rig.pool.field(0).cellRect, (Rect{0, 0, 80, 45}));
    EXPECT_EQ(rig.pool.field(2).cellRect, (Rect{0, 45, 80, 90}));
    EXPECT_EQ(rig.pool.field(4).cellRect, (Rect{160, 45, 240, 90}));
    // The result is one past the last field taken, not the number of cells filled, which is 4
    // here.
    EXPECT_EQ(next, 5u);
    EXPECT_TRUE(rig.pool.field(5).isSpare());
    EXPECT_EQ(rig.pool.field(0).tapCommand, 33011u);
}

TEST(FieldGridLayout, FillFreeCellsStopsAtTheEndOfThePool) {
    GridRig rig(FieldGrid::Size{3, 2});
    // The pool has six fields for six cells. Starting at 4 leaves just fields 4 and 5, so two
    // cells are filled, four stay uncovered, and the result is the end of the pool.
    EXPECT_EQ(rig.grid.fillFreeCells(4), 6u);
    EXPECT_EQ(rig.picture(), canon({"AB.", "..."}));
}

TEST(FieldGridLayout, InvariantNamesWhatIsBroken) {
    struct Case {
        const char* what;
        Rect rect; // given to the field of cell 0,0
        const char* message;
    };
    // Each rectangle breaks one rule: it reaches over its neighbour, has no width, ends at 70
    // instead of a multiple of 80, or starts left of the grid.
    const Case cases[] = {
        {"overlap", {0, 0, 160, 45}, "overlaps"},
        {"hole", {0, 0, 0, 45}, "covers no cell"},
        {"off the lines", {0, 0, 70, 45}, "off the cell lines"},
        {"outside", {-80, 0, 80, 45}, "outside the grid"},
    };
    for (const Case& c : cases) {
        GridRig rig({"AB", "CD"});
        // The rectangle is written directly, past the pool and the grid's edits, since those are
        // not meant to produce such a state.
        rig.at(0, 0).cellRect = c.rect;
        const auto v = rig.grid.invariantViolation();
        // The message is read on the next line, so the test must stop here if there is none.
        ASSERT_TRUE(v.has_value()) << c.what;
        // Only the telling part of the message is compared, which leaves the rest of its wording
        // free to change.
        EXPECT_NE(v->find(c.message), std::string::npos) << c.what << ": " << *v;
    }
    GridRig rig({"AB", "CD"});
    // Unbinding takes the field off the dashboard without giving its cell to another, so the cell
    // itself is reported, column first and then row.
    rig.pool.unbind(rig.at(1, 1));
    EXPECT_EQ(rig.grid.invariantViolation(), std::string("cell 1,1 is not covered"));
}

TEST(FieldGridLayout, CellsOfAnotherGridAreClippedToOneCell) {
    GridRig rig(FieldGrid::Size{3, 5});
    struct Case {
        Rect stored;
        std::optional<Rect> placed;
    };
    // The grid ends at x = 240 and y = 225. A field that starts inside but reaches past an end is
    // cut there, so 180 to 270 becomes 180 to 225. One that starts outside, on any side, gets no
    // place at all.
    const Case cases[] = {
        {{0, 0, 160, 90}, Rect{0, 0, 160, 90}},         // inside: as stored
        {{160, 0, 320, 45}, Rect{160, 0, 240, 45}},     // wider than the grid
        {{80, 180, 160, 270}, Rect{80, 180, 160, 225}}, // reaches below the fifth row
        {{160, 180, 400, 315}, Rect{160, 180, 240, 225}},
        {{0, 225, 80, 270}, std::nullopt}, // starts in the sixth row
        {{240, 0, 320, 45}, std::nullopt},
        {{-80, 0, 80, 45}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rig.grid.clipFromOtherGrid(c.stored), c.placed) << c.stored.left << "," << c.stored.top;
}

TEST(FieldGridLayout, FitsFreeRefusesDamagedCells) {
    GridRig rig(FieldGrid::Size{3, 2});
    // Just the first two cells of the upper row are taken. The free area is then the last column
    // and the whole lower row, which the two accepted rectangles use in different directions.
    rig.pool.bind(rig.pool.field(0), MeaningId::Speed, {0, 0, 160, 45}, nullptr, 1, 33011);
    EXPECT_TRUE(rig.grid.fitsFree({160, 0, 240, 90}));
    EXPECT_TRUE(rig.grid.fitsFree({0, 45, 160, 90}));
    EXPECT_FALSE(rig.grid.fitsFree({80, 0, 160, 45})) << "over a placed field";
    EXPECT_FALSE(rig.grid.fitsFree({160, 0, 200, 45})) << "off the cell lines";
    // Left equals right, so the rectangle is empty. It overlaps nothing, which means a test for
    // overlap alone would let it through.
    EXPECT_FALSE(rig.grid.fitsFree({160, 0, 160, 45})) << "no cell";
    EXPECT_FALSE(rig.grid.fitsFree({160, 0, 320, 45})) << "beyond the grid";
}

struct EdgeCase {
    const char* name;
    Picture before;
    int32_t column, row; // a cell of the field whose edge moves
    FieldEdge edge;
    // The sign gives a direction on the grid, not growth: +1 moves the edge right or down and -1
    // left or up. A left edge moved by -1 therefore widens the field.
    int step;
    Picture after; // equal to before: refused
};

TEST(FieldGridEdit, MoveEdge) {
    // An edge moves only if the fields on both sides stay rectangles. In AB over CB, widening the
    // upper A would leave B with a corner missing, so that is refused. In AB over AC the two
    // neighbours together are as tall as A and can give way together. The outer borders do not
    // move even inwards, because that would uncover cells.
    const EdgeCase cases[] = {
        {"a one-cell neighbour vanishes", {"ABC"}, 0, 0, FieldEdge::Right, 1, {"AAC"}},
        {"a wider neighbour shrinks", {"ABBC"}, 0, 0, FieldEdge::Right, 1, {"AABC"}},
        {"moving back gives the cell away", {"AAB"}, 0, 0, FieldEdge::Right, -1, {"ABB"}},
        {"the field itself vanishes", {"AB"}, 0, 0, FieldEdge::Right, -1, {"AA"}},
        {"two neighbours move together", {"AB", "AC"}, 0, 0, FieldEdge::Right, 1, {"AA", "AA"}},
        {"left edge", {"ABC", "ABC"}, 2, 0, FieldEdge::Left, -1, {"ABB", "ABB"}},
        {"bottom edge", {"AB", "CD", "EF"}, 0, 0, FieldEdge::Bottom, 1, {"AB", "AD", "EF"}},
        {"top edge", {"AA", "BB", "CC"}, 0, 2, FieldEdge::Top, -1, {"AA", "CC", "CC"}},
        {"neighbour taller than the field", {"AB", "CB"}, 0, 0, FieldEdge::Right, 1, {"AB", "CB"}},
        {"neighbour lower corner sticks out", {"AB", "CB", "DE"}, 0, 1, FieldEdge::Right, 1,
         {"AB", "CB", "DE"}},
        {"wider neighbour above", {"AA", "BC"}, 0, 1, FieldEdge::Top, -1, {"AA", "BC"}},
        {"right border", {"AB"}, 1, 0, FieldEdge::Right, 1, {"AB"}},
        {"right border inward", {"AB"}, 1, 0, FieldEdge::Right, -1, {"AB"}},
        {"left border", {"AB"}, 0, 0, FieldEdge::Left, 1, {"AB"}},
        {"top border", {"A", "B"}, 0, 0, FieldEdge::Top, 1, {"A", "B"}},
        {"bottom border", {"A", "B"}, 0, 1, FieldEdge::Bottom, -1, {"A", "B"}},
    };
    for (const EdgeCase& c : cases) {
        GridRig rig(c.before);
        const bool changed = rig.grid.moveEdge(rig.at(c.column, c.row), c.edge, c.step);
        EXPECT_EQ(rig.picture(), canon(c.after)) << c.name;
        // Whether the edit should report a change follows from the two pictures, so a refused case
        // simply repeats the picture it started from.
        EXPECT_EQ(changed, canon(c.before) != canon(c.after)) << c.name;
        // A refused edit must not mark the document as modified, and an accepted one must.
        EXPECT_EQ(rig.hooks.modified > 0, changed) << c.name;
        EXPECT_EQ(rig.grid.invariantViolation(), std::nullopt) << c.name;
    }
}

TEST(FieldGridEdit, MoveEdgeKeepsMeaningsAndRefusesSpareFields) {
    GridRig rig({"ABBC"});
    rig.lay({"ABBC"}, {{'A', MeaningId::Speed}, {'B', MeaningId::Longitude}});
    ASSERT_TRUE(rig.grid.moveEdge(rig.at(0, 0), FieldEdge::Right, 1));
    // The longitude (designed 160 wide) shrinks below its design size and stays.
    EXPECT_EQ(rig.at(2, 0).meaningId, MeaningId::Longitude);
    // It covered 80 to 240 before the edge moved one cell, and its left side is now at 160.
    EXPECT_EQ(rig.at(2, 0).cellRect, (Rect{160, 0, 240, 45}));
    EXPECT_EQ(rig.at(1, 0).meaningId, MeaningId::Speed);
    // Three fields cover the four cells, so the last field of the pool is still spare. It has no
    // place on the grid and thus no edge to move.
    korv::Field& spare = rig.pool.field(rig.pool.size() - 1);
    ASSERT_TRUE(spare.isSpare());
    EXPECT_FALSE(rig.grid.moveEdge(spare, FieldEdge::Right, 1));
    EXPECT_FALSE(rig.grid.moveEdge(rig.at(0, 0), FieldEdge::Right, 2)) << "one cell at a time";
}

TEST(FieldGridEdit, VanishedNeighbourLeavesItsMeaningList) {
    GridRig rig({"AB"});
    rig.lay({"AB"}, {{'B', MeaningId::Odometer}});
    ASSERT_TRUE(rig.grid.moveEdge(rig.at(0, 0), FieldEdge::Right, 1));
    // The field lost its only cell and went back to the pool. Left in the list, it would still be
    // treated as an odometer on the dashboard.
    EXPECT_TRUE(rig.pool.fieldsOf(MeaningId::Odometer).empty());
}

// The points are in pixels and are the two ends of a stylus stroke. As with the edges, an
// unchanged picture means that the stroke is refused.
struct StrokeCase {
    const char* name;
    Picture before;
    GridPoint from, to;
    Picture after;
};

// Each stroke on a grid of its own: the picture it leaves, changed or refused as a whole.
template <std::size_t N>
void checkStrokes(const StrokeCase (&cases)[N], bool (FieldGrid::*edit)(GridPoint, GridPoint)) {
    for (const StrokeCase& c : cases) {
        GridRig rig(c.before);
        // The edit is passed as a pointer to a member function, so the pen and the eraser share
        // this one check.
        const bool changed = (rig.grid.*edit)(c.from, c.to);
        EXPECT_EQ(rig.picture(), canon(c.after)) << c.name;
        EXPECT_EQ(changed, canon(c.before) != canon(c.after)) << c.name;
        EXPECT_EQ(rig.grid.invariantViolation(), std::nullopt) << c.name;
    }
}

TEST(FieldGridEdit, PenCut) {
    // Both ends have to be less than 10 px from the same inner line and in the same field: 71 and
    // 89 are 9 px from the line at 80 and cut, 70 is 10 px away and does not. A stroke near a
    // column line and a row line at once is ambiguous and refused. The cut runs through the whole
    // field, so in the last case the lower two rows become one new field.
    const StrokeCase cases[] = {
        {"9 px either side of a column line", {"AA"}, {71, 10}, {89, 40}, {"AB"}},
        {"10 px away", {"AA"}, {70, 10}, {89, 40}, {"AA"}},
        {"10 px on the other side", {"AA"}, {71, 10}, {90, 40}, {"AA"}},
        {"row line", {"A", "A"}, {10, 36}, {70, 54}, {"A", "B"}},
        {"second column line", {"AAA"}, {155, 5}, {165, 40}, {"AAB"}},
        {"near both lines", {"AA", "AA"}, {75, 40}, {85, 50}, {"AA", "AA"}},
        {"near no line", {"AA", "AA"}, {20, 20}, {30, 60}, {"AA", "AA"}},
        {"ends in two fields", {"AB", "AB"}, {75, 10}, {85, 60}, {"AB", "AB"}},
        {"along the field's own edge", {"AB"}, {72, 10}, {78, 40}, {"AB"}},
        {"the grid's border is no line", {"A", "A"}, {5, 10}, {5, 80}, {"A", "A"}},
        {"a tall field cut across", {"AB", "AC", "AD"}, {20, 40}, {60, 50}, {"AB", "EC", "ED"}},
    };
    checkStrokes(cases, &FieldGrid::penCut);
}

TEST(FieldGridEdit, PenCutKeepsTheMeaningAndUsesTheLastSpare) {
    GridRig rig(FieldGrid::Size{3, 1});
    rig.lay({"AAB"}, {{'A', MeaningId::Odometer}});
    rig.at(0, 0).state.counterArea.set(L::Odometer::distance, 4.5);
    // Two fields cover three cells, so field 2 is the only one left to take the part that is cut
    // off.
    ASSERT_TRUE(rig.pool.field(2).isSpare());
    ASSERT_TRUE(rig.grid.penCut({75, 5}, {85, 40}));
    EXPECT_EQ(rig.at(0, 0).meaningId, MeaningId::Odometer);
    // The left part is still the same field, merely narrower, so its counter has to come through
    // the cut untouched.
    EXPECT_EQ(rig.at(0, 0).state.counterArea.get(L::Odometer::distance), 4.5);
    EXPECT_EQ(rig.at(0, 0).cellRect, (Rect{0, 0, 80, 45}));
    // The new right part is pool field 2, on the dashboard but without a meaning.
    EXPECT_EQ(rig.grid.fieldAt(100, 10), 2);
    EXPECT_TRUE(rig.pool.field(2).isEmpty());
    EXPECT_GT(rig.hooks.modified, 0);
}

TEST(FieldGridEdit, EraserJoin) {
    // The two fields must have the same extent along their shared boundary, otherwise the joined
    // shape would not be a rectangle. Near a corner the stroke counts for the one line that both
    // ends are close to: from (78, 10) to (82, 40) only the column line qualifies, since y = 10 is
    // 35 px from the row line.
    const StrokeCase cases[] = {
        {"along a column boundary", {"AB"}, {78, 10}, {82, 35}, {"AA"}},
        {"9 px off", {"AB"}, {71, 10}, {89, 35}, {"AA"}},
        {"10 px off", {"AB"}, {70, 10}, {82, 35}, {"AB"}},
        {"along a row boundary", {"A", "B"}, {10, 43}, {70, 47}, {"A", "A"}},
        {"fields of different heights", {"AB", "CB"}, {78, 50}, {82, 80}, {"AB", "CB"}},
        {"fields of different widths", {"AA", "BC"}, {20, 40}, {60, 50}, {"AA", "BC"}},
        {"across a corner", {"AB", "CD"}, {78, 20}, {82, 70}, {"AB", "CD"}},
        {"beside a corner", {"AB", "CD"}, {78, 10}, {82, 40}, {"AA", "BC"}},
        {"near both boundaries", {"AB", "CD"}, {75, 40}, {76, 42}, {"AB", "CD"}},
        {"tall fields", {"AB", "AB"}, {79, 10}, {80, 80}, {"AA", "AA"}},
        {"the view's left border", {"AB"}, {2, 10}, {3, 30}, {"AB"}},
    };
    checkStrokes(cases, &FieldGrid::eraserJoin);
}

TEST(FieldGridEdit, EraserJoinKeepsTheLeftOrUpperField) {
    GridRig rig(FieldGrid::Size{2, 2});
    rig.lay({"AB", "CD"}, {{'A', MeaningId::Speed}, {'B', MeaningId::Altitude},
                           {'C', MeaningId::Odometer}, {'D', MeaningId::Course}});
    ASSERT_TRUE(rig.grid.eraserJoin({82, 10}, {78, 40})); // drawn upwards or downwards alike
    EXPECT_EQ(rig.at(1, 0).meaningId, MeaningId::Speed);
    EXPECT_TRUE(rig.pool.fieldsOf(MeaningId::Altitude).empty());
    // The upper field is now wider than each lower one, and the stroke would cross D's corner.
    EXPECT_FALSE(rig.grid.eraserJoin({150, 50}, {10, 42}));
    // Joining the lower pair makes both rows 160 wide. The stroke that was just refused is
    // repeated below and now works.
    ASSERT_TRUE(rig.grid.eraserJoin({82, 50}, {78, 80}));
    EXPECT_EQ(rig.at(1, 1).meaningId, MeaningId::Odometer);
    ASSERT_TRUE(rig.grid.eraserJoin({150, 50}, {10, 42}));
    EXPECT_EQ(rig.picture(), canon({"AA", "AA"}));
    // That stroke started in the lower field, yet the upper one is kept: position decides, not the
    // direction of drawing.
    EXPECT_EQ(rig.at(1, 1).meaningId, MeaningId::Speed);
    EXPECT_TRUE(rig.pool.fieldsOf(MeaningId::Odometer).empty());
    EXPECT_EQ(rig.grid.invariantViolation(), std::nullopt);
}

TEST(FieldGridEdit, BreakCell) {
    struct Case {
        const char* name;
        Picture before;
        int32_t meaning;
        bool allowed;
        Picture after;
    };
    // Breaking shrinks a field to the design size of its meaning and turns the rest into single
    // cells. The compass needs one column and two rows, so of four cells it keeps two. The
    // longitude needs two columns, so of three cells in a row it keeps two and gives up one. A
    // field that is no larger than its design size cannot be broken.
    const Case cases[] = {
        {"an empty 2x2 field", {"AA", "AA"}, MeaningId::None, true, {"AB", "CD"}},
        {"a compass across two columns", {"AA", "AA"}, MeaningId::Compass, true, {"AB", "AC"}},
        {"a longitude over two rows", {"AA", "AA"}, MeaningId::Longitude, true, {"AA", "BC"}},
        {"a compass in its design size", {"AB", "AC"}, MeaningId::Compass, false, {"AB", "AC"}},
        {"one cell", {"AB"}, MeaningId::Speed, false, {"AB"}},
        {"one and a half design widths", {"AAA"}, MeaningId::Longitude, true, {"AAB"}},
    };
    for (const Case& c : cases) {
        GridRig rig(c.before);
        // Lays the same picture again, this time giving the field A its meaning, because the
        // design size that decides the outcome depends on it.
        rig.lay(c.before, {{'A', c.meaning}});
        korv::Field& f = rig.at(0, 0);
        EXPECT_EQ(FieldGrid::canBreakCell(f), c.allowed) << c.name;
        if (c.allowed)
            rig.grid.breakCell(f);
        EXPECT_EQ(rig.picture(), canon(c.after)) << c.name;
        EXPECT_EQ(rig.at(0, 0).meaningId, c.meaning) << c.name;
        EXPECT_EQ(rig.grid.invariantViolation(), std::nullopt) << c.name;
    }
}

TEST(FieldGridEdit, BreakCellOnAFullGridFindsItsFields) {
    GridRig rig(FieldGrid::Size{3, 3});
    // One field covers all nine cells and the other eight are spare, which is exactly the number
    // that breaking it needs.
    rig.lay({"AAA", "AAA", "AAA"});
    ASSERT_TRUE(rig.grid.breakCell(rig.at(0, 0)));
    EXPECT_EQ(rig.picture(), canon({"ABC", "DEF", "GHI"}));
    EXPECT_EQ(rig.grid.invariantViolation(), std::nullopt);
    EXPECT_FALSE(rig.grid.breakCell(rig.at(0, 0))) << "nothing left to break";
}

TEST(FieldGridEdit, ExchangeSwapsContentsAndCounters) {
    GridRig rig(FieldGrid::Size{2, 1});
    rig.lay({"AB"}, {{'A', MeaningId::Odometer}, {'B', MeaningId::Speed}});
    // Both references name pool fields and stay with their cells. After the exchange a is still
    // the left field but holds what b had.
    korv::Field& a = rig.at(0, 0);
    korv::Field& b = rig.at(1, 0);
    a.state.counterArea.set(L::Odometer::distance, 12.25);
    // The two fields are made to differ in meaning, counter, tap command, display mode and unit,
    // so that anything left behind by the exchange shows up below.
    rig.pool.bindTapCommand(a, 33016);
    rig.pool.bind(b, MeaningId::Speed, b.cellRect, &b.state, korv::Field::kFullField, 33011);
    b.state.unitFactor = 0.5144032921810697;

    rig.grid.exchange(a, b);
    // The rectangles are the one thing that must not be swapped, otherwise the exchange would
    // cancel itself out on the screen.
    EXPECT_EQ(a.cellRect, (Rect{0, 0, 80, 45}));
    EXPECT_EQ(b.cellRect, (Rect{80, 0, 160, 45}));
    EXPECT_EQ(b.meaningId, MeaningId::Odometer);
    EXPECT_EQ(b.state.counterArea.get(L::Odometer::distance), 12.25);
    EXPECT_EQ(b.tapCommand, 33016u);
    // The action has to move along with the command number. A field with 33011 has no action
    // bound, which is why the other side must end up without one.
    EXPECT_TRUE(static_cast<bool>(b.tapAction));
    EXPECT_EQ(b.displayMode, korv::Field::kNormal);
    EXPECT_EQ(a.meaningId, MeaningId::Speed);
    EXPECT_EQ(a.displayMode, korv::Field::kFullField);
    EXPECT_EQ(a.state.unitFactor, 0.5144032921810697);
    EXPECT_EQ(a.tapCommand, 33011u);
    EXPECT_FALSE(static_cast<bool>(a.tapAction));
    // The list holds pointers to fields, so it has to be updated to point at b. A stale entry for
    // a would have the odometer's work done on the speed field.
    EXPECT_EQ(rig.pool.fieldsOf(MeaningId::Odometer), std::vector<korv::Field*>{&b});
    EXPECT_GT(rig.hooks.modified, 0);
}

} // namespace
