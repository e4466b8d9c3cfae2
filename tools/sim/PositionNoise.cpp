/*
 * Holds an error in metres per axis, drawn at full spread at the start so the first fix is already
 * typical.
 */
#include "tools/sim/PositionNoise.h"

#include <cmath>

namespace korv::sim {

PositionNoise::PositionNoise(RandomSource random, double sigmaMetres)
    : random_(random), sigma_(sigmaMetres) {
    east_ = sigma_ * random_.normal();
    north_ = sigma_ * random_.normal();
    up_ = kVerticalFactor * sigma_ * random_.normal();
}

double PositionNoise::next(double value, double sigma, double seconds, double correlation) {
    const double keep = std::exp(-seconds / correlation);
    // The two weights keep the variance at sigma squared: 60 s at a 60 s correlation keeps 0.37 of
    // the old error and adds 0.93 sigma.
    return keep * value + std::sqrt(1.0 - keep * keep) * sigma * random_.normal();
}

void PositionNoise::advance(double seconds) {
    east_ = next(east_, sigma_, seconds, kHorizontalSeconds);
    north_ = next(north_, sigma_, seconds, kHorizontalSeconds);
    up_ = next(up_, kVerticalFactor * sigma_, seconds, kVerticalSeconds);
}

} // namespace korv::sim
