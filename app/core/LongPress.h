#pragma once

#include <cstdint>

namespace korv {

struct PenPoint {
    int32_t x = -1;
    int32_t y = -1;
    bool operator==(const PenPoint&) const = default;
};

// The dashboard view's part of a press that may become a long press.
struct LongPressState {
    PenPoint currentPoint;   // -1, -1 while the stylus is up
    PenPoint longPressPoint; // where the long-press timer was started
    int32_t pressedIndex = -1;
    int32_t longPressField = -1;
    bool longPressDone = false; // the menu was opened, so lifting the stylus is no tap
};

// What the long-press timer needs of the dashboard view.
class LongPressView {
  public:
    virtual ~LongPressView() = default;

    virtual LongPressState& longPress() = 0;
    virtual void stopLongPressTimer() = 0;
    virtual void openFieldMenu(int32_t fieldIndex, PenPoint at) = 0;
};

} // namespace korv
