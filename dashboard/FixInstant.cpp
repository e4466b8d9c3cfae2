/*
 * Turns a GPS record's time stamp into Unix seconds, preferring its date-time and using fixTime
 * when the status is not Valid or the conversion yields nothing.
 */
#include "dashboard/FixInstant.h"

#include "dashboard/CivilTime.h"
#include "positioning/sentrel2.h"

namespace korv {

int64_t FixInstant::secondsOf(const GPSInfo& record) {
    if (record.fixDateTime.status == OleDateTime::Valid) {
        if (const auto t = CivilTime::fromOleDate(record.fixDateTime))
            return t->toUnixSeconds();
    }
    return record.fixTime;
}

} // namespace korv
