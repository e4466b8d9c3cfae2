#pragma once

namespace korv::sim {

// One piece of the journey. A cruise holds a speed for a while, possibly on a grade (a climb
// or a descent); a turn changes the heading; a stop brakes to a standstill and waits.
struct Manoeuvre {
    enum Kind { Cruise, Turn, Stop };

    Kind kind = Cruise;
    double durationSeconds = 0.0; // cruise
    double speed = 0.0;           // m/s: the cruise speed, or the highest speed in a turn
    double grade = 0.0;           // rise over run while cruising
    double turnDegrees = 0.0;     // signed, positive clockwise
    double turnRate = 0.0;        // degrees per second
    double dwellSeconds = 0.0;    // stop
    double skyMaskDegrees = 5.0;  // elevation below which buildings, trees or hills block
};

} // namespace korv::sim
