#pragma once

namespace korv {

// The frame's switch that lives for the program run: day or night. (The layout pen and
// eraser are the dashboard gestures' modes.)
class FrameModes {
public:
    bool dayMode() const { return dayMode_; }
    void setDayMode(bool day) { dayMode_ = day; }
    void toggleDayMode() { dayMode_ = !dayMode_; }

private:
    bool dayMode_ = true;
};

} // namespace korv
