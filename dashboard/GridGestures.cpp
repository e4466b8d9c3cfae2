/*
 * Turns presses, moves, releases and the long-press timeout into edge drags, field exchanges, pen
 * cuts, eraser joins, context menus and taps. The press decides what can follow: in normal mode it
 * either marks a pressed field or starts a border drag, and in pen or eraser mode it remembers
 * where the stroke began and the field under it. Drags change the grid during the moves, while
 * exchanges, strokes and taps wait for the release. A long press clears pressedIndex_ and sets
 * longPressDone_, so the release after it runs no tap.
 */
#include "dashboard/GridGestures.h"

#include "dashboard/Field.h"
#include "dashboard/FieldPool.h"

#include <cstdlib>

namespace korv {

namespace {

// The highlight is drawn only for an edge at least this far inside the view's border.
constexpr int32_t kBorderMargin = 5;
// Moving into the top or bottom band of the view drops the highlight.
constexpr int32_t kTopBand = 10;
constexpr int32_t kBottomBand = 11;

bool isHorizontal(FieldEdge e) {
    return e == FieldEdge::Left || e == FieldEdge::Right;
}

} // namespace

// For a field from x = 100 to 200 the Right band is 192 to 200, and 194 to 198 once shrunk.
Rect EdgeHighlight::strip() const {
    if (!active)
        return Rect{};
    constexpr int32_t band = GridGestures::kBorderReach;
    Rect b = fieldRect;
    switch (edge) {
    case FieldEdge::Left: b.right = b.left + band; break;
    case FieldEdge::Right: b.left = b.right - band; break;
    case FieldEdge::Top: b.bottom = b.top + band; break;
    case FieldEdge::Bottom: b.top = b.bottom - band; break;
    }
    return FieldGrid::shrunk(b, 2);
}

// The grid's size stands in for the client size until setClientSize is called. A null view is
// replaced by the do-nothing one, so view_ is used without checks.
GridGestures::GridGestures(FieldGrid& grid, LongPressTimer& timer, GestureView* view)
    : grid_(grid), timer_(timer), view_(view ? view : &noView_), clientWidth_(grid.width()),
      clientHeight_(grid.height()) {}

void GridGestures::setView(GestureView* view) {
    view_ = view ? view : &noView_;
}

void GridGestures::setClientSize(int32_t width, int32_t height) {
    clientWidth_ = width;
    clientHeight_ = height;
}

void GridGestures::togglePen() {
    mode_ = mode_ == Mode::Pen ? Mode::Normal : Mode::Pen;
}

void GridGestures::toggleEraser() {
    mode_ = mode_ == Mode::Eraser ? Mode::Normal : Mode::Eraser;
}

// Gives null for -1 and for an index past the pool, so callers can pass pressedIndex_ without
// testing whether it is set.
Field* GridGestures::field(int32_t index) const {
    FieldPool& pool = grid_.pool();
    if (index < 0 || static_cast<std::size_t>(index) >= pool.size())
        return nullptr;
    return &pool.field(static_cast<std::size_t>(index));
}

int32_t GridGestures::dragFieldIndex() const {
    return dragField_ ? static_cast<int32_t>(dragField_->index()) : -1;
}

// dragging() looks at the anchor and dragStep at the field, so the two must be cleared together.
void GridGestures::endDrag() {
    dragAnchor_ = {-1, -1};
    dragField_ = nullptr;
}

// An unchanged highlight is not reported, which spares the view a repaint. The member is updated
// before the call, so a view that asks highlight() from inside it gets the new one.
void GridGestures::setHighlight(const EdgeHighlight& h) {
    if (h == highlight_)
        return;
    const EdgeHighlight before = highlight_;
    highlight_ = h;
    view_->highlightChanged(before, highlight_);
}

void GridGestures::clearHighlight() {
    setHighlight(EdgeHighlight{});
}

// Edges on or near the view's border get no highlight, though they can still be dragged. With a
// client width of 480, a right edge at 475 is highlighted and one at 476 is not; a left edge needs
// at least 5.
void GridGestures::startHighlight(const Field& f, FieldEdge edge) {
    const Rect& r = f.cellRect;
    bool inside = false;
    switch (edge) {
    case FieldEdge::Left: inside = r.left > kBorderMargin - 1; break;
    case FieldEdge::Right: inside = r.right <= clientWidth_ - kBorderMargin; break;
    case FieldEdge::Top: inside = r.top > kBorderMargin - 1; break;
    case FieldEdge::Bottom: inside = r.bottom <= clientHeight_ - kBorderMargin; break;
    }
    if (!inside) {
        clearHighlight();
        return;
    }
    setHighlight(EdgeHighlight{true, edge, r});
}

void GridGestures::press(int32_t x, int32_t y) {
    const GridPoint p{x, y};
    longPressDone_ = false;
    currentPoint_ = pressPoint_ = p;
    // A press that starts no drag must not continue an earlier one.
    endDrag();
    // Both kinds of press set the index only on a hit, and pressStroke tests for -1 afterwards, so
    // the old value must go first.
    pressedIndex_ = -1;
    if (mode_ == Mode::Normal)
        pressNormal(p);
    else
        pressStroke(p);
}

void GridGestures::pressNormal(GridPoint p) {
    Field* f = grid_.fieldPtrAt(p.x, p.y);
    if (!f)
        return;
    const Rect& r = f->cellRect;
    // Only a press in the interior can become a tap, an exchange or a long press; one near the
    // border starts no timer and leaves pressedIndex_ at -1.
    if (FieldGrid::contains(FieldGrid::shrunk(r, kBorderReach), p)) {
        pressedIndex_ = longPressField_ = static_cast<int32_t>(f->index());
        timer_.restart();
        longPressPoint_ = p;
        f->pressed = 1;
        view_->drawPressed(*f);
        return;
    }
    // The nearest border; on a tie left before right before top before bottom.
    const int32_t distances[4] = {p.x - r.left, r.right - p.x, p.y - r.top, r.bottom - p.y};
    int best = 0;
    for (int e = 1; e < 4; ++e) {
        // The strict comparison keeps the earlier edge on a tie: distances 3, 90, 3, 40 leave best
        // at 0.
        if (distances[e] < distances[best])
            best = e;
    }
    dragField_ = f;
    // The index is cast straight to an edge, so the order of the distances must match the
    // numbering of FieldEdge.
    dragEdge_ = static_cast<FieldEdge>(best);
    dragAnchor_ = p;
    startHighlight(*f, dragEdge_);
}

// A miss, including a press too close to a field's border, starts no timer but is still a valid
// start for a stroke, because release uses pressPoint_ and not this index.
void GridGestures::pressStroke(GridPoint p) {
    FieldPool& pool = grid_.pool();
    for (std::size_t i = 0; i < pool.size(); ++i) {
        const Field& f = pool.field(i);
        if (!f.isSpare() && FieldGrid::contains(FieldGrid::shrunk(f.cellRect, kStrokeInset), p))
            pressedIndex_ = static_cast<int32_t>(i);
    }
    if (pressedIndex_ == -1)
        return;
    longPressField_ = pressedIndex_;
    timer_.restart();
    longPressPoint_ = p;
}

void GridGestures::longPressTimeout() {
    timer_.stop();
    // Only the position at the timeout counts: a stylus that has moved from (50, 60) to (51, 60)
    // gets no menu, and one that wandered and came back does.
    if (!(currentPoint_ == longPressPoint_))
        return;
    longPressDone_ = true;
    // With no pressed field left, the coming release can neither tap nor exchange.
    pressedIndex_ = -1;
    Field* f = field(longPressField_);
    if (!f || f->isSpare())
        return;
    if (mode_ == Mode::Normal) {
        f->pressed = 0;
        view_->drawRaised(*f);
    }
    view_->openContextMenu(*f, longPressPoint_);
}

void GridGestures::move(int32_t x, int32_t y) {
    if (inputSuspended_)
        return;
    const GridPoint p{x, y};
    currentPoint_ = p;
    if (mode_ != Mode::Normal)
        return;
    // With a height of 320 these bands are y up to 10 and from 309 on. Only the highlight goes;
    // the drag continues, and its next successful step may highlight again.
    if (y <= kTopBand || y >= clientHeight_ - kBottomBand)
        clearHighlight();
    if (dragging())
        drag(p);
}

void GridGestures::drag(GridPoint p) {
    const bool across = isHorizontal(dragEdge_);
    const int32_t moved = across ? p.x - dragAnchor_.x : p.y - dragAnchor_.y;
    // The distance must exceed the limit: 64 pixels across do nothing and 65 make a step. A move
    // makes at most one step however far it went, and later moves catch up from the advanced
    // anchor.
    if (std::abs(moved) > (across ? kColumnDrag : kRowDrag))
        dragStep(moved > 0 ? 1 : -1);
}

// Moves the edge by one cell in the given direction and returns whether the grid accepted it. A
// refused step leaves the anchor where it was, so the next move tries again.
bool GridGestures::dragStep(int step) {
    if (!dragField_)
        return false;
    const bool across = isHorizontal(dragEdge_);
    bool moved = grid_.moveEdge(*dragField_, dragEdge_, step);
    if (!moved && dragField_->isSpare()) {
        // The dragged field vanished in an earlier step: carry on with the one that took its
        // place, when it spans the same rows (or columns).
        Field* other = grid_.fieldPtrAt(dragAnchor_.x, dragAnchor_.y);
        // The spare field still holds its last rectangle, which is what the field now under the
        // anchor is compared with. The reference stays bound to that old field after dragField_
        // changes.
        const Rect& old = dragField_->cellRect;
        if (other && (across ? (other->cellRect.top == old.top && other->cellRect.bottom == old.bottom)
                             : (other->cellRect.left == old.left && other->cellRect.right == old.right))) {
            dragField_ = other;
            moved = grid_.moveEdge(*dragField_, dragEdge_, step);
        }
    }
    if (!moved)
        return false;
    // The anchor advances by a whole cell, not to the stylus, so it keeps pace with the edge and
    // the remaining distance counts towards the next step.
    if (across)
        dragAnchor_.x += step * FieldGrid::kCellWidth;
    else
        dragAnchor_.y += step * FieldGrid::kCellHeight;
    // The step may have resized or replaced fields, so the highlight takes its rectangle from
    // whichever field is now under the anchor.
    if (Field* under = grid_.fieldPtrAt(dragAnchor_.x, dragAnchor_.y))
        startHighlight(*under, dragEdge_);
    else
        clearHighlight();
    return true;
}

// Returns the pressed field when the stylus was lifted over it, which makes the gesture a tap.
// Over another field it exchanges the two and returns null; a drop on the target's outer rim of 3
// pixels changes nothing, so a slip just across a border is harmless.
Field* GridGestures::resolveRelease(GridPoint p, bool& exchanged) {
    exchanged = false;
    Field* pressed = field(pressedIndex_);
    Field* target = grid_.fieldPtrAt(p.x, p.y);
    if (!pressed || pressed->isSpare() || !target)
        return nullptr;
    if (target == pressed)
        return pressed;
    if (FieldGrid::contains(FieldGrid::shrunk(target->cellRect, kDropInset), p)) {
        grid_.exchange(*pressed, *target);
        exchanged = true;
        view_->drawRaised(*target);
    }
    return nullptr;
}

void GridGestures::release(int32_t x, int32_t y) {
    const GridPoint p{x, y};
    // A lifted stylus is no long press, whenever the timer would have fired.
    timer_.stop();
    currentPoint_ = {-1, -1};
    Field* tapped = nullptr;
    bool edited = false;
    bool exchanged = false;
    if (mode_ == Mode::Normal) {
        clearHighlight();
        // The grid was already changed step by step during the moves, so ending a drag has nothing
        // left to apply.
        endDrag();
        Field* pressed = field(pressedIndex_);
        // Border drags, presses that hit no field and completed long presses all end here.
        if (!pressed) {
            pressedIndex_ = -1;
            return;
        }
        tapped = resolveRelease(p, exchanged);
        pressed->pressed = 0;
        view_->drawRaised(*pressed);
    } else {
        // The stroke is tried before the index is checked, since it may begin outside every
        // field's inset. Only a stroke that changed nothing can still count as a tap or an
        // exchange.
        edited = mode_ == Mode::Pen ? grid_.penCut(pressPoint_, p) : grid_.eraserJoin(pressPoint_, p);
        if (pressedIndex_ == -1)
            return;
        if (!edited)
            tapped = resolveRelease(p, exchanged);
    }
    pressedIndex_ = -1;
    if (!tapped || longPressDone_ || edited || !tapped->tapAction)
        return;
    // The action may rebind this very field; it must not run from inside the field's copy.
    const TapAction action = tapped->tapAction;
    action();
}

} // namespace korv
