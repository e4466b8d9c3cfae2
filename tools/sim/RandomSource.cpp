#include "tools/sim/RandomSource.h"

#include <cmath>
#include <numbers>

namespace korv::sim {

namespace {

// SplitMix64 finaliser: spreads nearby seeds over unrelated engine states.
uint64_t mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

} // namespace

RandomSource::RandomSource(uint64_t seed) : engine_(mix(seed)) {}

RandomSource RandomSource::stream(uint64_t seed, uint64_t purpose) {
    return RandomSource(mix(seed) ^ mix(purpose * 0xD1B54A32D192ED03ull));
}

double RandomSource::uniform() {
    // The top 53 bits make every double in [0, 1) on the 2^-53 grid equally likely.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

double RandomSource::uniform(double low, double high) {
    return low + (high - low) * uniform();
}

int RandomSource::uniformInt(int low, int high) {
    const double span = static_cast<double>(high) - low + 1.0;
    const int value = low + static_cast<int>(std::floor(uniform() * span));
    return value > high ? high : value;
}

double RandomSource::normal() {
    if (hasSpare_) {
        hasSpare_ = false;
        return spare_;
    }
    // Box-Muller; 1 - u keeps the logarithm's argument in (0, 1].
    const double u = 1.0 - uniform();
    const double v = uniform();
    const double radius = std::sqrt(-2.0 * std::log(u));
    const double angle = 2.0 * std::numbers::pi * v;
    spare_ = radius * std::sin(angle);
    hasSpare_ = true;
    return radius * std::cos(angle);
}

} // namespace korv::sim
