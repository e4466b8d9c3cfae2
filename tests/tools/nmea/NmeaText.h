#pragma once

// Builds NMEA sentences with a correct checksum for the tests.

#include "positioning/NmeaLogWriter.h"

#include <string>

namespace korv::nmea::test {

// "$" + body + "*HH\r\n", HH being the exclusive-or of the body's bytes.
inline std::string sentence(const std::string& body) {
    return korvtest::withChecksum(body);
}

// One second of a receiver with a 3D fix, every sentence the decoder knows plus one it skips.
inline std::string sampleEpoch() {
    return sentence("GPRMC,125106,A,3854.5087,N,07726.4523,W,12.5,271.3,241011,10.5,W,A") +
           sentence("GPGGA,125106,3854.5087,N,07726.4523,W,1,10,2.0,268.8,M,-33.9,M,,") +
           sentence("GPGSA,A,3,03,07,08,11,13,16,19,23,24,28,,,3.6,2.0,3.0") +
           sentence("GPGSV,3,1,10,03,41,050,46,07,60,317,49,08,34,315,45,11,35,148,45") +
           sentence("GPGSV,3,2,10,13,38,213,45,16,27,068,43,19,72,076,50,23,09,182,37") +
           sentence("GPGSV,3,3,10,24,06,166,35,28,09,271,36") +
           sentence("GPVTG,0.0,T,10.5,M,0.0,N,0.0,K") +
           sentence("GPGLL,3854.5090,N,07726.4520,W,125107,A") + sentence("PGRMZ,882,f,3");
}

} // namespace korv::nmea::test
