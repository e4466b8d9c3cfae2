#include "app/dashboardview/QtLongPressTimer.h"

namespace korv {

QtLongPressTimer::QtLongPressTimer(std::function<void()> fired) {
    timer_.setSingleShot(true);
    timer_.setInterval(kMilliseconds);
    // A coarse timer may fire up to 5 % early, which would make a shorter hold a long press.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [fired = std::move(fired)] { fired(); });
}

} // namespace korv
