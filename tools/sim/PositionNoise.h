#pragma once

#include "tools/sim/RandomSource.h"

namespace korv::sim {

// A receiver's position error: it wanders slowly rather than jumping from fix to fix, so
// each axis is a first-order Gauss-Markov process with the given standard deviation.
// Height errors are larger than horizontal ones, as with real satellite geometry.
class PositionNoise {
  public:
    static constexpr double kHorizontalSeconds = 60.0; // correlation time
    static constexpr double kVerticalSeconds = 120.0;
    static constexpr double kVerticalFactor = 1.5;

    PositionNoise(RandomSource random, double sigmaMetres);

    void advance(double seconds);

    double east() const { return east_; }
    double north() const { return north_; }
    double up() const { return up_; }

  private:
    double next(double value, double sigma, double seconds, double correlation);

    RandomSource random_;
    double sigma_;
    double east_ = 0.0;
    double north_ = 0.0;
    double up_ = 0.0;
};

} // namespace korv::sim
