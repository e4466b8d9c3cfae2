#pragma once

#include <cstdint>
#include <string_view>

namespace korv::sim {

// One satellite system as the simulated receiver sees it: the talker of its NMEA sentences,
// its number in NMEA 4.10's GSA, its orbits (circular, in evenly spaced planes) and the
// numbers its satellites carry in GSV and GSA, NMEA's own: GPS 1-32, GLONASS 65-88, Galileo
// 1-24, BeiDou 19-42 (its medium orbits), QZSS 1-4, NavIC 1-7.
struct SatelliteSystem {
    std::string_view talker;
    int systemId;
    int satellites;
    int planes;
    double inclinationDegrees;
    double orbitRadius;               // metres
    double revolutionsPerSiderealDay;
    int firstPrn;

    // The system of a talker; null for "GN" and any other.
    static const SatelliteSystem* byTalker(std::string_view talker);
    static const SatelliteSystem& gps();
};

} // namespace korv::sim
