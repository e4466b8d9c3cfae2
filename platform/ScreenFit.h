#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace korv {

// Puts a top-level window where the user sees all of it: no larger than the free part of its
// screen (a handheld's screen may be smaller than a dialog's usual size), inside it, over the
// window it belongs to when there is one.
class ScreenFit {
public:
    // The free part of the screen the window is on (or its parent's, or the primary one).
    static QRect availableFor(const QWidget& window);
    // The size asked for, no larger than the area.
    static QSize bounded(QSize wanted, const QRect& area);
    // Where a window of this size goes: centred over the anchor, then moved into the area.
    static QRect placed(QSize size, const QRect& anchor, const QRect& area);
    // Resizes and moves the window to show it whole within the area. Its layout may squeeze
    // the contents below their minimum size when the area is smaller than that.
    static void fit(QWidget& window, QSize wanted, const QRect& area);
    static void fit(QWidget& window, QSize wanted);
    // Once the window is shown and a window manager has framed it, its frame (title bar and
    // borders) is taken into account too: the window shrinks and moves until the frame is on
    // the screen. Does nothing where no frame is added.
    static void keepFrameOnScreen(QWidget& window);
    static void refitFrame(QWidget& window);
};

} // namespace korv
