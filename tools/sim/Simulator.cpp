/*
 * Produces one log epoch per call: the record is filled from the present state of the models, then
 * the models move on by one interval, so the first epoch shows second 0. The true position and
 * time go into the record first, because the satellites are placed from them. The satellites used
 * then decide whether there is a fix, and only with a fix are noise and rounding applied.
 */
#include "tools/sim/Simulator.h"

#include <cmath>
#include <numbers>

namespace korv::sim {

namespace {

constexpr double kKnot = 1852.0 / 3600.0; // metres per second
constexpr double kRadToDeg = 180.0 / std::numbers::pi;

enum Purpose : uint64_t { JourneyStream = 1, DrivingStream, SkyStream, ChannelStream, NoiseStream };

// GPS has the streams above; every other system two of its own.
uint64_t skyStream(const SatelliteSystem& system) {
    // Other systems start at 16 times their id, for example 32 and 33 for id 2, clear of the
    // numbers 1 to 5 in Purpose.
    return system.systemId == 1 ? SkyStream : 16u * static_cast<uint64_t>(system.systemId);
}
uint64_t channelStream(const SatelliteSystem& system) {
    return system.systemId == 1 ? ChannelStream : 16u * static_cast<uint64_t>(system.systemId) + 1;
}

double tenths(double value) {
    return std::round(value * 10.0) / 10.0;
}

} // namespace

Simulator::Simulator(const SimOptions& options)
    : options_(options),
      vehicle_(options.startLatitude, options.startLongitude,
               ManoeuvrePlanner(RandomSource::stream(options.seed, JourneyStream)),
               RandomSource::stream(options.seed, DrivingStream)),
      noise_(RandomSource::stream(options.seed, NoiseStream), options.noiseMetres),
      encoder_(options.decimals) {
    for (const std::string& talker : options.talkers) {
        const SatelliteSystem* system = SatelliteSystem::byTalker(talker);
        if (!system)
            continue; // GN: the combined solution, no sky of its own
        systems_.push_back({system,
                            Constellation(RandomSource::stream(options.seed, skyStream(*system)), *system),
                            SkyTracker(RandomSource::stream(options.seed, channelStream(*system)),
                                       options.noFixSeconds, *system)});
    }
}

bool Simulator::next(EpochRecord& out) {
    // The end is exclusive: a duration of 20 seconds at an interval of 7 gives epochs at 0, 7 and
    // 14.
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
    // Only the newly driven seconds are passed on. With a start-up of 30 and an interval of 7, the
    // step from 28 to 35 drives 5 seconds.
    vehicle_.advance(static_cast<int>(drivingSoFar - driven_));
    driven_ = drivingSoFar;
    // Needs the old elapsed_, so the clock is set last.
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

    Dop dop;
    observeSky(out);
    out.fix = elapsed_ >= options_.noFixSeconds && SkyTracker::fixFrom(used_, dop);
    if (!out.fix) {
        for (SystemSky& s : out.skies)
            s.sky.usedPrns.clear();
    }
    out.fixMode = out.fix ? 3 : 1;
    // The caller may pass the same record again, so the reported values are reset here and no
    // earlier fix shows through.
    if (!out.fix) {
        out.pdop = out.hdop = out.vdop = EpochRecord::kNoFixDop;
        out.speedKnots = out.course = out.altitude = 0.0;
        out.latitude = {};
        out.longitude = {};
        return;
    }
    out.pdop = tenths(dop.pdop);
    out.hdop = tenths(dop.hdop);
    out.vdop = tenths(dop.vdop);

    // The error moves a copy, so it does not feed back into the true track.
    GeoPoint measured(vehicle_.position());
    measured.moveBy(vehicle_.position(), noise_.east(), noise_.north());
    out.latitude = encoder_.latitude(measured.latitude.value * kRadToDeg);
    out.longitude = encoder_.longitude(measured.longitude.value * kRadToDeg);
    out.speedKnots = tenths(out.trueSpeedKnots);
    out.course = tenths(out.trueCourse);
    // Rounding can reach the full circle: 359.97 becomes 360.0, which is reported as 0.0.
    if (out.course >= 360.0)
        out.course = 0.0;
    out.altitude = tenths(out.trueAltitude + noise_.up());
}

// Each system's receiver channels; used_ gathers the satellites of all that the fix uses.
void Simulator::observeSky(EpochRecord& out) {
    // observe only appends to used_, so it is emptied once here, before the first system, and not
    // inside the loop.
    used_.clear();
    out.skies.resize(systems_.size());
    for (size_t i = 0; i < systems_.size(); ++i) {
        System& s = systems_[i];
        s.constellation.above(out.trueLatitude, out.trueLongitude, out.utc.seconds(),
                              SkyTracker::kHorizonDegrees, above_);
        out.skies[i].system = s.system;
        s.tracker.observe(above_, vehicle_.skyMask(), elapsed_, out.skies[i].sky, used_);
    }
}

} // namespace korv::sim
