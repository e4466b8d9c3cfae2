#pragma once

#include "tools/sim/EpochRecord.h"

#include <string>

namespace korv::sim {

// The trajectory file beside the log: one row per epoch. lat, lon, speed_knots, course_deg
// and altitude_m are the values written into the sentences (empty without a fix); the true_
// columns are the simulated truth before noise and rounding.
class TruthCsvWriter {
  public:
    static const char* header();
    static void row(const EpochRecord& epoch, std::string& out);
};

} // namespace korv::sim
