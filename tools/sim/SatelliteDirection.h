#pragma once

namespace korv::sim {

// Where a satellite stands in the observer's sky.
struct SatelliteDirection {
    int prn = 0;
    double elevation = 0.0; // degrees above the horizon
    double azimuth = 0.0;   // degrees true, [0, 360)
};

} // namespace korv::sim
