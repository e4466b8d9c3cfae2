#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace korv::nmea {

class PollPacer;

// The whole command: options, input, decoding and output. Returns the exit status.
class NmeaTool {
public:
    static constexpr const char* kName = "korvantix-nmea";
    static constexpr int kExitOk = 0;
    static constexpr int kExitInput = 1;
    static constexpr int kExitUsage = 2;

    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    // The same with the time between the library's polls kept by pacer instead.
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   PollPacer* pacer);

private:
    static int decodeFile(const std::string& path, size_t chunk, bool json, std::ostream& out,
                          std::ostream& err);
};

} // namespace korv::nmea
