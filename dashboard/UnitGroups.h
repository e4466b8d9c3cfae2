#pragma once

#include "dashboard/UnitChoice.h"

#include <cstdint>
#include <optional>

namespace korv {

// The units a field can show its value in. Each group converts from one stored unit: speeds
// from knots, lengths from metres, vertical speeds from metres per second, odometer distances
// from nautical miles. Within a group the four units are in the order of Unit.
class UnitGroups {
public:
    enum Group { Speed, Length, VerticalSpeed, Odometer };
    // Speed groups: km/h, m/s, ft/s, mi/h; length groups: km, m, ft, mi.
    enum Unit { First, Second, Third, Fourth };

    // The stored units against the shown ones, for code that converts without a field: speeds
    // are stored in knots, distances in nautical miles of 1851.85 m (the program's own mile).
    static constexpr double kKnotsToKmh = 1.8518518518518519;
    static constexpr double kKmhToKnots = 0.54;
    static constexpr double kMilesToMetres = 1851.851851851852;
    static constexpr double kMetresToMiles = 0.00054;

    static const UnitChoice& choice(Group group, Unit unit);

    // The unit an options-menu command selects, whatever meaning the field has; none for a
    // command that is no unit command.
    static std::optional<UnitChoice> forCommand(int32_t command);

    // The odometer shows metres and feet as whole numbers.
    static bool isWholeOdometerUnit(double factor);
};

} // namespace korv
