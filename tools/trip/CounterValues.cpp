/*
 * Lists the stored counters of one dashboard field as named numbers, most with the unit in the
 * name. The field's meaning selects the layout its counter area is read with, and two helpers
 * write each speed and each distance twice, in the stored nautical unit and converted.
 */
#include "tools/trip/CounterValues.h"

#include "dashboard/Field.h"
#include "dashboard/CounterArea.h"
#include "dashboard/MeaningId.h"
#include "dashboard/UnitGroups.h"

namespace korv::trip {

namespace {

using L = CounterLayout;
using M = MeaningId;
using Values = std::vector<CounterValues::Value>;

// The same factors the fields show their values with.
void speed(Values& out, const std::string& name, double knots) {
    // The name ending is fixed, so the first choice of the Speed group has to stay km/h;
    // reordering that group would mislabel the value.
    const double kmh = UnitGroups::choice(UnitGroups::Speed, UnitGroups::First).factor;
    out.push_back({name + "_kn", knots});
    out.push_back({name + "_kmh", knots * kmh});
}

void distance(Values& out, const std::string& name, double nauticalMiles) {
    // Likewise, the second Odometer choice has to stay metres per nautical mile.
    const double metres = UnitGroups::choice(UnitGroups::Odometer, UnitGroups::Second).factor;
    out.push_back({name + "_nmi", nauticalMiles});
    out.push_back({name + "_m", nauticalMiles * metres});
}

} // namespace

std::vector<CounterValues::Value> CounterValues::of(const Field& field, const GPSInfo& record) {
    const CounterArea& a = field.state.counterArea;
    Values out;
    // Each case must read through the layout that belongs to its meaning, and give its values the
    // units of that layout.
    switch (field.meaningId) {
    case M::AverageSpeed:
        out.push_back({"counted_s", double(a.get(L::AverageSpeed::countedSeconds))});
        speed(out, "mean_speed", a.get(L::AverageSpeed::meanSpeed));
        break;
    case M::AverageSpeedWithStops:
        out.push_back({"rest_threshold_s", double(a.get(L::AverageWithStops::restThreshold))});
        out.push_back({"counted_s", double(a.get(L::AverageWithStops::countedSeconds))});
        out.push_back({"stop_s", double(a.get(L::AverageWithStops::stopSeconds))});
        speed(out, "mean_speed", a.get(L::AverageWithStops::meanSpeed));
        break;
    case M::Odometer:
        out.push_back({"running", double(a.get(L::Odometer::running))});
        distance(out, "distance", a.get(L::Odometer::distance));
        speed(out, "mean_speed", a.get(L::Odometer::meanSpeed));
        out.push_back({"counted_s", double(a.get(L::Odometer::countedSeconds))});
        break;
    case M::MaxSpeed:
        // Speed and altitude maxima use the same layout entry; only the meaning tells knots from
        // metres.
        speed(out, "max_speed", a.get(L::Maximum::maximum));
        break;
    case M::MaxAltitude:
        out.push_back({"max_altitude_m", a.get(L::Maximum::maximum)});
        break;
    case M::TimeToAccel:
        speed(out, "target", a.get(L::TimeToAccel::accelTarget));
        out.push_back({"armed", double(a.get(L::TimeToAccel::armed))});
        out.push_back({"elapsed_s", a.get(L::TimeToAccel::elapsed)});
        break;
    case M::TravelTime:
        // Here the target is a distance, target_nmi and target_m, while under TimeToAccel it is a
        // speed, target_kn and target_kmh.
        distance(out, "target", a.get(L::TravelTime::travelTarget));
        out.push_back({"armed", double(a.get(L::TravelTime::armed))});
        speed(out, "mean_speed", a.get(L::TravelTime::meanSpeed));
        distance(out, "distance", a.get(L::TravelTime::distance));
        out.push_back({"elapsed_s", a.get(L::TravelTime::elapsed)});
        break;
    case M::MinTimeToAccel:
        // The two minimum times come from the record, not from the field's counters.
        out.push_back({"min_accel_time_s", record.minAccelTime});
        break;
    case M::MinTravelTime:
        out.push_back({"min_travel_time_s", record.minTravelTime});
        break;
    case M::StopWatch:
        out.push_back({"running", double(a.get(L::StopWatch::running))});
        // Not in seconds, unlike the elapsed_s values above.
        out.push_back({"milliseconds", double(a.get(L::StopWatch::milliseconds))});
        break;
    // Other meanings give an empty list, not an error.
    default:
        break;
    }
    return out;
}

} // namespace korv::trip
