#pragma once

#include <vector>

namespace korv::sim {

// One receiver channel as the satellites-in-view messages show it.
struct ChannelReport {
    static constexpr int kNoSignal = -1;

    int prn = 0;
    int elevation = 0; // whole degrees
    int azimuth = 0;   // whole degrees, 0..359
    int snr = kNoSignal;
};

// What the receiver knows about one system's sky at one epoch.
struct SkyReport {
    std::vector<ChannelReport> channels; // at most 12, in PRN order
    std::vector<int> usedPrns;           // in PRN order; none without a fix
};

} // namespace korv::sim
