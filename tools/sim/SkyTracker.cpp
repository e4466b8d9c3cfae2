/*
 * Decides epoch by epoch which satellites of one system take a channel, which give a signal and
 * which serve the fix. observe first picks the channels, then reports each one and appends the
 * usable satellites to a list that several trackers can share; fixFrom judges that joint list. The
 * time a satellite was last heard carries over between epochs, so calls must come in time order.
 */
#include "tools/sim/SkyTracker.h"

#include "tools/sim/DopCalculator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korv::sim {

namespace {

constexpr double kWorstHdop = 20.0; // beyond this the receiver reports no position

} // namespace

// Slots run from 1 for firstPrn, hence the extra element. Starting lastHeard_ at -21 makes a never
// heard satellite count as lost at second 0 already, since 21 exceeds 20.
SkyTracker::SkyTracker(RandomSource random, int startUpSeconds, const SatelliteSystem& system)
    : random_(random), startUpSeconds_(startUpSeconds), firstPrn_(system.firstPrn),
      acquiredAt_(static_cast<size_t>(system.satellites) + 1),
      lastHeard_(static_cast<size_t>(system.satellites) + 1, -kLostSeconds - 1) {
    // With a start-up of 30 seconds the acquisition times fall between 7.5 and 28.5.
    for (double& at : acquiredAt_)
        at = random_.uniform(0.25, 0.95) * startUpSeconds;
}

bool SkyTracker::heard(const SatelliteDirection& s, double skyMaskDegrees,
                       int64_t secondsSinceStart) const {
    if (s.elevation < skyMaskDegrees)
        return false;
    return secondsSinceStart >= startUpSeconds_ ||
           static_cast<double>(secondsSinceStart) >= acquiredAt_[slot(s.prn)];
}

int SkyTracker::signalStrength(double elevation) {
    // Without the random part, 30 degrees gives 38 and 5 degrees about 29.7. Each call draws a
    // random number, so the order of calls affects the result.
    const double snr =
        28.0 + 20.0 * std::sin(elevation * std::numbers::pi / 180.0) + 1.5 * random_.normal();
    return static_cast<int>(std::lround(std::clamp(snr, 20.0, 54.0)));
}

void SkyTracker::chooseChannels(const std::vector<SatelliteDirection>& above, double skyMaskDegrees,
                                int64_t secondsSinceStart) {
    const bool startingUp = secondsSinceStart < startUpSeconds_;
    listed_.clear();
    for (const SatelliteDirection& s : above) {
        if (heard(s, skyMaskDegrees, secondsSinceStart))
            lastHeard_[slot(s.prn)] = secondsSinceStart;
        // After start-up, a satellite last heard at second 100 is listed up to 120 and gone at
        // 121.
        if (startingUp || secondsSinceStart - lastHeard_[slot(s.prn)] <= kLostSeconds)
            listed_.push_back(s);
    }
    // Twelve channels: the highest satellites win them.
    std::sort(listed_.begin(), listed_.end(),
              [](const SatelliteDirection& a, const SatelliteDirection& b) {
                  return a.elevation > b.elevation;
              });
    if (listed_.size() > static_cast<size_t>(kChannels))
        listed_.resize(kChannels);
    std::sort(
        listed_.begin(), listed_.end(),
        [](const SatelliteDirection& a, const SatelliteDirection& b) { return a.prn < b.prn; });
}

void SkyTracker::observe(const std::vector<SatelliteDirection>& above, double skyMaskDegrees,
                         int64_t secondsSinceStart, SkyReport& out,
                         std::vector<SatelliteDirection>& used) {
    chooseChannels(above, skyMaskDegrees, secondsSinceStart);
    const bool startingUp = secondsSinceStart < startUpSeconds_;
    out.channels.clear();
    out.usedPrns.clear();
    for (const SatelliteDirection& s : listed_) {
        ChannelReport channel;
        channel.prn = s.prn;
        channel.elevation = static_cast<int>(std::lround(s.elevation));
        // 359.6 rounds to 360, which the remainder turns into 0.
        channel.azimuth = static_cast<int>(std::lround(s.azimuth)) % 360;
        if (heard(s, skyMaskDegrees, secondsSinceStart)) {
            channel.snr = signalStrength(s.elevation);
            // A weaker signal is still reported, but stays out of the fix.
            if (!startingUp && channel.snr >= kUsableSnr) {
                out.usedPrns.push_back(s.prn);
                used.push_back(s);
            }
        }
        out.channels.push_back(channel);
    }
}

bool SkyTracker::fixFrom(const std::vector<SatelliteDirection>& used, Dop& dop) {
    dop = Dop{};
    return DopCalculator::compute(used, dop) && dop.hdop <= kWorstHdop;
}

} // namespace korv::sim
