#pragma once

#include <cstdint>

#include <termios.h>

namespace sentrel {

// The four line settings a caller chooses, in the handheld's serial-settings encoding:
// byte size 5..8; parity 0 none, 1 odd, 2 even, 3 mark, 4 space; stop bits 0 one,
// 1 one and a half, 2 two.
struct SerialSettings {
    uint32_t baud = 4800;
    uint8_t byteSize = 8;
    uint8_t parity = 0;
    uint8_t stopBits = 0;

    // Writes the four settings into attributes read from the port and makes the input raw;
    // everything else stays. False, with the attributes unchanged, for a value a POSIX
    // terminal cannot take.
    bool applyTo(termios& attributes) const;
};

} // namespace sentrel
