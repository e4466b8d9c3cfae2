#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korv::sim {

// Everything the command line can set. The defaults give a ten-minute journey that starts
// at a fixed instant, so that a bare run is reproducible too.
struct SimOptions {
    int64_t durationSeconds = 600;
    int intervalSeconds = 1;
    double startLatitude = 55.7512;
    double startLongitude = 37.6184;
    int64_t startTime = 1780300800; // 2026-06-01T08:00:00Z
    double noiseMetres = 2.0;
    uint64_t seed = 1;
    bool pgrmz = false;
    int noFixSeconds = 30;
    int decimals = 4;
    // The talkers the receiver speaks with: "GN" for the combined solution (its GGA, RMC,
    // GLL and one GSA per system), each other one a satellite system with its own GSV series
    // (and GSA, without GN). Without GN the first talker sends the position sentences.
    std::vector<std::string> talkers{"GP"};
    std::string outputPath; // empty: standard output
    std::string truthPath;  // empty: beside the output, or none for standard output
    bool help = false;
};

} // namespace korv::sim
