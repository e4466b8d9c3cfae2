/*
 * Repairs a field's counters after loading, so that counting resumes from finite values and counts
 * of zero or more. The field's meaning selects the slots, because each meaning lays out the same
 * counter area in its own way. The average speed and the odometer have helpers that rebuild a
 * partly stored value from values stored whole, so the state's texts and unit factor must be
 * loaded before settle runs.
 */
#include "dashboard/LoadedCounters.h"

#include "dashboard/CField.h"
#include "dashboard/MeaningId.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace korv {

namespace {

using L = CounterLayout;
using M = MeaningId;

constexpr uint64_t kLow32 = 0xFFFFFFFFull;

// Infinity is reset just as NaN is, while a finite negative value is kept.
void settleDouble(CounterArea& area, CounterSlot<double> slot) {
    if (!std::isfinite(area.get(slot)))
        area.set(slot, 0.0);
}

void settleCount(CounterArea& area, CounterSlot<int32_t> slot) {
    if (area.get(slot) < 0)
        area.set(slot, 0);
}

// The number at the start of a value text such as "045.3", read in the C locale whatever
// the process's locale; false when the text does not start with one.
bool leadingNumber(const std::string& text, double& value) {
    if (text.empty())
        return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    // In a locale with a decimal comma, plain strtod would stop at the point and read "045.3" as
    // 45.
    locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    value = strtod_l(begin, &end, c);
    freelocale(c);
    // Text after the number is ignored, so "045.3 x" still gives 45.3; an unmoved end pointer
    // means no number was found.
    return end != begin && std::isfinite(value);
}

void settleAverage(FieldState& s) {
    CounterArea& area = s.counterArea;
    double shown = 0.0;
    const double factor = s.unitFactor;
    // The factor is a divisor and comes from the file too, so zero, negative and non-finite ones
    // are refused.
    if (leadingNumber(s.valueText, shown) && std::isfinite(factor) && factor > 0.0 &&
        shown >= 0.0) {
        // The text holds the displayed unit, so a shown 90 with a factor of 1.8 restores a mean of
        // 50. The mean is only as exact as the text, but the kept seconds give it its old weight
        // in the average.
        area.set(L::AverageSpeed::meanSpeed, shown / factor);
        settleCount(area, L::AverageSpeed::countedSeconds);
    } else {
        // Mean and count are reset together, because old seconds beside a zero mean would drag the
        // new average down.
        area.set(L::AverageSpeed::meanSpeed, 0.0);
        area.set(L::AverageSpeed::countedSeconds, 0);
    }
}

void settleOdometer(CounterArea& area) {
    // Both factors are settled before they are multiplied, so a NaN mean gives a distance of 0 and
    // not NaN.
    settleDouble(area, L::Odometer::meanSpeed);
    settleCount(area, L::Odometer::countedSeconds);
    if (area.get(L::Odometer::countedSeconds) == 0 || area.get(L::Odometer::meanSpeed) == 0.0) {
        area.set(L::Odometer::distance, 0.0);
        return;
    }
    // Seconds become hours first: 1800 seconds at a mean of 60 give 0.5 times 60, a distance of
    // 30.
    area.set(L::Odometer::distance, area.get(L::Odometer::countedSeconds) * (1.0 / 3600.0) *
                                        area.get(L::Odometer::meanSpeed));
}

} // namespace

void LoadedCounters::settle(CField& f) {
    FieldState& s = f.state;
    CounterArea& area = s.counterArea;
    switch (f.meaningId) {
    case M::AverageSpeed:
        settleAverage(s);
        break;
    case M::AverageSpeedWithStops:
        settleDouble(area, L::AverageWithStops::meanSpeed);
        settleCount(area, L::AverageWithStops::countedSeconds);
        settleCount(area, L::AverageWithStops::stopSeconds);
        break;
    case M::Odometer:
        settleOdometer(area);
        break;
    case M::MaxSpeed:
    case M::MaxAltitude:
        settleDouble(area, L::Maximum::maximum);
        break;
    case M::TimeToAccel:
        settleDouble(area, L::TimeToAccel::accelTarget);
        settleDouble(area, L::TimeToAccel::elapsed);
        break;
    case M::TravelTime:
        settleDouble(area, L::TravelTime::travelTarget);
        settleDouble(area, L::TravelTime::meanSpeed);
        settleDouble(area, L::TravelTime::distance);
        settleDouble(area, L::TravelTime::elapsed);
        break;
    case M::StopWatch:
        // The high half was not loaded, and any leftover bit in it would add at least 4294967296
        // milliseconds.
        area.set(L::StopWatch::milliseconds, area.get(L::StopWatch::milliseconds) & kLow32);
        break;
    default:
        break;
    }
}

} // namespace korv
