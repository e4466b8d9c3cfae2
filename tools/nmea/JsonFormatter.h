#pragma once

#include "positioning/sentrel2.h"

#include <cstdint>
#include <string>

namespace korv::nmea {

// One JSON object, on one line without the line end, describing the record after one parse
// call. Numbers are written in the C locale; anything not finite becomes null.
class JsonFormatter {
public:
    static std::string format(uint64_t bytes, int32_t flags, const GPSInfo& record);
    // The same with another first key than "bytes", e.g. "poll".
    static std::string format(const char* counter, uint64_t count, int32_t flags,
                              const GPSInfo& record);

    // The letter fields as JSON: null for a zero byte (never stored), "" for a blank (the
    // field was empty), otherwise a one-character string, escaped where JSON needs it.
    static std::string letter(char c);
    static std::string number(double value, int significantDigits);
    static std::string fixed(double value, int decimals);

private:
    static std::string satellites(const GPSInfo& record);
    static std::string usedPrns(const GPSInfo& record);
};

} // namespace korv::nmea
