/*
 * Puts the stored doubles of one counter area through the range that belongs to each, picking the
 * slots by the field's meaning. Each slot is read, settled by its ValueRange and written back, so
 * the area changes in place. Both maxima share one slot and differ only in the range used, so the
 * meaning passed in must be the one the area was filled for.
 */
#include "dashboard/CounterBounds.h"

#include "dashboard/CounterArea.h"
#include "dashboard/MeaningDefaults.h"
#include "dashboard/MeaningId.h"
#include "dashboard/ValueRange.h"

namespace korv {
namespace {

using L = CounterLayout;
namespace R = ValueRanges;

void settle(CounterArea& area, CounterSlot<double> slot, const ValueRange& range) {
    area.set(slot, range.settle(area.get(slot)));
}

// A target above zero and up to the largest the settings pages and the tools offer.
ValueRange targetRange(double high, double fallback) { return {1e-9, high, fallback}; }

} // namespace

// Whole-number slots such as counted seconds and flags are left alone here; CounterStep handles
// negative counts when it loads them.
void CounterBounds::settle(CounterArea& area, int32_t meaning, const MeaningDefaults& defaults) {
    switch (meaning) {
    case MeaningId::Altitude:
        korv::settle(area, L::Altitude::shift, R::altitude);
        break;
    case MeaningId::AverageSpeed:
        korv::settle(area, L::AverageSpeed::meanSpeed, R::speedKnots);
        break;
    case MeaningId::AverageSpeedWithStops:
        korv::settle(area, L::AverageWithStops::meanSpeed, R::speedKnots);
        break;
    case MeaningId::Odometer:
        korv::settle(area, L::Odometer::distance, R::distanceMiles);
        korv::settle(area, L::Odometer::meanSpeed, R::speedKnots);
        break;
    case MeaningId::MaxSpeed:
        korv::settle(area, L::Maximum::maximum, R::speedKnots);
        break;
    case MeaningId::MaxAltitude:
        korv::settle(area, L::Maximum::maximum, R::altitude);
        break;
    case MeaningId::TimeToAccel:
        // A target falls back to the defaults passed in, not to a fixed range. Zero must stay out:
        // accelerationReached tests trunc(speed) >= target, which 0 >= 0 would meet at standstill.
        korv::settle(area, L::TimeToAccel::accelTarget,
                     targetRange(R::speedKnots.high, defaults.accelTarget));
        korv::settle(area, L::TimeToAccel::elapsed, R::elapsedSeconds);
        break;
    case MeaningId::TravelTime:
        korv::settle(area, L::TravelTime::travelTarget,
                     targetRange(R::distanceMiles.high, defaults.travelTarget));
        korv::settle(area, L::TravelTime::meanSpeed, R::speedKnots);
        korv::settle(area, L::TravelTime::distance, R::distanceMiles);
        korv::settle(area, L::TravelTime::elapsed, R::elapsedSeconds);
        break;
    default:
        break;
    }
}

} // namespace korv
