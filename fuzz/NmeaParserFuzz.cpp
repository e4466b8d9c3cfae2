// Feeds arbitrary bytes to a fresh parser in reads whose sizes the first two bytes choose, and
// checks what must hold for any input.

#include "positioning/NmeaParser.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <numbers>

namespace {

void require(bool condition) {
    if (!condition)
        std::abort();
}

void checkRecord(const GPSInfo& r) {
    for (double v : {r.course, r.speedKnots, r.altitude, r.altitudePgrmz, r.vdop, r.hdop, r.pdop})
        require(std::isfinite(v));
    if (r.position.isValid()) {
        require(r.position.latitude.value >= -std::numbers::pi / 2 &&
                r.position.latitude.value <= std::numbers::pi / 2);
        require(r.position.longitude.value > -std::numbers::pi &&
                r.position.longitude.value <= std::numbers::pi);
    }
    require(r.fixDateTime.status == OleDateTime::Valid);
    require(r.fixInterval >= 0 && r.fixInterval <= 15);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    // First byte: the read size (0 = everything at once); second: whether sizes vary.
    const size_t chunk = data[0];
    uint32_t state = data[1];
    const bool varying = (data[1] & 1) != 0;
    const char* text = reinterpret_cast<const char*>(data + 2);
    const size_t length = size - 2;

    GPSInfo record;
    sentrel::NmeaParser parser(record);
    size_t at = 0;
    while (at < length) {
        size_t n = chunk == 0 ? length : chunk;
        if (varying) {
            state = state * 1103515245u + 12345u;
            n = 1 + (state >> 16) % (chunk + 1);
        }
        if (n > length - at)
            n = length - at;
        const int32_t flags = parser.parse(text + at, n);
        require((flags & ~0x3F) == 0);
        const std::string& pending = parser.pendingText();
        require(pending.size() <= sentrel::NmeaParser::kLookahead);
        require(pending.empty() || pending[0] == '$');
        checkRecord(record);
        at += n;
    }
    return 0;
}
