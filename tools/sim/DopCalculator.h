#pragma once

#include "tools/sim/Dop.h"
#include "tools/sim/SatelliteDirection.h"

#include <vector>

namespace korv::sim {

// Dilution of precision from the geometry of the satellites in a fix: the diagonal of
// (G^T G)^-1, where each row of G is the line of sight (east, north, up) and the clock term.
class DopCalculator {
  public:
    // False with fewer than four satellites or a geometry that fixes no position.
    static bool compute(const std::vector<SatelliteDirection>& used, Dop& out);
};

} // namespace korv::sim
