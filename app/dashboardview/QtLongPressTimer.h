#pragma once

#include "dashboard/GridGestures.h"

#include <QTimer>

#include <functional>

namespace korv {

// Timer 2 of the dashboard: one shot of 400 ms that tells the gestures a press has lasted.
class QtLongPressTimer : public LongPressTimer {
public:
    explicit QtLongPressTimer(std::function<void()> fired);

    void restart() override { timer_.start(); }
    void stop() override { timer_.stop(); }
    bool isActive() const { return timer_.isActive(); }
    int interval() const { return timer_.interval(); }

private:
    QTimer timer_;
};

} // namespace korv
