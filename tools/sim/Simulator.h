#pragma once

#include "tools/sim/Constellation.h"
#include "tools/sim/CoordinateEncoder.h"
#include "tools/sim/EpochRecord.h"
#include "tools/sim/PositionNoise.h"
#include "tools/sim/SatelliteDirection.h"
#include "tools/sim/SimOptions.h"
#include "tools/sim/SkyTracker.h"
#include "tools/sim/Vehicle.h"

#include <cstdint>
#include <vector>

namespace korv::sim {

// Runs the journey epoch by epoch: the vehicle waits while the receiver starts up, then
// drives; at every fix interval the sky of each satellite system is observed, the position error is applied and the
// result is rounded to what the sentences can hold. Nothing is kept between epochs but the
// state of the models, so any length of log takes the same memory.
class Simulator {
  public:
    explicit Simulator(const SimOptions& options);

    // Fills the next epoch; false once the duration is used up.
    bool next(EpochRecord& out);

  private:
    void advanceTo(int64_t elapsed);
    void fill(EpochRecord& out);

    SimOptions options_;
    Vehicle vehicle_;
    struct System {
        const SatelliteSystem* system;
        Constellation constellation;
        SkyTracker tracker;
    };
    void observeSky(EpochRecord& out);

    std::vector<System> systems_;
    PositionNoise noise_;
    CoordinateEncoder encoder_;
    std::vector<SatelliteDirection> above_;
    std::vector<SatelliteDirection> used_;
    int64_t elapsed_ = 0; // seconds since the start of the log
    int64_t driven_ = 0;  // seconds the vehicle has moved
};

} // namespace korv::sim
