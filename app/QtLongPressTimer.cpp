/*
 * Calls the given function once per start of the timer, after kMilliseconds have passed.
 */
#include "app/QtLongPressTimer.h"

namespace korv {

QtLongPressTimer::QtLongPressTimer(std::function<void()> fired) {
    timer_.setSingleShot(true);
    timer_.setInterval(kMilliseconds);
    QObject::connect(&timer_, &QTimer::timeout, [fired = std::move(fired)] { fired(); });
}

} // namespace korv
