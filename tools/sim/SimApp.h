#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace korv::sim {

// The command itself: reads the options, runs the simulation and streams the log and the
// trajectory file out in blocks. Exit codes: 0 done, 1 an output could not be written,
// 2 a bad command line.
class SimApp {
  public:
    static constexpr int kOk = 0;
    static constexpr int kWriteFailed = 1;
    static constexpr int kBadUsage = 2;

    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

} // namespace korv::sim
