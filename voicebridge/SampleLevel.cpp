/*
 * Finds the largest absolute sample value in a little-endian 16-bit block and scales it; an empty
 * block gives 0.
 */
#include "voicebridge/SampleLevel.h"

#include <QtEndian>

#include <cstdlib>

namespace korv {

double SampleLevel::peak(const char* samples, qint64 bytes) {
    int highest = 0;
    for (qint64 at = 0; at + 1 < bytes; at += 2) {
        const int value = std::abs(static_cast<int>(qFromLittleEndian<qint16>(samples + at)));
        if (value > highest)
            highest = value;
    }
    // The sample -32768 has the magnitude 32768, which would give slightly more than 1 without
    // this cap.
    return highest >= 32767 ? 1.0 : highest / 32767.0;
}

} // namespace korv
