#pragma once

#include "navdata/ByteReader.h"
#include "navdata/ByteWriter.h"

#include <cstdint>

namespace korv {

// The thinning rules of one track recorder: a fix is looked at every stepDistance metres; a
// looked-at fix is kept when the track turned by more than turnAngle degrees, or when it lies
// anywayDistance metres or more from the last kept point.
struct RecordingRules {
    double stepDistance = 30.0;
    double turnThreshold = 0.0; // from turnAngle: k * |k|, k = cos((180 - angle) * pi / 180)
    double anywayDistance = 200.0;
    int32_t writeToFile = 0;
    double turnAngle = 0.0;

    static RecordingRules make(double angle, double step, double anyway, int32_t writeToFile = 0);

    // Clamps the angle to 0..180; the threshold follows the value as given.
    void setTurnAngle(double angle);

    // Archive form: double turnAngle, double stepDistance, double anywayDistance, int32
    // writeToFile.
    void write(ByteWriter& out) const;
    // Reads over these rules: the angle is taken only when 0 < angle < 180, each distance only
    // when greater than 0, the switch always. False when the bytes run out; then nothing changes.
    bool read(ByteReader& in);

    bool operator==(const RecordingRules&) const = default;
};

} // namespace korv
