/*
 * Keeps the dashboard layout in the fields' own cellRect values: there is no separate cell map, so
 * every lookup and check scans the pool. An edit first tests whether it is allowed, then changes
 * rectangles, binds spare fields into cells that became free or unbinds fields that lost theirs,
 * and finally calls the pool's hooks. Because the pool is meant to hold one field per cell, a
 * field that covers several cells is matched by spares that a later cut or break can use.
 */
#include "dashboard/FieldGrid.h"

#include "dashboard/Field.h"
#include "dashboard/FieldCommands.h"
#include "dashboard/FieldPool.h"
#include "dashboard/MeaningId.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace korv {

namespace {

constexpr int32_t kW = FieldGrid::kCellWidth;
constexpr int32_t kH = FieldGrid::kCellHeight;

// A stroke counts as lying on a line when both its ends are closer than this to it.
constexpr int32_t kStrokeReach = 10;

// Only the two ends are tested, not the path between them. For the line at 80, both ends must lie
// from 71 to 89.
bool nearLine(int32_t a, int32_t b, int32_t line) {
    return std::abs(a - line) < kStrokeReach && std::abs(b - line) < kStrokeReach;
}

// Tells the direction the edge moves in, not the way it runs: Left and Right edges move along x
// and are compared by their top and bottom.
bool isHorizontal(FieldEdge e) {
    return e == FieldEdge::Left || e == FieldEdge::Right;
}

// The strict comparisons let neighbours share a border: 0 to 80 and 80 to 160 do not overlap.
bool overlaps(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The new document's fields in the order they take the cells, row by row; the compass is two
// rows high and the cell under it belongs to it.
constexpr std::array<int32_t, 8> kDefaultMeanings = {
    MeaningId::Coordinates, MeaningId::Compass,  MeaningId::Status,         MeaningId::Speed,
    MeaningId::Odometer,    MeaningId::Altitude, MeaningId::GpsTimeAndDate, MeaningId::Waypoint,
};

} // namespace

FieldGrid::Size FieldGrid::sizeForClient(int32_t clientWidth, int32_t clientHeight) {
    // The additions let a client slightly short of a full cell still get it: 238 pixels give 240 /
    // 80 = 3 columns. A height of 210 gives 270 / 45 = 6 rows, so the grid can be taller than the
    // client area.
    Size s{(clientWidth + 2) / kW, (clientHeight + 60) / kH};
    // At least one column is also needed because defaultLayout and invariantViolation divide by
    // columns().
    s.columns = std::max(s.columns, 1);
    s.rows = std::max(s.rows, 1);
    return s;
}

FieldGrid::FieldGrid(FieldPool& pool, Size size) : pool_(&pool), size_(size) {}

Rect FieldGrid::cellRect(int32_t column, int32_t row) const {
    return Rect{column * kW, row * kH, column * kW + kW, row * kH + kH};
}

bool FieldGrid::contains(const Rect& r, GridPoint p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Nothing stops the sides from crossing: shrinking a 45 pixel high cell by 23 puts top at 23 and
// bottom at 22, and such a rectangle contains no point.
Rect FieldGrid::shrunk(const Rect& r, int32_t by) {
    return Rect{r.left + by, r.top + by, r.right - by, r.bottom - by};
}

int32_t FieldGrid::fieldAt(int32_t x, int32_t y) const {
    const Field* f = fieldPtrAt(x, y);
    return f ? static_cast<int32_t>(f->index()) : -1;
}

Field* FieldGrid::fieldPtrAt(int32_t x, int32_t y) const {
    for (std::size_t i = 0; i < pool_->size(); ++i) {
        Field& f = pool_->field(i);
        // Spare fields are passed over because their rectangles may still hold old or default
        // values. With no overlaps at most one field matches, so pool order matters only in a
        // broken layout.
        if (!f.isSpare() && contains(f.cellRect, {x, y}))
            return &f;
    }
    return nullptr;
}

void FieldGrid::bindEmpty(Field& field, const Rect& r) {
    pool_->bind(field, MeaningId::None, r, nullptr, 1, FieldCommands::kNoTapAction);
}

// Fields bound in earlier rounds are seen by the lookup in later ones, so the scan needs no list
// of cells already filled.
std::size_t FieldGrid::fillFreeCells(std::size_t firstSpare) {
    for (int32_t r = 0; r < rows(); ++r) {
        for (int32_t c = 0; c < columns(); ++c) {
            // One pixel inside the corner stands for the whole cell, which holds as long as fields
            // cover whole cells.
            if (fieldAt(c * kW + 1, r * kH + 1) != -1)
                continue;
            // A field already placed must not be taken away from its cell.
            while (firstSpare < pool_->size() && !pool_->field(firstSpare).isSpare())
                ++firstSpare;
            // When the pool runs out, the cells not yet visited stay uncovered.
            if (firstSpare >= pool_->size())
                return firstSpare;
            bindEmpty(pool_->field(firstSpare), cellRect(c, r));
            ++firstSpare;
        }
    }
    return firstSpare;
}

void FieldGrid::createDashboard() {
    fillFreeCells(0);
}

// Every field is unbound first, so that filling from index 0 puts pool field i into cell i. The
// loop below depends on that match when it uses a cell number as a pool index. Cells beyond the
// default meanings stay empty fields.
void FieldGrid::defaultLayout() {
    for (std::size_t i = 0; i < pool_->size(); ++i) {
        if (!pool_->field(i).isSpare())
            pool_->unbind(pool_->field(i));
    }
    fillFreeCells(0);
    // Pool field i now lies in cell i, row by row.
    const auto cells = static_cast<std::size_t>(columns() * rows());
    // Starts past the last cell, so nothing is skipped until the compass sets it.
    std::size_t under = cells; // the cell the compass reaches down into
    std::size_t cell = 0;
    for (const int32_t meaning : kDefaultMeanings) {
        // With 3 columns the compass takes cell 1 and reaches into cell 4, so Status and Speed
        // take cells 2 and 3 and Odometer goes to cell 5.
        if (cell == under)
            ++cell;
        // On a small grid the meanings that no longer fit are dropped.
        if (cell >= cells || cell >= pool_->size())
            break;
        Field& f = pool_->field(cell);
        Rect r = f.cellRect;
        // In the last row there is no cell below, so the compass stays one row high there.
        if (meaning == MeaningId::Compass && static_cast<int32_t>(cell) / columns() + 1 < rows()) {
            under = cell + static_cast<std::size_t>(columns());
            // The field below must give up its cell before the compass is bound over it, or the
            // two would overlap.
            pool_->unbind(pool_->field(under));
            r.bottom += kH;
        }
        // The empty binding from fillFreeCells is undone before the real meaning is bound. The
        // rectangle was copied above, so it does not depend on what unbinding leaves in the field.
        pool_->unbind(f);
        pool_->bind(f, meaning, r, nullptr, Field::kNormal, FieldCommands::kNoTapAction);
        ++cell;
    }
}

// The tests build on each other: whole-cell sides make the divisions below exact, and the bounds
// test keeps the index into owner valid. Fields are visited in pool order, so the message names
// the first one that breaks a rule.
std::optional<std::string> FieldGrid::invariantViolation() const {
    const auto cells = static_cast<std::size_t>(columns() * rows());
    if (pool_->size() != cells)
        return "the pool has " + std::to_string(pool_->size()) + " fields for " +
               std::to_string(cells) + " cells";
    std::vector<int32_t> owner(cells, -1);
    for (std::size_t i = 0; i < pool_->size(); ++i) {
        const Field& f = pool_->field(i);
        if (f.isSpare())
            continue;
        const Rect& r = f.cellRect;
        const std::string name = "field " + std::to_string(i);
        if (r.left % kW != 0 || r.right % kW != 0 || r.top % kH != 0 || r.bottom % kH != 0)
            return name + " is off the cell lines";
        // Needed besides the line test, because -80 % 80 is also 0.
        if (r.left < 0 || r.top < 0 || r.right > width() || r.bottom > height())
            return name + " reaches outside the grid";
        // Without this an empty or reversed rectangle would skip the cell loops and pass
        // unnoticed.
        if (r.left >= r.right || r.top >= r.bottom)
            return name + " covers no cell";
        for (int32_t y = r.top / kH; y < r.bottom / kH; ++y) {
            for (int32_t x = r.left / kW; x < r.right / kW; ++x) {
                // Each cell records the index of the field that claimed it; a second claim is an
                // overlap, and -1 left at the end is a hole.
                int32_t& o = owner[static_cast<std::size_t>(y * columns() + x)];
                if (o != -1)
                    return name + " overlaps field " + std::to_string(o) + " in cell " +
                           std::to_string(x) + "," + std::to_string(y);
                o = static_cast<int32_t>(i);
            }
        }
    }
    for (std::size_t c = 0; c < cells; ++c) {
        if (owner[c] == -1)
            return "cell " + std::to_string(static_cast<int32_t>(c) % columns()) + "," +
                   std::to_string(static_cast<int32_t>(c) / columns()) + " is not covered";
    }
    return std::nullopt;
}

std::optional<Rect> FieldGrid::clipFromOtherGrid(const Rect& stored) const {
    if (stored.left < 0 || stored.left >= width() || stored.top < 0 || stored.top >= height())
        return std::nullopt;
    Rect r = stored;
    // The cut goes back to one cell, not to the grid's border: on a grid 240 wide, 80 to 320
    // becomes 80 to 160, and the cell from 160 is left free for another field.
    if (r.right > width())
        r.right = r.left + kW;
    if (r.bottom > height())
        r.bottom = r.top + kH;
    return r;
}

// Makes the same line, border and size tests as invariantViolation, but before a field is placed,
// and then compares the rectangle with each field in use.
bool FieldGrid::fitsFree(const Rect& r) const {
    if (r.left % kW != 0 || r.right % kW != 0 || r.top % kH != 0 || r.bottom % kH != 0)
        return false;
    if (r.left < 0 || r.top < 0 || r.right > width() || r.bottom > height())
        return false;
    if (r.left >= r.right || r.top >= r.bottom)
        return false;
    for (std::size_t i = 0; i < pool_->size(); ++i) {
        const Field& f = pool_->field(i);
        if (!f.isSpare() && overlaps(f.cellRect, r))
            return false;
    }
    return true;
}

bool FieldGrid::edgeOnBorder(const Field& f, FieldEdge e) const {
    const Rect& r = f.cellRect;
    switch (e) {
    case FieldEdge::Left: return r.left <= 0;
    case FieldEdge::Right: return r.right >= width();
    case FieldEdge::Top: return r.top <= 0;
    case FieldEdge::Bottom: return r.bottom >= height();
    }
    // A value outside the enumeration counts as on the border, so moveEdge refuses it.
    return true;
}

// Across a clean edge the neighbours start at both of the field's corners, so that they fill
// the field's side exactly and can move with it.
bool FieldGrid::edgeIsClean(const Field& f, FieldEdge e) const {
    const Rect& r = f.cellRect;
    bool first = false;
    bool second = false;
    for (std::size_t i = 0; i < pool_->size(); ++i) {
        const Field& g = pool_->field(i);
        if (&g == &f || g.isSpare())
            continue;
        const Rect& o = g.cellRect;
        switch (e) {
        case FieldEdge::Left:
        case FieldEdge::Right:
            // Only fields touching this edge count: for Left their right side must equal the
            // field's left side. One neighbour may match the first corner and another the second.
            if ((e == FieldEdge::Left ? o.right == r.left : o.left == r.right)) {
                first = first || o.top == r.top;
                second = second || o.bottom == r.bottom;
            }
            break;
        case FieldEdge::Top:
        case FieldEdge::Bottom:
            if ((e == FieldEdge::Top ? o.bottom == r.top : o.top == r.bottom)) {
                first = first || o.left == r.left;
                second = second || o.right == r.right;
            }
            break;
        }
    }
    if (isHorizontal(e)) {
        // At the grid's border no neighbour can stick out past the field, so that corner counts as
        // matched.
        first = first || r.top == 0;
        second = second || r.bottom == height();
    } else {
        first = first || r.left == 0;
        second = second || r.right == width();
    }
    return first && second;
}

// The sign means a direction on the screen, not growth: +80 widens a field when applied to its
// Right edge and narrows it when applied to its Left.
void FieldGrid::moveFacingEdge(Field& f, FieldEdge e, int32_t pixels) {
    switch (e) {
    case FieldEdge::Left: f.cellRect.left += pixels; break;
    case FieldEdge::Right: f.cellRect.right += pixels; break;
    case FieldEdge::Top: f.cellRect.top += pixels; break;
    case FieldEdge::Bottom: f.cellRect.bottom += pixels; break;
    }
}

// A field at or above its design size in both directions needs nothing here. Below that it gets
// new fonts, or is unbound once it is less than one cell wide or high.
void FieldGrid::settleAfterMove(Field& f) {
    const Rect& r = f.cellRect;
    if (r.width() >= f.designRect.width() && r.height() >= f.designRect.height())
        return;
    if (r.height() < kH || r.width() < kW)
        pool_->unbind(f);
    else
        pool_->hooks().rebuildFonts(f);
}

// The field and its neighbours across the edge move together, so what one side gains the other
// loses and the grid stays covered. The steps have to run in this order: test, collect the
// neighbours, move them, move the field, then call the hooks.
bool FieldGrid::moveEdge(Field& f, FieldEdge e, int step) {
    if (f.isSpare() || (step != 1 && step != -1))
        return false;
    // Nothing lies beyond the grid's border to give or take cells.
    if (edgeOnBorder(f, e) || !edgeIsClean(f, e))
        return false;
    // A copy of the rectangle before the move. The neighbours are collected in full before any
    // edge changes, since the tests for touching compare exact positions.
    const Rect r = f.cellRect;
    std::vector<Field*> neighbours;
    for (std::size_t i = 0; i < pool_->size(); ++i) {
        Field& g = pool_->field(i);
        if (&g == &f || g.isSpare())
            continue;
        const Rect& o = g.cellRect;
        bool across = false;
        switch (e) {
        case FieldEdge::Left: across = o.right == r.left; break;
        case FieldEdge::Right: across = o.left == r.right; break;
        case FieldEdge::Top: across = o.bottom == r.top; break;
        case FieldEdge::Bottom: across = o.top == r.bottom; break;
        }
        // The neighbour must lie wholly within the field's side; one that stuck out would drag its
        // edge past the field and open a hole or an overlap.
        const bool within = isHorizontal(e) ? (o.top >= r.top && o.bottom <= r.bottom)
                                            : (o.left >= r.left && o.right <= r.right);
        if (across && within)
            neighbours.push_back(&g);
    }
    const int32_t pixels = step * (isHorizontal(e) ? kW : kH);
    static constexpr std::array<FieldEdge, 4> kFacing = {FieldEdge::Right, FieldEdge::Left,
                                                         FieldEdge::Bottom, FieldEdge::Top};
    // Indexed by the value of FieldEdge, so the table must keep the order Left, Right, Top,
    // Bottom. A neighbour beyond the field's Right edge moves its own Left edge.
    const FieldEdge facing = kFacing[static_cast<std::size_t>(e)];
    for (Field* g : neighbours) {
        // Moving a Right edge from 80 by one step turns a neighbour of 80 to 160 into 160 to 160;
        // with width 0 it is unbound and the field takes its cell.
        moveFacingEdge(*g, facing, pixels);
        settleAfterMove(*g);
    }
    // The field can vanish in the same way when its own last column or row is given to the
    // neighbours.
    moveFacingEdge(f, e, pixels);
    settleAfterMove(f);

    FieldHooks& hooks = pool_->hooks();
    // Runs after all the rectangles are final and leaves out neighbours that were squeezed away.
    for (Field* g : neighbours) {
        if (!g->isSpare()) {
            hooks.rebuildFonts(*g);
            hooks.invalidate(*g);
        }
    }
    if (!f.isSpare())
        hooks.rebuildFonts(f);
    hooks.invalidate(f);
    hooks.setModified();
    return true;
}

// Searches from the end, while fillFreeCells takes spares from the front. The decrement inside the
// condition keeps the unsigned index from wrapping, also for an empty pool.
Field* FieldGrid::lastSpare() const {
    for (std::size_t i = pool_->size(); i-- > 0;) {
        if (pool_->field(i).isSpare())
            return &pool_->field(i);
    }
    return nullptr;
}

bool FieldGrid::penCut(GridPoint from, GridPoint to) {
    Field* f = fieldPtrAt(from);
    if (!f || f != fieldPtrAt(to))
        return false;
    // Looked up before any rectangle changes, because the part cut off needs a field of its own.
    Field* spare = lastSpare();
    if (!spare)
        return false;
    int32_t column = 0;
    for (int32_t c = 1; c < columns() && column == 0; ++c) {
        if (nearLine(from.x, to.x, c * kW))
            column = c;
    }
    int32_t row = 0;
    for (int32_t r = 1; r < rows() && row == 0; ++r) {
        if (nearLine(from.y, to.y, r * kH))
            row = r;
    }
    // Exactly one direction must match. A short stroke from 78,43 to 82,47 lies near both x = 80
    // and y = 45 and is refused.
    if ((column == 0) == (row == 0))
        return false;

    const Rect old = f->cellRect;
    Rect rest = old;
    if (column != 0) {
        const int32_t x = column * kW;
        // The line must run strictly inside the field; a stroke along the field's own border would
        // leave one part empty.
        if (x <= old.left || x >= old.right)
            return false;
        // The field keeps its meaning in the left or upper part and the spare becomes an empty
        // field in the rest: cutting 0 to 160 at 80 leaves 0 to 80 and 80 to 160.
        f->cellRect.right = x;
        rest.left = x;
    } else {
        const int32_t y = row * kH;
        if (y <= old.top || y >= old.bottom)
            return false;
        f->cellRect.bottom = y;
        rest.top = y;
    }
    bindEmpty(*spare, rest);
    FieldHooks& hooks = pool_->hooks();
    hooks.rebuildFonts(*f);
    hooks.invalidate(*f);
    hooks.invalidate(*spare);
    hooks.setModified();
    return true;
}

bool FieldGrid::eraserJoin(GridPoint from, GridPoint to) {
    bool vertical = false;
    bool horizontal = false;
    int32_t line = 0;
    for (std::size_t i = 0; i < pool_->size(); ++i) {
        const Field& g = pool_->field(i);
        if (g.isSpare())
            continue;
        const Rect& o = g.cellRect;
        // Left and top sides are enough to find a boundary, since on a covered grid each inner
        // right or bottom side meets some field's left or top. The start of the stroke must lie
        // strictly between the ends of that side.
        if (!vertical && nearLine(from.x, to.x, o.left) && o.top < from.y && from.y < o.bottom) {
            vertical = true;
            if (!horizontal)
                line = o.left;
        }
        if (!horizontal && nearLine(from.y, to.y, o.top) && o.left < from.x && from.x < o.right) {
            horizontal = true;
            if (!vertical)
                line = o.top;
        }
    }
    // Neither direction found means no boundary was hit; both found means the stroke is near a
    // corner and is ambiguous.
    if (vertical == horizontal)
        return false;

    const int32_t low = vertical ? std::min(from.y, to.y) : std::min(from.x, to.x);
    const int32_t high = vertical ? std::max(from.y, to.y) : std::max(from.x, to.x);
    // The stroke must not cross a corner where another boundary meets the line.
    for (std::size_t i = 0; i < pool_->size(); ++i) {
        const Field& g = pool_->field(i);
        if (g.isSpare())
            continue;
        const Rect& o = g.cellRect;
        const bool onLine = vertical ? (o.left == line || o.right == line)
                                     : (o.top == line || o.bottom == line);
        const int32_t start = vertical ? o.top : o.left;
        // Fields on both sides of the line are tested: on the line x = 80, a stroke from y = 40 to
        // 60 is refused when a field touching the line starts at 45.
        if (onLine && low <= start && start <= high)
            return false;
    }

    // Probes 10 pixels to each side of the line at the low end of the stroke. The left or upper
    // field stays with its meaning and the other gives up its cells.
    Field* keep = vertical ? fieldPtrAt(line - kStrokeReach, low) : fieldPtrAt(low, line - kStrokeReach);
    Field* gone = vertical ? fieldPtrAt(line + kStrokeReach, low) : fieldPtrAt(low, line + kStrokeReach);
    if (!keep || !gone || keep == gone)
        return false;
    Rect& k = keep->cellRect;
    const Rect& g = gone->cellRect;
    if (vertical) {
        // Both fields must have the same span along the line and meet exactly on it, otherwise the
        // joined area would not be a rectangle.
        if (k.top != g.top || k.bottom != g.bottom || k.right != line || g.left != line)
            return false;
        k.right = g.right;
    } else {
        if (k.left != g.left || k.right != g.right || k.bottom != line || g.top != line)
            return false;
        k.bottom = g.bottom;
    }
    // Comes after the extension because g refers to the rectangle of the field being unbound.
    pool_->unbind(*gone);
    FieldHooks& hooks = pool_->hooks();
    hooks.rebuildFonts(*keep);
    hooks.invalidate(*keep);
    hooks.setModified();
    return true;
}

bool FieldGrid::canBreakCell(const Field& f) {
    if (f.isSpare())
        return false;
    const Rect& r = f.cellRect;
    const Rect& d = f.designRect;
    // One direction is enough: with a design size of 80 x 45, a field of 160 x 45 qualifies
    // because 160 is at least 120.
    return r.height() - 1.5 * d.height() >= 0 || r.width() - 1.5 * d.width() >= 0;
}

bool FieldGrid::breakCell(Field& f) {
    if (f.isSpare())
        return false;
    const Rect old = f.cellRect;
    Rect& r = f.cellRect;
    // The minimum keeps a design size larger than the field from making it grow.
    r.right = std::min(old.left + f.designRect.width(), old.right);
    r.bottom = std::min(old.top + f.designRect.height(), old.bottom);
    // A design size off the cell lines would leave part of a cell to nobody.
    r.right = std::max(old.left + kW, r.right - (r.right - old.left) % kW);
    // Rounds down to whole cells but keeps at least one: a design height of 100 in a field 180
    // high becomes 90.
    r.bottom = std::max(old.top + kH, r.bottom - (r.bottom - old.top) % kH);
    // The field already has this size, so there are no cells to hand out and nothing was changed.
    if (r == old)
        return false;

    FieldHooks& hooks = pool_->hooks();
    std::size_t next = 0;
    // Visits each cell of the old rectangle except the first, which the field keeps. On a covered
    // grid with one pool field per cell, a field of n cells implies at least n - 1 spares, enough
    // for this loop.
    for (int32_t y = old.top; y < old.bottom; y += kH) {
        for (int32_t x = old.left; x < old.right; x += kW) {
            if (x == old.left && y == old.top)
                continue;
            while (next < pool_->size() && !pool_->field(next).isSpare())
                ++next;
            if (next >= pool_->size())
                break;
            Field& spare = pool_->field(next++);
            // A spare is taken and reset for cells the field keeps as well, but bound only for
            // those it gave up. Breaking 240 x 90 down to 160 x 45 resets five spares and binds
            // four.
            pool_->resetField(spare);
            if (!contains(r, {x, y})) {
                bindEmpty(spare, Rect{x, y, x + kW, y + kH});
                hooks.invalidate(spare);
            }
        }
    }
    hooks.rebuildFonts(f);
    hooks.invalidate(f);
    hooks.setModified();
    return true;
}

void FieldGrid::exchange(Field& a, Field& b) {
    if (&a == &b || a.isSpare() || b.isSpare())
        return;
    // Everything that travels is copied first, because unbinding comes before binding and the new
    // bindings take their state through pointers to these copies.
    const int32_t aMeaning = a.meaningId;
    const int32_t bMeaning = b.meaningId;
    const int32_t aMode = a.displayMode;
    const int32_t bMode = b.displayMode;
    const uint32_t aTap = a.tapCommand;
    const uint32_t bTap = b.tapCommand;
    const FieldState aState = a.state;
    const FieldState bState = b.state;
    // Both fields are unbound before either is bound, so neither takes over a meaning while the
    // other is still bound to it.
    pool_->unbind(a);
    pool_->unbind(b);
    // Reads cellRect after the unbinding, so it relies on unbind leaving the rectangle as it was.
    pool_->bind(b, aMeaning, b.cellRect, &aState, aMode, aTap);
    pool_->bind(a, bMeaning, a.cellRect, &bState, bMode, bTap);
    FieldHooks& hooks = pool_->hooks();
    hooks.invalidate(a);
    hooks.invalidate(b);
    hooks.setModified();
}

} // namespace korv
