#pragma once

#include "recording/RecordingRules.h"

#include <cstdint>

namespace korv {

// Whether the current track is recorded, and the rules of the two recorders.
struct RecordingSettings {
    int32_t logCurrentTrack = 0;
    RecordingRules currentTrack = RecordingRules::make(5.0, 30.0, 200.0);
    RecordingRules trackBack = RecordingRules::make(5.0, 30.0, 200.0);

    bool operator==(const RecordingSettings&) const = default;
};

} // namespace korv
