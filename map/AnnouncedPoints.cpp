#include "map/AnnouncedPoints.h"

#include <functional>
#include <string>

namespace korv {

namespace {

void mix(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// Equal doubles hash alike: -0.0 is 0.0.
std::size_t hashOf(double value) { return std::hash<double>{}(value == 0.0 ? 0.0 : value); }

} // namespace

// Over what equality compares: the texts, the position, the altitude and both times.
std::size_t AnnouncedPoints::Hash::operator()(const RoutePoint& p) const {
    const RoutePointData& d = p.data;
    std::size_t seed = std::hash<std::string>{}(d.name);
    mix(seed, std::hash<std::string>{}(d.symbol));
    mix(seed, std::hash<std::string>{}(d.sourceFile));
    mix(seed, std::hash<std::string>{}(d.voiceFile));
    mix(seed, hashOf(d.position.latitude.value));
    mix(seed, hashOf(d.position.longitude.value));
    mix(seed, hashOf(d.altitude));
    mix(seed, std::hash<int32_t>{}(d.time));
    mix(seed, std::hash<int32_t>{}(d.insideTime));
    return seed;
}

} // namespace korv
