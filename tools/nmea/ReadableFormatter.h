#pragma once

#include "positioning/sentrel2.h"

#include <cstdint>
#include <string>

namespace korv::nmea {

// One line for a person, e.g.
// "2011-10-24 12:51:06Z A N38 54.50870 W077 26.45230 0.0 kn 0.0 deg 268.8 M sats 10/10 [RMC]".
class ReadableFormatter {
public:
    // True when the call accepted a sentence that carries a position (GLL, GGA or RMC).
    static bool isFix(int32_t flags);

    static std::string format(int32_t flags, const GPSInfo& record);

    // "N38 54.50870" / "W077 26.45230": degrees and minutes with five decimals.
    static std::string latitude(double radians);
    static std::string longitude(double radians);
    static std::string sentenceNames(int32_t flags);

private:
    static std::string degreesMinutes(double radians, char positive, char negative, int width);
};

} // namespace korv::nmea
