#pragma once

#include "resources/Language.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korv::trip {

// What the command line asked for.
struct TripOptions {
    std::string log;             // the NMEA log (*.nm) to replay
    std::vector<int32_t> fields; // meanings, one field each; empty: the default dashboard
    int64_t every = 0;           // also report every N ticks; 0: only at the end
    // The targets new acceleration and travel fields get; 0: the program's defaults
    // (100 km/h, 402 m).
    double accelTargetKmh = 0.0;
    double travelTargetMetres = 0.0;
    std::string layout;     // a layout file (*.fl) instead of the fields above
    std::string saveLayout; // where the dashboard is saved after the replay
    std::string settings;   // a settings file (*.set) read before the replay
    std::string saveSettings; // where the settings are saved after the replay
    // --current-track: the drive recorded as the program records the current track with
    // "Log current track" and "Write to the file" on, with these rules.
    std::string currentTrack;
    double trackAngle = 5.0;     // degrees
    double trackStep = 30.0;     // metres
    double trackAnyway = 200.0;  // metres
    std::string csvFolder;       // the four CSV trip logs go there
    bool json = false;
    Language language = Language::English;
    bool help = false;
};

} // namespace korv::trip
