#pragma once

#include "geo/CachedGeoPoint.h"

#include <cstdint>

namespace korv {

// Ties one pixel of the underlay picture to a position on the ground.
struct CalibrationEntry {
    int32_t pixelX = 0;
    int32_t pixelY = 0;
    CachedGeoPoint position;
};

} // namespace korv
