#pragma once

#include "tools/sim/Manoeuvre.h"
#include "tools/sim/RandomSource.h"

#include <cstddef>

namespace korv::sim {

// Chooses the journey's manoeuvres. They follow a fixed cycle (straight runs, turns, a climb,
// a stop, a descent, ...) so that even a ten-minute log has every kind of motion, while the
// seed draws their lengths, speeds, angles and surroundings.
class ManoeuvrePlanner {
  public:
    explicit ManoeuvrePlanner(RandomSource random);

    Manoeuvre next();

  private:
    Manoeuvre cruise(double minSeconds, double maxSeconds, double grade);
    double skyMask();

    RandomSource random_;
    size_t step_ = 0;
};

} // namespace korv::sim
