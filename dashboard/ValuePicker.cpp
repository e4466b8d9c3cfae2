/*
 * Builds the list of choices behind a field's target or threshold and writes the user's pick back
 * into that same field. choiceFor reads the field's counter area, where targets are kept in knots,
 * nautical miles or seconds, and offers whole km/h, metres or minutes. store runs choiceFor again
 * before converting back, so both accept the same commands and values. initialIndex works on the
 * choices and current value that choiceFor returned.
 */
#include "dashboard/ValuePicker.h"

#include "dashboard/Field.h"
#include "dashboard/MeaningId.h"
#include "dashboard/UnitGroups.h"
#include "resources/CounterStringId.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korv {

namespace {

using L = CounterLayout;

constexpr double kKnotsToKmh = UnitGroups::kKnotsToKmh;
constexpr double kKmhToKnots = UnitGroups::kKmhToKnots;
constexpr double kMilesToMetres = UnitGroups::kMilesToMetres;
constexpr double kMetresToMiles = UnitGroups::kMetresToMiles;
constexpr int32_t kSecondsPerMinute = 60;

// This list and the two below must stay in ascending order, because initialIndex stops at the
// first entry that reaches the current value.
const std::vector<int32_t> kAccelChoices = {20,  25,  30,  35,  40,  45,  50,  60,
                                            70,  80,  90,  100, 110, 120, 130, 140,
                                            150, 170, 180, 190, 200, 220, 250}; // km/h
const std::vector<int32_t> kTravelChoices = {10,  20,  30,  40,  50,  60,  70,
                                             80,  90,  100, 120, 150, 200, 250,
                                             300, 350, 400, 402, 500, 800, 1000}; // metres
const std::vector<int32_t> kRestChoices = {5, 10, 20, 30, 40, 50, 60, 90, 120, 180, 240}; // min

// floor(value + 0.5) as a whole number; a stored target that is not a number shows as 0.
int32_t rounded(double value) {
    const double r = std::floor(value + 0.5);
    if (std::isnan(r))
        return 0;
    // The limits are tested before the cast, since converting a double outside the int32_t range
    // is undefined behaviour.
    if (r >= std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (r <= std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

} // namespace

std::optional<ValueChoice> ValuePicker::choiceFor(const Field& field, int32_t command) {
    const CounterArea& area = field.state.counterArea;
    ValueChoice c;
    c.command = command;
    // Command and meaning must both match, as each slot of the counter area is addressed through
    // the layout of one meaning.
    if (command == kAccelTarget && field.meaningId == MeaningId::TimeToAccel) {
        c.captionId = str::PickAccelTargetCaption;
        c.unitsId = str::PickAccelTargetUnits;
        c.choices = kAccelChoices;
        // Rounding undoes the small error of the unit conversion: 100 km/h is stored as about 54
        // knots and must show as 100, not 99.
        c.current = rounded(area.get(L::TimeToAccel::accelTarget) * kKnotsToKmh);
        return c;
    }
    if (command == kTravelTarget && field.meaningId == MeaningId::TravelTime) {
        c.captionId = str::PickTravelTargetCaption;
        c.unitsId = str::PickTravelTargetUnits;
        c.choices = kTravelChoices;
        c.current = rounded(area.get(L::TravelTime::travelTarget) * kMilesToMetres);
        return c;
    }
    if (command == kRestThreshold && field.meaningId == MeaningId::AverageSpeedWithStops) {
        c.captionId = str::PickRestThresholdCaption;
        c.unitsId = str::PickRestThresholdUnits;
        c.choices = kRestChoices;
        // Part minutes are dropped, not rounded: 90 seconds shows as 1.
        c.current = area.get(L::AverageWithStops::restThreshold) / kSecondsPerMinute;
        return c;
    }
    return std::nullopt;
}

bool ValuePicker::store(Field& field, int32_t command, int32_t chosen) {
    const std::optional<ValueChoice> choice = choiceFor(field, command);
    // Only an exact list entry is accepted, so a current value that is not in the list, such as
    // 160 km/h, cannot be stored again through here.
    if (!choice || std::find(choice->choices.begin(), choice->choices.end(), chosen) ==
                       choice->choices.end())
        return false;
    CounterArea& area = field.state.counterArea;
    switch (command) {
    case kAccelTarget:
        area.set(L::TimeToAccel::accelTarget, chosen * kKmhToKnots);
        break;
    case kTravelTarget:
        area.set(L::TravelTime::travelTarget, chosen * kMetresToMiles);
        break;
    case kRestThreshold:
        area.set(L::AverageWithStops::restThreshold, chosen * kSecondsPerMinute);
        break;
    // Not reached, because choiceFor has already returned nothing for other commands.
    default:
        break;
    }
    return true;
}

int32_t ValuePicker::initialIndex(const std::vector<int32_t>& choices, int32_t current) {
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // With the acceleration list, 160 selects index 17 (170), and 300 passes every entry and
        // falls to the last, index 22.
        if (choices[i] >= current)
            return static_cast<int32_t>(i);
    }
    return static_cast<int32_t>(choices.size()) - 1;
}

} // namespace korv
