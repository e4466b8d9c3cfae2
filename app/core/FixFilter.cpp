/*
 * Sorts each polled record into good or not: a good one is stored as the memory and left
 * unchanged, while any other has its position and course overwritten from the memory.
 */
#include "app/core/FixFilter.h"

namespace korv {

bool FixFilter::isPlausible(const GPSInfo& record) {
    return ValueRanges::speedKnots.contains(record.speedKnots) &&
           ValueRanges::course.contains(record.course);
}

bool FixFilter::isGood(const GPSInfo& record) {
    return isPlausible(record) && record.speedKnots * kKnotsToKmh >= kMinimumKmh && record.status != 'V' &&
           record.position.isValid() && record.hdop <= kMaximumHdop;
}

FixFilter::Memory FixFilter::take(const GPSInfo& record) {
    return {record.position.longitude, record.position.latitude, record.position.flags,
            record.course};
}

bool FixFilter::apply(GPSInfo& record, bool positionReported) {
    const bool good = positionReported && isGood(record);
    // While there is no memory yet, a reported position seeds it even at standstill; the writes
    // below then put the record's own values back.
    if (good || (positionReported && !lastGood_))
        lastGood_ = take(record);
    if (good)
        return true;
    if (!lastGood_)
        return false;
    record.position.longitude = lastGood_->longitude;
    record.position.latitude = lastGood_->latitude;
    record.position.flags = lastGood_->flags;
    record.course = lastGood_->course;
    return true;
}

} // namespace korv
