#pragma once

#include "tools/sim/RandomSource.h"
#include "tools/sim/SatelliteDirection.h"
#include "tools/sim/SatelliteSystem.h"

#include <cstdint>
#include <vector>

namespace korv::sim {

// The satellites of one system (GPS: circular orbits of half a sidereal day in six planes
// inclined at 55 degrees), seen from a point on a rotating spherical Earth. Satellites
// therefore rise and set over hours as they do in the real sky. The seed shifts the
// constellation in time, perturbs the slots a little and leaves one satellite out, as if it
// were unhealthy.
class Constellation {
  public:
    Constellation(RandomSource random, const SatelliteSystem& system);

    // The satellites at least horizonDegrees above the horizon at the given instant.
    void above(double latitudeDegrees, double longitudeDegrees, int64_t unixTime,
               double horizonDegrees, std::vector<SatelliteDirection>& out) const;

  private:
    struct Orbit {
        int prn;
        double node;  // right ascension of the ascending node, radians
        double phase; // argument of latitude at time 0, radians
    };

    std::vector<Orbit> orbits_;
    double timeShift_;
    double orbitRadius_;
    double meanMotion_;
    double inclination_;
};

} // namespace korv::sim
