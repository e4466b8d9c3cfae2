#pragma once

#include <QRect>
#include <QSize>

namespace korv {

// The full-screen state of the dashboard view: which of the platform's bars full screen hides
// (bit 1 command bar, 2 taskbar, 4 input-panel button, 8 start icon) and whether it is on.
class FullScreenState {
public:
    static constexpr int kCommandBar = 1;
    static constexpr int kTaskbar = 2;
    static constexpr int kInputButton = 4;
    static constexpr int kStartIcon = 8;
    static constexpr int kAllParts = 15;
    static constexpr int kBarHeight = 26;

    explicit FullScreenState(int mask = kAllParts, bool on = true) : mask_(mask), on_(on) {}

    bool isOn() const { return on_; }
    // Sets the switch without applying it.
    void set(bool on) { on_ = on; }
    void toggle() { on_ = !on_; }
    int mask() const { return mask_; }

    bool hides(int part) const { return on_ && (mask_ & part) != 0; }
    // The frame's rectangle on a screen of this size.
    QRect frameRect(QSize screen) const;

private:
    int mask_;
    bool on_;
};

} // namespace korv
