#pragma once

#include <cstdint>
#include <random>

namespace korv::sim {

// Seeded random numbers whose sequence is the same on every platform and library version:
// std::mt19937_64's output is fixed by the C++ standard, while the standard distributions
// are not, so the distributions are done here.
class RandomSource {
  public:
    explicit RandomSource(uint64_t seed);

    // An independent source for one part of the simulation, so that drawing more numbers in
    // one part (say, the sky) does not change the journey of another.
    static RandomSource stream(uint64_t seed, uint64_t purpose);

    double uniform();                        // [0, 1)
    double uniform(double low, double high); // [low, high)
    int uniformInt(int low, int high);       // low..high inclusive
    double normal();                         // mean 0, standard deviation 1

  private:
    std::mt19937_64 engine_;
    double spare_ = 0.0;
    bool hasSpare_ = false;
};

} // namespace korv::sim
