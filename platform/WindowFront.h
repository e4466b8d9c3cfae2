#pragma once

class QWidget;

namespace korv {

// Brings a top-level window in front of the others and gives it the keyboard, also where no
// window manager does that for a newly shown window (a kiosk, a car PC). Platforms without
// a window stack (off-screen pictures) are left alone rather than warned at.
class WindowFront {
public:
    static bool platformStacksWindows();
    static void bringToFront(QWidget& window);
};

} // namespace korv
