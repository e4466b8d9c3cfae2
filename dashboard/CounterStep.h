#pragma once

#include "dashboard/CounterArea.h"
#include "positioning/sentrel2.h"

#include <cstdint>

namespace korv {

// The accumulation steps of the trip counters on one field's counter area, with the values
// of the position record at the moment of the step: dt is fixInterval, v is speedKnots.
// Storage units are fixed: knots, nautical miles, seconds, metres, milliseconds.
//
// Whatever the record holds, a step leaves only numbers behind: a sample that is not a
// number, a step without seconds to weigh it by, or a sum that would overflow is skipped and
// the counter keeps what it had. Counter values that are not numbers (a damaged layout) are
// started over from zero before the step.
class CounterStep {
public:
    // Time the acceleration and travel timers add per 250 ms tick while moving.
    static constexpr double kTickSeconds = 0.25;

    // The step of the meaning's counter inside refresh; nothing for meanings without one.
    static void accumulate(CounterArea& area, int32_t meaningId, const GPSInfo& record);

    static void averageSpeed(CounterArea& area, const GPSInfo& record);
    static void averageWithStops(CounterArea& area, const GPSInfo& record);
    static void odometer(CounterArea& area, const GPSInfo& record);
    static void maxSpeed(CounterArea& area, const GPSInfo& record);
    static void maxAltitude(CounterArea& area, const GPSInfo& record);
    static void accelerationTime(CounterArea& area, const GPSInfo& record);
    static void travelTime(CounterArea& area, const GPSInfo& record);

    // The travel run's mean speed and distance after a fix (before the fix's refreshes).
    static void travelDistance(CounterArea& area, const GPSInfo& record);

    // An armed run that has reached its target.
    static bool accelerationReached(const CounterArea& area, const GPSInfo& record);
    static bool travelCovered(const CounterArea& area);

    // The running mean after one more sample of dt seconds; false, with mean and seconds
    // unchanged, when the step has no weight or its result would not be a number.
    static bool addToMean(double& mean, int32_t& seconds, double sample, int32_t dt);
};

} // namespace korv
