#include "dashboard/UnitGroups.h"

#include <array>

namespace korv {

namespace {

using Group = UnitGroups::Group;
using Unit = UnitGroups::Unit;

// Made on first use: the meaning defaults take their units from here, also in objects made
// before main.
const std::array<std::array<UnitChoice, 4>, 4>& units() {
    static const std::array<std::array<UnitChoice, 4>, 4> table = {{
        {{{UnitGroups::kKnotsToKmh, "k\n h", "км\n ч"},
          {0.5144032921810697, "m\n s", "м\n с"},
          {1.687674897119309, "ft\n s", "фт\n с"},
          {1.1506893004115004, "mi\n h", "мл\n ч"}}},
        {{{0.001, "km", "км"},
          {1.0, "m", "м"},
          {3.280839895013123, "ft", "фт"},
          {0.00062137125, "mi", "мл"}}},
        {{{3.6, "k\n h", "км\n ч"},
          {1.0, "m\n s", "м\n с"},
          {3.280839895013123, "ft\n s", "фт\n с"},
          {2.23694, "mi\n h", "мл\n ч"}}},
        {{{UnitGroups::kKnotsToKmh, "km", "км"},
          {UnitGroups::kMilesToMetres, "m", "м"},
          {6075.555555555556, "ft", "фт"},
          {1.1506851851851851, "mi", "мл"}}},
    }};
    return table;
}

struct UnitCommand {
    int32_t command;
    Group group;
    Unit unit;
};

// Every options menu's unit commands. The English and the Russian menu of a meaning offer the
// same units, a few under numbers of their own.
constexpr UnitCommand kCommands[] = {
    // Speed (menus 135 / 148).
    {32821, Group::Speed, Unit::First},
    {32820, Group::Speed, Unit::Second},
    {32871, Group::Speed, Unit::Third},
    {32872, Group::Speed, Unit::Fourth},
    // Altitude (136 / 145).
    {32826, Group::Length, Unit::First},
    {32827, Group::Length, Unit::Second},
    {32878, Group::Length, Unit::Third},
    {32879, Group::Length, Unit::Fourth},
    // Average speed (143 / 146) and average speed with stops (163 / 164).
    {32964, Group::Speed, Unit::First},
    {32965, Group::Speed, Unit::Second},
    {32874, Group::Speed, Unit::Third},
    {32966, Group::Speed, Unit::Fourth},
    {32859, Group::Speed, Unit::First},
    {32860, Group::Speed, Unit::Second},
    {32873, Group::Speed, Unit::Fourth},
    {32967, Group::Speed, Unit::Third},
    // Odometer (151 / 152).
    {32886, Group::Odometer, Unit::First},
    {32885, Group::Odometer, Unit::Second},
    {32887, Group::Odometer, Unit::Third},
    {32888, Group::Odometer, Unit::Fourth},
    // Variometer (162 / 161).
    {32951, Group::VerticalSpeed, Unit::First},
    {32952, Group::VerticalSpeed, Unit::Second},
    {32954, Group::VerticalSpeed, Unit::Third},
    {32953, Group::VerticalSpeed, Unit::Fourth},
    // Max speed (166 / 165).
    {32981, Group::Speed, Unit::First},
    {32982, Group::Speed, Unit::Second},
    {32984, Group::Speed, Unit::Third},
    {32983, Group::Speed, Unit::Fourth},
    // Max altitude (167 / 168).
    {32989, Group::Length, Unit::First},
    {32988, Group::Length, Unit::Second},
    {32990, Group::Length, Unit::Third},
    {32991, Group::Length, Unit::Fourth},
    // Waypoint (173 / 174); the Russian Track menu uses 33049 for miles too.
    {33047, Group::Length, Unit::First},
    {33046, Group::Length, Unit::Second},
    {33048, Group::Length, Unit::Third},
    {33049, Group::Length, Unit::Fourth},
    // Track (208 / 212).
    {33182, Group::Length, Unit::First},
    {33181, Group::Length, Unit::Second},
    {33183, Group::Length, Unit::Third},
    {33184, Group::Length, Unit::Fourth},
};

} // namespace

const UnitChoice& UnitGroups::choice(Group group, Unit unit) {
    return units().at(static_cast<std::size_t>(group)).at(static_cast<std::size_t>(unit));
}

std::optional<UnitChoice> UnitGroups::forCommand(int32_t command) {
    for (const UnitCommand& c : kCommands) {
        if (c.command == command)
            return choice(c.group, c.unit);
    }
    return std::nullopt;
}

bool UnitGroups::isWholeOdometerUnit(double factor) {
    return factor == choice(Odometer, Second).factor || factor == choice(Odometer, Third).factor;
}

} // namespace korv
