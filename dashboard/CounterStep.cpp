/*
 * Advances the counter stored in a field's area by one step, using the speed, altitude and fix
 * interval of the position record. Each step loads its slots, replaces unusable values, computes
 * and writes back; no state is kept outside the area. Averages and the odometer share one weighted
 * mean, and both timers share one tick rule. The travel run is split: its elapsed time grows in
 * accumulate, while its mean and distance come from travelDistance, which the caller runs
 * separately.
 */
#include "dashboard/CounterStep.h"

#include "dashboard/MeaningId.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korv {

namespace {

using L = CounterLayout;

constexpr int32_t kMaxSeconds = std::numeric_limits<int32_t>::max();

// A stored double that is not a number, or a count below zero, cannot be continued.
double finiteOrZero(double value) {
    return std::isfinite(value) ? value : 0.0;
}

int32_t saturatingAdd(int32_t a, int32_t b) {
    // Added in 64 bits so the sum cannot wrap: 2147483600 + 100 gives 2147483647. Only the upper
    // end is limited, so callers pass counts that are not negative.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return sum > kMaxSeconds ? kMaxSeconds : static_cast<int32_t>(sum);
}

// The mean and its seconds as stored; a mean that is not a number or a negative count (a
// damaged layout) starts the average over.
void loadMean(const CounterArea& area, CounterSlot<double> meanSlot,
              CounterSlot<int32_t> secondsSlot, double& mean, int32_t& seconds) {
    mean = area.get(meanSlot);
    seconds = area.get(secondsSlot);
    // Both are dropped together, since a mean without its seconds, or the reverse, has no meaning
    // as a weight.
    if (!std::isfinite(mean) || seconds < 0) {
        mean = 0.0;
        seconds = 0;
    }
}

void raiseMaximum(CounterArea& area, double sample) {
    const double maximum = finiteOrZero(area.get(L::Maximum::maximum));
    if (std::isfinite(sample) && sample > maximum)
        area.set(L::Maximum::maximum, sample);
    else
        area.set(L::Maximum::maximum, maximum);
}

// Adds a fixed quarter second per call, whatever the fix interval: four calls while armed and
// moving make one second. Calling it more often than once per tick would make the timer run fast.
void advanceTimer(CounterArea& area, CounterSlot<int32_t> armed, CounterSlot<double> elapsed,
                  const GPSInfo& record) {
    if (area.get(armed) != 1 || record.speedKnots == 0.0)
        return;
    const double next = finiteOrZero(area.get(elapsed)) + CounterStep::kTickSeconds;
    if (std::isfinite(next))
        area.set(elapsed, next);
}

} // namespace

// Weighs the old mean by its seconds and the sample by dt. A mean of 10 over 3 s and a sample of
// 20 for 1 s give (30 + 20) / 4 = 12.5 over 4 s. The stored seconds must not be negative.
bool CounterStep::addToMean(double& mean, int32_t& seconds, double sample, int32_t dt) {
    // With no seconds to weigh the sample by, there is nothing to average: with seconds
    // already counted the formula would give the old mean, and with none it would divide by
    // zero. Either way the step leaves everything as it was.
    if (dt <= 0 || !std::isfinite(sample))
        return false;
    const int64_t total = static_cast<int64_t>(seconds) + dt;
    // Once the count is full, further samples are refused and the mean stays where it is.
    if (total > kMaxSeconds)
        return false;
    const double next = (mean * seconds + sample * dt) / static_cast<double>(total);
    if (!std::isfinite(next))
        return false;
    mean = next;
    seconds = static_cast<int32_t>(total);
    return true;
}

// Does not call travelDistance, so a travel field handled through here alone gains time but no
// distance.
void CounterStep::accumulate(CounterArea& area, int32_t meaningId, const GPSInfo& record) {
    switch (meaningId) {
    case MeaningId::AverageSpeed:
        averageSpeed(area, record);
        break;
    case MeaningId::AverageSpeedWithStops:
        averageWithStops(area, record);
        break;
    case MeaningId::Odometer:
        odometer(area, record);
        break;
    case MeaningId::MaxSpeed:
        maxSpeed(area, record);
        break;
    case MeaningId::MaxAltitude:
        maxAltitude(area, record);
        break;
    case MeaningId::TimeToAccel:
        accelerationTime(area, record);
        break;
    case MeaningId::TravelTime:
        travelTime(area, record);
        break;
    default:
        break; // the minima and the stop-watch are only shown
    }
}

void CounterStep::averageSpeed(CounterArea& area, const GPSInfo& record) {
    double mean = 0.0;
    int32_t seconds = 0;
    loadMean(area, L::AverageSpeed::meanSpeed, L::AverageSpeed::countedSeconds, mean, seconds);
    // The result can be ignored: after a refusal the loaded values are written back, which also
    // stores any repair made by loadMean.
    addToMean(mean, seconds, record.speedKnots, record.fixInterval);
    area.set(L::AverageSpeed::meanSpeed, mean);
    area.set(L::AverageSpeed::countedSeconds, seconds);
}

void CounterStep::averageWithStops(CounterArea& area, const GPSInfo& record) {
    const int32_t dt = record.fixInterval;
    if (dt < 1)
        return;
    double mean = 0.0;
    int32_t seconds = 0;
    loadMean(area, L::AverageWithStops::meanSpeed, L::AverageWithStops::countedSeconds, mean,
             seconds);
    const double v = record.speedKnots;
    int32_t stopped = std::max(area.get(L::AverageWithStops::stopSeconds), 0);
    // A moving sample sets the standstill back to 0. With a threshold of 10 and fixes 1 s apart,
    // the tenth second at rest is still averaged in and the eleventh is not.
    stopped = v == 0.0 ? saturatingAdd(stopped, dt) : 0;
    // Standstill is averaged in until it lasts longer than the threshold; the seconds
    // already averaged stay.
    if (stopped <= area.get(L::AverageWithStops::restThreshold))
        addToMean(mean, seconds, v, dt);
    area.set(L::AverageWithStops::stopSeconds, stopped);
    area.set(L::AverageWithStops::meanSpeed, mean);
    area.set(L::AverageWithStops::countedSeconds, seconds);
}

void CounterStep::odometer(CounterArea& area, const GPSInfo& record) {
    if (area.get(L::Odometer::running) != 1)
        return;
    double mean = 0.0;
    int32_t seconds = 0;
    loadMean(area, L::Odometer::meanSpeed, L::Odometer::countedSeconds, mean, seconds);
    double distance = finiteOrZero(area.get(L::Odometer::distance));
    // The distance is worked out afresh from total hours times mean, not added up: 1800 s at a
    // mean of 12 knots is 0.5 * 12 = 6 nautical miles. A distance changed on its own is therefore
    // overwritten by the next accepted step.
    if (addToMean(mean, seconds, record.speedKnots, record.fixInterval))
        distance = seconds * (1.0 / 3600.0) * mean;
    area.set(L::Odometer::meanSpeed, mean);
    area.set(L::Odometer::countedSeconds, seconds);
    area.set(L::Odometer::distance, distance);
}

void CounterStep::maxSpeed(CounterArea& area, const GPSInfo& record) {
    raiseMaximum(area, record.speedKnots);
}

void CounterStep::maxAltitude(CounterArea& area, const GPSInfo& record) {
    raiseMaximum(area, record.altitude);
}

void CounterStep::accelerationTime(CounterArea& area, const GPSInfo& record) {
    advanceTimer(area, L::TimeToAccel::armed, L::TimeToAccel::elapsed, record);
}

void CounterStep::travelTime(CounterArea& area, const GPSInfo& record) {
    advanceTimer(area, L::TravelTime::armed, L::TravelTime::elapsed, record);
}

// Uses the elapsed time as the weight of the old mean but does not advance it. With 10 s elapsed,
// a mean of 36 and a fix of 47 knots for 1 s, the mean becomes (360 + 47) / 11 = 37 and the
// distance 10 / 3600 * 37, about 0.103.
void CounterStep::travelDistance(CounterArea& area, const GPSInfo& record) {
    const int32_t dt = record.fixInterval;
    const double v = record.speedKnots;
    if (dt <= 0 || !std::isfinite(v))
        return;
    const double elapsed = finiteOrZero(area.get(L::TravelTime::elapsed));
    const double mean = finiteOrZero(area.get(L::TravelTime::meanSpeed));
    const double weight = elapsed + dt;
    // A damaged negative elapsed time can make the weight zero or less: -5 s with a 1 s fix gives
    // -4, and the step is skipped.
    if (!(weight > 0.0))
        return;
    const double next = (mean * elapsed + v * dt) / weight;
    if (!std::isfinite(next))
        return;
    area.set(L::TravelTime::meanSpeed, next);
    area.set(L::TravelTime::distance, elapsed * (1.0 / 3600.0) * next);
}

// The fraction is cut off first, so 53.9 knots does not reach a target of 54, while 54.0 does. A
// speed that is not a number compares false.
bool CounterStep::accelerationReached(const CounterArea& area, const GPSInfo& record) {
    return area.get(L::TimeToAccel::armed) == 1 &&
           std::trunc(record.speedKnots) >= area.get(L::TimeToAccel::accelTarget);
}

// The distance has to exceed the target; being equal to it is not enough.
bool CounterStep::travelCovered(const CounterArea& area) {
    return area.get(L::TravelTime::armed) == 1 &&
           area.get(L::TravelTime::distance) > area.get(L::TravelTime::travelTarget);
}

} // namespace korv
