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

    static const UnitChoice& choice(Group group, Unit unit);

    // The unit an options-menu command selects, whatever meaning the field has; none for a
    // command that is no unit command.
    static std::optional<UnitChoice> forCommand(int32_t command);

    // The odometer shows metres and feet as whole numbers.
    static bool isWholeOdometerUnit(double factor);
};

} // namespace korv
