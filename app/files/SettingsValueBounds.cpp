#include "app/files/SettingsValueBounds.h"

#include "app/files/SystemSettings.h"
#include "dashboard/MeaningDefaults.h"
#include "dashboard/ValueRange.h"
#include "positioning/sentrel2.h"

#include <limits>

namespace korv {
namespace {

namespace R = ValueRanges;

constexpr double kLargest = std::numeric_limits<double>::max();
// The spares have no meaning; any number is kept as it came.
constexpr ValueRange kAnyNumber{-kLargest, kLargest, 0.0};
// The years 100 to 9999 as days since 1899-12-30.
constexpr ValueRange kOleDates{-657434.0, 2958465.99999, 0.0};
// A minimum measurement time is -1.0 until there is one.
constexpr double kNoMinimum = -1.0;
constexpr double kDefaultSpeedFactor = 1.0;
constexpr ValueRange kSpeedFactors{0.0, 1000.0, kDefaultSpeedFactor};

double settledMinimum(double v) {
    return v == kNoMinimum ? v : ValueRange{0.0, R::elapsedSeconds.high, kNoMinimum}.settle(v);
}

} // namespace

void SettingsValueBounds::settleRecord(GPSInfo& g) {
    for (double* v : {&g.spare1, &g.spare2, &g.spare3, &g.spare4})
        *v = kAnyNumber.settle(*v);
    g.verticalSpeed = R::verticalSpeed.settle(g.verticalSpeed);
    g.course = R::course.settle(g.course);
    g.speedKnots = R::speedKnots.settle(g.speedKnots);
    g.altitude = R::altitude.settle(g.altitude);
    g.altitudePgrmz = R::altitude.settle(g.altitudePgrmz);
    for (double* v : {&g.vdop, &g.hdop, &g.pdop})
        *v = R::dilution.settle(*v);
    g.minTravelTime = settledMinimum(g.minTravelTime);
    g.minAccelTime = settledMinimum(g.minAccelTime);
    if (!kOleDates.contains(g.fixDateTime.value))
        g.fixDateTime = OleDateTime{0.0, OleDateTime::Invalid};
}

void SettingsValueBounds::settleTargets(MeaningDefaults& targets) {
    const MeaningDefaults factory;
    targets.accelTarget =
        ValueRange{1e-9, R::speedKnots.high, factory.accelTarget}.settle(targets.accelTarget);
    targets.travelTarget =
        ValueRange{1e-9, R::distanceMiles.high, factory.travelTarget}.settle(targets.travelTarget);
}

void SettingsValueBounds::settleGeneral(GeneralSettings& general) {
    const GeneralSettings factory;
    // Metres either side of the track; a hundred kilometres is wider than any use.
    general.tunnelWidth = ValueRange{0.0, 100000.0, factory.tunnelWidth}.settle(general.tunnelWidth);
}

void SettingsValueBounds::settleReplay(ReplayOptions& options) {
    options.speedFactor = kSpeedFactors.settle(options.speedFactor);
}

} // namespace korv
