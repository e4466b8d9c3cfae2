#pragma once

#include <cstdint>

namespace korv {

// Which buttons a voice recorder control shows for its style bits.
struct VoiceButtons {
    bool record = false;
    bool play = false;
    bool stop = false;
    bool ok = false;

    static VoiceButtons forStyle(uint32_t style);
};

} // namespace korv
