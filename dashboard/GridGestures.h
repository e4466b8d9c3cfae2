#pragma once

#include "dashboard/FieldGrid.h"
#include "dashboard/Rect.h"

#include <cstdint>

namespace korv {

class Field;

// The one-shot long-press timer (timer 2 of the dashboard). The view runs a real one; tests a
// fake that they fire by hand.
class LongPressTimer {
public:
    static constexpr int32_t kMilliseconds = 400;
    virtual ~LongPressTimer() = default;
    virtual void restart() = 0; // (re)starts the 400 ms count
    virtual void stop() = 0;
};

// The strip drawn along the edge being dragged.
struct EdgeHighlight {
    static constexpr uint8_t kRed = 115;
    static constexpr uint8_t kGreen = 131;
    static constexpr uint8_t kBlue = 249;

    bool active = false;
    FieldEdge edge = FieldEdge::Left;
    Rect fieldRect;

    // The 8-pixel band inside the field along the edge, shrunk by 2 pixels; empty when inactive.
    Rect strip() const;
    bool operator==(const EdgeHighlight&) const = default;
};

// What the gestures ask of the view: drawing the pressed and raised looks and the highlight,
// and opening a field's context menu. Everything does nothing here.
class GestureView {
public:
    virtual ~GestureView() = default;
    virtual void drawPressed(Field&) {}
    virtual void drawRaised(Field&) {}
    // The highlight changed from `before` to `after`: both strips need repainting.
    virtual void highlightChanged(const EdgeHighlight& /*before*/, const EdgeHighlight& /*after*/) {}
    // The long press: the field's context menu at the point. The menu is the view's; the
    // command it returns goes to the field (Field::handleCommand).
    virtual void openContextMenu(Field&, GridPoint) {}
};

// The stylus on the dashboard: press, move, release and the long-press timer, in normal, pen
// or eraser mode. A mouse is fed in the same way, and a touch is a stylus. All layout changes
// go through the grid; the tap actions are the fields' own.
class GridGestures {
public:
    enum class Mode { Normal, Pen, Eraser };

    // A press within this many pixels of a field's border drags the border instead.
    static constexpr int32_t kBorderReach = 8;
    // The pressed look and the drop target: the rectangle shrunk by this many pixels.
    static constexpr int32_t kDropInset = 3;
    // Pen and eraser strokes start at least this far inside a field.
    static constexpr int32_t kStrokeInset = 10;
    // A drag moves the edge once the stylus is this far past the anchor.
    static constexpr int32_t kColumnDrag = 64;
    static constexpr int32_t kRowDrag = 29;

    GridGestures(FieldGrid& grid, LongPressTimer& timer, GestureView* view = nullptr);

    void setView(GestureView* view);
    // The view's client size, for the highlight's border rule and the drag's dead bands.
    void setClientSize(int32_t width, int32_t height);

    Mode mode() const { return mode_; }
    // The tool-bar commands: each turns its own mode on or off and the other one off.
    void togglePen();
    void toggleEraser();

    // While the view's stylus input is suspended, moves are ignored.
    void setInputSuspended(bool suspended) { inputSuspended_ = suspended; }

    void press(int32_t x, int32_t y);
    void move(int32_t x, int32_t y);
    void release(int32_t x, int32_t y);
    // Timer 2 fired.
    void longPressTimeout();

    // The interaction state, as the view and the tests see it.
    int32_t pressedIndex() const { return pressedIndex_; }
    int32_t longPressField() const { return longPressField_; }
    bool longPressDone() const { return longPressDone_; }
    GridPoint pressPoint() const { return pressPoint_; }
    GridPoint currentPoint() const { return currentPoint_; }
    bool dragging() const { return dragAnchor_.x >= 0; }
    FieldEdge dragEdge() const { return dragEdge_; }
    int32_t dragFieldIndex() const;
    GridPoint dragAnchor() const { return dragAnchor_; }
    const EdgeHighlight& highlight() const { return highlight_; }

private:
    void pressNormal(GridPoint p);
    void pressStroke(GridPoint p);
    void startHighlight(const Field& field, FieldEdge edge);
    void clearHighlight();
    void setHighlight(const EdgeHighlight& h);
    void drag(GridPoint p);
    bool dragStep(int step);
    Field* resolveRelease(GridPoint p, bool& exchanged);
    void endDrag();
    Field* field(int32_t index) const;

    FieldGrid& grid_;
    LongPressTimer& timer_;
    GestureView noView_;
    GestureView* view_;
    int32_t clientWidth_;
    int32_t clientHeight_;
    Mode mode_ = Mode::Normal;
    bool inputSuspended_ = false;

    GridPoint pressPoint_{-1, -1};
    GridPoint currentPoint_{-1, -1};
    GridPoint longPressPoint_{-1, -1};
    int32_t pressedIndex_ = -1;
    int32_t longPressField_ = -1;
    bool longPressDone_ = false;
    Field* dragField_ = nullptr;
    FieldEdge dragEdge_ = FieldEdge::Left;
    GridPoint dragAnchor_{-1, -1};
    EdgeHighlight highlight_;
};

} // namespace korv
