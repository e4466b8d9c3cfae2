#pragma once

#include "tools/sim/Constellation.h"
#include "tools/sim/Dop.h"
#include "tools/sim/SatelliteSystem.h"
#include "tools/sim/RandomSource.h"
#include "tools/sim/SatelliteDirection.h"
#include "tools/sim/SkyReport.h"

#include <array>
#include <cstdint>
#include <vector>

namespace korv::sim {

// The receiver's twelve channels for one satellite system: which satellites it lists, which
// it hears, which it uses. During the start-up phase it searches for every satellite its
// almanac puts above the horizon and acquires them one by one, using none. Later a satellite
// is heard unless the surroundings hide it, used when its signal is strong enough, and dropped
// from the list once it has been lost for a while. Whether the used satellites of all systems
// give a fix is the receiver's to judge (fixFrom).
class SkyTracker {
  public:
    static constexpr int kChannels = 12;
    static constexpr double kHorizonDegrees = 5.0;
    static constexpr int kUsableSnr = 28;
    static constexpr int64_t kLostSeconds = 20; // a lost satellite keeps its channel this long

    SkyTracker(RandomSource random, int startUpSeconds,
               const SatelliteSystem& system = SatelliteSystem::gps());

    // The channels and the used satellites of this epoch; used also receives their directions.
    void observe(const std::vector<SatelliteDirection>& above, double skyMaskDegrees,
                 int64_t secondsSinceStart, SkyReport& out, std::vector<SatelliteDirection>& used);

    // A fix needs four used satellites and a geometry that gives a position.
    static bool fixFrom(const std::vector<SatelliteDirection>& used, Dop& dop);

  private:
    bool heard(const SatelliteDirection& s, double skyMaskDegrees, int64_t secondsSinceStart) const;
    void chooseChannels(const std::vector<SatelliteDirection>& above, double skyMaskDegrees,
                        int64_t secondsSinceStart);
    int signalStrength(double elevation);
    size_t slot(int prn) const { return static_cast<size_t>(prn - firstPrn_ + 1); }

    RandomSource random_;
    int startUpSeconds_;
    int firstPrn_;
    std::vector<double> acquiredAt_;
    std::vector<int64_t> lastHeard_;
    std::vector<SatelliteDirection> listed_;
};

} // namespace korv::sim
