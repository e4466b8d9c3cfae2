#pragma once

#include "positioning/sentrel2.h"

#include <optional>

namespace korv {

// The variometer as the loop recomputes it after each poll with a GGA: the change of altitude
// over the fix interval since the previous moving fix. The library computes the same per
// sentence; the loop's value differs when one poll held several GGA sentences, and replaces it.
class LoopVerticalSpeed {
  public:
    void update(GPSInfo& record);

  private:
    std::optional<double> previousAltitude_;
};

} // namespace korv
