#include "app/core/LoopVerticalSpeed.h"

namespace korv {

void LoopVerticalSpeed::update(GPSInfo& record) {
    if (!previousAltitude_)
        previousAltitude_ = record.altitude;
    // Standing still, the altitude wanders with the receiver's noise: neither the speed nor
    // the reference altitude follows it.
    if (record.speedKnots == 0.0)
        return;
    if (record.fixInterval > 0)
        record.verticalSpeed = (record.altitude - *previousAltitude_) / record.fixInterval;
    previousAltitude_ = record.altitude;
}

} // namespace korv
