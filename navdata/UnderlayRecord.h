#pragma once

#include "navdata/ByteReader.h"
#include "navdata/ByteWriter.h"
#include "navdata/CalibrationEntry.h"
#include "navdata/RouteMap.h"

#include <array>
#include <cstdint>
#include <vector>

namespace korv {

// The underlay picture's settings as the route map's record of the settings file and the
// image-set file both keep them: the colour depth, and the two calibration entries written as
// the point of entry 1, the point of entry 2, pixel x, y of entry 1, pixel x, y of entry 2.
class UnderlayRecord {
public:
    using Entries = std::array<CalibrationEntry, 2>;

    // The first two of the route map's entries; one it lacks is an invalid point on pixel 0, 0.
    static void writeCalibration(const std::vector<CalibrationEntry>& calibration, ByteWriter& out);
    // False when the record is cut short (the reader is then in its failed state).
    static bool readCalibration(Entries& entries, ByteReader& in);
    // What the route map takes of the entries read: those with a valid point, and the scale
    // they give.
    static void applyCalibration(const Entries& entries, RouteMap& map);

    // The picture's depths are 16 and 8 bits per pixel; any other stored number is 4.
    static int32_t colourDepth(int32_t stored);
};

} // namespace korv
