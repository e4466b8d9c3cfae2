#include "tools/sim/SatelliteSystem.h"

namespace korv::sim {

namespace {

constexpr double kGeosynchronous = 42'164'000.0;

// BeiDou speaks as "GB" since NMEA 4.10 and as "BD" before; both are the same sky.
constexpr SatelliteSystem kSystems[] = {
    {"GP", 1, 32, 6, 55.0, 26'560'000.0, 2.0, 1},
    {"GL", 2, 24, 3, 64.8, 25'510'000.0, 17.0 / 8.0, 65},
    {"GA", 3, 24, 3, 56.0, 29'600'000.0, 1.7, 1},
    {"GB", 4, 24, 3, 55.0, 27'906'000.0, 13.0 / 7.0, 19},
    {"BD", 4, 24, 3, 55.0, 27'906'000.0, 13.0 / 7.0, 19},
    {"GQ", 5, 4, 4, 43.0, kGeosynchronous, 1.0, 1},
    {"GI", 6, 7, 7, 29.0, kGeosynchronous, 1.0, 1},
};

} // namespace

const SatelliteSystem* SatelliteSystem::byTalker(std::string_view talker) {
    for (const SatelliteSystem& system : kSystems) {
        if (system.talker == talker)
            return &system;
    }
    return nullptr;
}

const SatelliteSystem& SatelliteSystem::gps() { return kSystems[0]; }

} // namespace korv::sim
