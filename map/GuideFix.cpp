/*
 * Copies position, course and speed from a receiver record into the guides' own form.
 */
#include "map/GuideFix.h"

#include "positioning/sentrel2.h"

namespace korv {

GuideFix GuideFix::from(const GPSInfo& record) {
    GuideFix fix;
    fix.position = record.position;
    fix.courseDegrees = record.course;
    fix.speedKnots = record.speedKnots;
    return fix;
}

} // namespace korv
