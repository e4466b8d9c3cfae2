#pragma once

#include "tools/sim/UtcInstant.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace korv::sim {

// Builds one NMEA 0183 sentence at the end of a buffer: '$', the address, the fields each
// after a comma, then '*', the two-digit hexadecimal XOR of every character between '$' and
// '*', and CR LF.
class NmeaLine {
  public:
    NmeaLine(std::string& out, std::string_view address);

    NmeaLine& field(std::string_view text);
    NmeaLine& field(char letter);
    NmeaLine& empty(int count = 1);
    NmeaLine& fixed(double value, int decimals);
    NmeaLine& integer(long long value, int width = 0);
    NmeaLine& time(const UtcInstant& instant);
    NmeaLine& date(const UtcInstant& instant);
    void finish();

    static unsigned checksum(std::string_view body);

  private:
    std::string& out_;
    size_t start_;
};

} // namespace korv::sim
