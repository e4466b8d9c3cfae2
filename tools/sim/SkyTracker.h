#pragma once

#include "tools/sim/Constellation.h"
#include "tools/sim/RandomSource.h"
#include "tools/sim/SatelliteDirection.h"
#include "tools/sim/SkyReport.h"

#include <array>
#include <cstdint>
#include <vector>

namespace korv::sim {

// The receiver's twelve channels: which satellites it lists, which it hears, which it uses.
// During the start-up phase it searches for every satellite its almanac puts above the
// horizon and acquires them one by one, using none. Later a satellite is heard unless the
// surroundings hide it, used when its signal is strong enough, and dropped from the list once
// it has been lost for a while. A fix needs four used satellites and a geometry that gives a
// position.
class SkyTracker {
  public:
    static constexpr int kChannels = 12;
    static constexpr double kHorizonDegrees = 5.0;
    static constexpr int kUsableSnr = 28;
    static constexpr int64_t kLostSeconds = 20; // a lost satellite keeps its channel this long

    SkyTracker(RandomSource random, int startUpSeconds);

    void observe(const std::vector<SatelliteDirection>& above, double skyMaskDegrees,
                 int64_t secondsSinceStart, SkyReport& out);

  private:
    bool heard(const SatelliteDirection& s, double skyMaskDegrees, int64_t secondsSinceStart) const;
    void chooseChannels(const std::vector<SatelliteDirection>& above, double skyMaskDegrees,
                        int64_t secondsSinceStart);
    int signalStrength(double elevation);

    RandomSource random_;
    int startUpSeconds_;
    std::array<double, Constellation::kSatellites + 1> acquiredAt_{};
    std::array<int64_t, Constellation::kSatellites + 1> lastHeard_{};
    std::vector<SatelliteDirection> listed_;
    std::vector<SatelliteDirection> used_;
};

} // namespace korv::sim
