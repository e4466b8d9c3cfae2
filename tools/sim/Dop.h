#pragma once

namespace korv::sim {

// Dilutions of precision of one fix.
struct Dop {
    double pdop = 0.0;
    double hdop = 0.0;
    double vdop = 0.0;
};

} // namespace korv::sim
