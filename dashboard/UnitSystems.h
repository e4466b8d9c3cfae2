#pragma once

#include "dashboard/UnitChoice.h"

#include <cstdint>
#include <optional>

namespace korv {

class FieldPool;
struct MeaningDefaults;

// One switch for the units of every field: metric (km/h, m, km), imperial (mi/h, ft, mi) or
// nautical (knots and nautical miles; altitudes and the variometer in metres). Each field
// keeps its own unit afterwards, and its menu still changes it alone.
class UnitSystems {
public:
    enum class System { Metric, Imperial, Nautical };
    static constexpr int kCount = 3;

    // The unit a field of the meaning shows in the system; none for a meaning without units.
    static std::optional<UnitChoice> unitFor(System system, int32_t meaningId);
    // Every field of a meaning with units takes the system's unit, refreshed, redrawn and
    // marking the layout changed; the number of fields that changed.
    static int apply(System system, FieldPool& pool);
    // The units fields bound from now on receive.
    static void apply(System system, MeaningDefaults& defaults);
    // The system every field with units shows; none when they differ or no field has units.
    static std::optional<System> common(const FieldPool& pool);
};

} // namespace korv
