#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace korv::nmea {

// The whole command: options, input, decoding and output. Returns the exit status.
class NmeaTool {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitInput = 1;
    static constexpr int kExitUsage = 2;

    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

} // namespace korv::nmea
