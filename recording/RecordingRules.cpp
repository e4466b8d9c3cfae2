/*
 * Builds, stores and restores the thinning rules of a track recorder. The turn angle is set
 * through one method, which derives the threshold with it, so the archive holds only the angle.
 */
#include "recording/RecordingRules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korv {

RecordingRules RecordingRules::make(double angle, double step, double anyway, int32_t write) {
    RecordingRules rules;
    rules.stepDistance = step;
    rules.anywayDistance = anyway;
    rules.writeToFile = write;
    rules.setTurnAngle(angle);
    return rules;
}

// Multiplying by the absolute value squares the cosine but keeps its sign: 60 degrees gives k =
// -0.5 and a threshold of -0.25, 120 degrees gives 0.25.
void RecordingRules::setTurnAngle(double angle) {
    const double k = std::cos((180.0 - angle) * std::numbers::pi / 180.0);
    turnThreshold = k * std::fabs(k);
    turnAngle = std::clamp(angle, 0.0, 180.0);
}

void RecordingRules::write(ByteWriter& out) const {
    out.writeDouble(turnAngle);
    out.writeDouble(stepDistance);
    out.writeDouble(anywayDistance);
    out.writeInt32(writeToFile);
}

// Values go into locals first and are checked once after the last read, so short input leaves the
// rules untouched. An out-of-range angle or distance keeps its present value without failing the
// read.
bool RecordingRules::read(ByteReader& in) {
    double angle = 0.0;
    double step = 0.0;
    double anyway = 0.0;
    int32_t write = 0;
    in.readDouble(angle);
    in.readDouble(step);
    in.readDouble(anyway);
    in.readInt32(write);
    if (!in.ok())
        return false;
    if (angle > 0.0 && angle < 180.0)
        setTurnAngle(angle);
    if (step > 0.0)
        stepDistance = step;
    if (anyway > 0.0)
        anywayDistance = anyway;
    writeToFile = write;
    return true;
}

} // namespace korv
