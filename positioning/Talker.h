#pragma once

#include <cstdint>

namespace sentrel {

// The talker of a sentence: the two characters after its '$' say which satellite system
// computed it. "GN" is a receiver's combined solution over several systems; BeiDou speaks as
// "GB" (NMEA 4.10 on) or "BD" (before). The order is the order in which satellites of equal
// signal are listed: GPS first.
enum class Talker : uint8_t { Gps, Glonass, Galileo, BeiDouGb, BeiDouBd, Qzss, Navic, Combined };

inline constexpr int kTalkers = 8;

// The talker of the identifier's first two characters; false for any other.
inline bool talkerOf(const char* id, Talker& out) {
    const char first = id[0];
    const char second = id[1];
    if (first == 'G') {
        switch (second) {
        case 'P': out = Talker::Gps; return true;
        case 'N': out = Talker::Combined; return true;
        case 'L': out = Talker::Glonass; return true;
        case 'A': out = Talker::Galileo; return true;
        case 'B': out = Talker::BeiDouGb; return true;
        case 'Q': out = Talker::Qzss; return true;
        case 'I': out = Talker::Navic; return true;
        default: return false;
        }
    }
    if (first == 'B' && second == 'D') {
        out = Talker::BeiDouBd;
        return true;
    }
    return false;
}

} // namespace sentrel
