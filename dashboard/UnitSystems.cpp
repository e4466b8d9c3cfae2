/*
 * Maps a unit system to one unit per meaning, then writes that unit into fields or defaults, or
 * compares it with what the fields show. kindOf sorts a meaning into a kind, unitFor picks that
 * kind's unit, and both apply methods and common build on unitFor. Nothing is remembered about the
 * chosen system: common works it out again from the factors and labels in the fields' states.
 */
#include "dashboard/UnitSystems.h"

#include "dashboard/Field.h"
#include "dashboard/FieldHooks.h"
#include "dashboard/FieldPool.h"
#include "dashboard/MeaningDefaults.h"
#include "dashboard/MeaningId.h"
#include "dashboard/UnitGroups.h"

namespace korv {

namespace {

using G = UnitGroups;

// Speeds are stored in knots and odometer distances in nautical miles, so the nautical units
// of those groups are the stored ones.
const UnitChoice& knots() {
    static const UnitChoice unit{1.0, "kn", "уз"};
    return unit;
}
// The factor tells the two stored units apart: 1.0 for a distance already in nautical miles,
// otherwise metres are converted, so 5000 m gives 5000 * 0.00054 = 2.7.
const UnitChoice& nauticalMiles(double factor) {
    static const UnitChoice odometer{1.0, "nm", "м.м"};
    static const UnitChoice fromMetres{G::kMetresToMiles, "nm", "м.м"};
    return factor == 1.0 ? odometer : fromMetres;
}

// Altitude and Distance are both stored in metres but stay apart because their shown units differ:
// metric gives m for one and km for the other, imperial ft and mi.
enum class Kind { None, Speed, Altitude, VerticalSpeed, Odometer, Distance };

Kind kindOf(int32_t meaningId) {
    switch (meaningId) {
    case MeaningId::Speed:
    case MeaningId::AverageSpeed:
    case MeaningId::AverageSpeedWithStops:
    case MeaningId::MaxSpeed:
        return Kind::Speed;
    case MeaningId::Altitude:
    case MeaningId::MaxAltitude:
        return Kind::Altitude;
    case MeaningId::Variometer:
        return Kind::VerticalSpeed;
    case MeaningId::Odometer:
        return Kind::Odometer;
    case MeaningId::Waypoint:
    case MeaningId::Track:
        return Kind::Distance;
    default:
        return Kind::None;
    }
}

// Each meaning listed here needs a kind other than None in kindOf, because apply and common
// dereference unitFor's result without a check.
constexpr int32_t kUnitMeanings[] = {MeaningId::Speed,       MeaningId::AverageSpeed, MeaningId::AverageSpeedWithStops,
                                     MeaningId::MaxSpeed,    MeaningId::Altitude,     MeaningId::MaxAltitude,
                                     MeaningId::Variometer,  MeaningId::Odometer,     MeaningId::Waypoint,
                                     MeaningId::Track};

// The factor alone does not identify a unit: 1.0 is knots, metres and nautical miles alike, so the
// labels count too. Exact comparison of the factors works for units copied from the same
// constants.
bool sameUnit(const FieldState& s, const UnitChoice& unit) {
    return s.unitFactor == unit.factor && s.unitLabelEnglish == unit.labelEnglish &&
           s.unitLabelRussian == unit.labelRussian;
}

} // namespace

std::optional<UnitChoice> UnitSystems::unitFor(System system, int32_t meaningId) {
    const bool metric = system == System::Metric;
    const bool imperial = system == System::Imperial;
    switch (kindOf(meaningId)) {
    case Kind::Speed:
        return metric ? G::choice(G::Speed, G::First) : imperial ? G::choice(G::Speed, G::Fourth) : knots();
    case Kind::Altitude:
        return G::choice(G::Length, imperial ? G::Third : G::Second);
    case Kind::VerticalSpeed:
        return G::choice(G::VerticalSpeed, imperial ? G::Third : G::Second);
    case Kind::Odometer:
        return metric ? G::choice(G::Odometer, G::First) : imperial ? G::choice(G::Odometer, G::Fourth)
                                                                    : nauticalMiles(1.0);
    case Kind::Distance:
        return metric ? G::choice(G::Length, G::First) : imperial ? G::choice(G::Length, G::Fourth)
                                                                  : nauticalMiles(G::kMetresToMiles);
    case Kind::None:
        break;
    }
    return std::nullopt;
}

int UnitSystems::apply(System system, FieldPool& pool) {
    int changed = 0;
    for (int32_t meaning : kUnitMeanings) {
        const UnitChoice unit = *unitFor(system, meaning);
        for (Field* f : pool.fieldsOf(meaning)) {
            FieldState& s = f->state;
            // A field that already has the unit is neither counted nor refreshed, so applying the
            // same system twice does not mark the layout modified again.
            if (sameUnit(s, unit))
                continue;
            s.unitFactor = unit.factor;
            s.unitLabelEnglish = unit.labelEnglish;
            s.unitLabelRussian = unit.labelRussian;
            // Formatting can leave the text alone, as formatTrack does in mode Other; without the
            // clearing, a number in the old unit would stand beside the new label.
            s.valueText.clear();
            FieldHooks& hooks = pool.hooks();
            hooks.refreshField(*f);
            hooks.invalidate(*f);
            hooks.setModified();
            ++changed;
        }
    }
    return changed;
}

void UnitSystems::apply(System system, MeaningDefaults& d) {
    d.speed = *unitFor(system, MeaningId::Speed);
    d.averageSpeed = *unitFor(system, MeaningId::AverageSpeed);
    d.averageSpeedWithStops = *unitFor(system, MeaningId::AverageSpeedWithStops);
    d.maxSpeed = *unitFor(system, MeaningId::MaxSpeed);
    d.altitude = *unitFor(system, MeaningId::Altitude);
    d.maxAltitude = *unitFor(system, MeaningId::MaxAltitude);
    d.variometer = *unitFor(system, MeaningId::Variometer);
    d.odometer = *unitFor(system, MeaningId::Odometer);
    d.guidanceDistance = *unitFor(system, MeaningId::Waypoint);
}

// Systems are tried in order and the first match wins. Metric and nautical share metres and m/s,
// so a pool with only an altitude field in metres reports Metric.
std::optional<UnitSystems::System> UnitSystems::common(const FieldPool& pool) {
    for (System system : {System::Metric, System::Imperial, System::Nautical}) {
        // Without this flag a pool with no unit fields would match Metric, since all starts out
        // true.
        bool any = false;
        bool all = true;
        for (int32_t meaning : kUnitMeanings) {
            const UnitChoice unit = *unitFor(system, meaning);
            for (const Field* f : pool.fieldsOf(meaning)) {
                any = true;
                all = all && sameUnit(f->state, unit);
            }
        }
        if (any && all)
            return system;
    }
    return std::nullopt;
}

} // namespace korv
