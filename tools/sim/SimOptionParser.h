#pragma once

#include "tools/sim/SimOptions.h"

#include <string>
#include <vector>

namespace korv::sim {

struct ParsedCommandLine {
    SimOptions options;
    std::string error; // empty when the command line is good
};

// Reads korvantix-sim's command line. Every option takes "--name value" or "--name=value";
// a value out of range is refused with a message that says what is allowed.
class SimOptionParser {
  public:
    static constexpr int64_t kLongestDuration = 31LL * 86400;
    static constexpr int kLongestInterval = 15;
    static constexpr int kLongestStartUp = 86400;
    static constexpr double kMostNoise = 1000.0;
    static constexpr double kHighestStartLatitude = 89.0;

    static ParsedCommandLine parse(const std::vector<std::string>& args);
    static const char* usage();
};

} // namespace korv::sim
