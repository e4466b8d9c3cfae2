#include "tools/sim/Simulator.h"

#include <cmath>
#include <numbers>

namespace korv::sim {

namespace {

constexpr double kKnot = 1852.0 / 3600.0; // metres per second
constexpr double kRadToDeg = 180.0 / std::numbers::pi;

enum Purpose : uint64_t { JourneyStream = 1, DrivingStream, SkyStream, ChannelStream, NoiseStream };

double tenths(double value) {
    return std::round(value * 10.0) / 10.0;
}

} // namespace

Simulator::Simulator(const SimOptions& options)
    : options_(options),
      vehicle_(options.startLatitude, options.startLongitude,
               ManoeuvrePlanner(RandomSource::stream(options.seed, JourneyStream)),
               RandomSource::stream(options.seed, DrivingStream)),
      constellation_(RandomSource::stream(options.seed, SkyStream)),
      tracker_(RandomSource::stream(options.seed, ChannelStream), options.noFixSeconds),
      noise_(RandomSource::stream(options.seed, NoiseStream), options.noiseMetres),
      encoder_(options.decimals) {}

bool Simulator::next(EpochRecord& out) {
    if (elapsed_ >= options_.durationSeconds)
        return false;
    fill(out);
    advanceTo(elapsed_ + options_.intervalSeconds);
    return true;
}

void Simulator::advanceTo(int64_t elapsed) {
    // The vehicle waits for the receiver's start-up to end and then drives on regardless.
    const int64_t drivingSoFar =
        elapsed > options_.noFixSeconds ? elapsed - options_.noFixSeconds : 0;
    vehicle_.advance(static_cast<int>(drivingSoFar - driven_));
    driven_ = drivingSoFar;
    noise_.advance(static_cast<double>(elapsed - elapsed_));
    elapsed_ = elapsed;
}

void Simulator::fill(EpochRecord& out) {
    out.utc = UtcInstant(options_.startTime + elapsed_);
    out.trueLatitude = vehicle_.latitudeDegrees();
    out.trueLongitude = vehicle_.longitudeDegrees();
    out.trueAltitude = vehicle_.altitude();
    out.trueSpeedKnots = vehicle_.speed() / kKnot;
    out.trueCourse = vehicle_.course();

    constellation_.above(out.trueLatitude, out.trueLongitude, out.utc.seconds(),
                         SkyTracker::kHorizonDegrees, above_);
    tracker_.observe(above_, vehicle_.skyMask(), elapsed_, out.sky);
    out.fix = out.sky.fix;
    out.fixMode = out.fix ? 3 : 1;
    if (!out.fix) {
        out.pdop = out.hdop = out.vdop = EpochRecord::kNoFixDop;
        out.speedKnots = out.course = out.altitude = 0.0;
        out.latitude = {};
        out.longitude = {};
        return;
    }
    out.pdop = tenths(out.sky.dop.pdop);
    out.hdop = tenths(out.sky.dop.hdop);
    out.vdop = tenths(out.sky.dop.vdop);

    GeoPoint measured(vehicle_.position());
    measured.moveBy(vehicle_.position(), noise_.east(), noise_.north());
    out.latitude = encoder_.latitude(measured.latitude.value * kRadToDeg);
    out.longitude = encoder_.longitude(measured.longitude.value * kRadToDeg);
    out.speedKnots = tenths(out.trueSpeedKnots);
    out.course = tenths(out.trueCourse);
    if (out.course >= 360.0)
        out.course = 0.0;
    out.altitude = tenths(out.trueAltitude + noise_.up());
}

} // namespace korv::sim
