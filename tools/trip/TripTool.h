#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace korv::trip {

// The command itself: reads the options, replays the log and writes the reports. Exit codes:
// 0 done, 1 a file could not be used (the log, a settings or layout file, or the layout could
// not be saved), 2 a bad command line.
class TripTool {
  public:
    static constexpr int kOk = 0;
    static constexpr int kReplayFailed = 1;
    static constexpr int kBadUsage = 2;

    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

} // namespace korv::trip
