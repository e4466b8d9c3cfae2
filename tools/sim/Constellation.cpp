/*
 * Lays satellites out on circular orbits once, then finds on request which of them stand above an
 * observer's horizon. The constructor draws the time shift, the satellite to leave out and the
 * small offsets; above() only reads that state, so equal arguments give an equal sky. For each
 * orbit it subtracts the observer from the satellite's Earth-fixed position, turns the difference
 * into east, north and up, and takes elevation and azimuth from these.
 */
#include "tools/sim/Constellation.h"

#include <cmath>
#include <numbers>

namespace korv::sim {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;
constexpr double kEarthRadius = 6'371'000.0;  // metres
constexpr double kSiderealDay = 86'164.0905;  // seconds
constexpr double kEarthRotation = 7.2921159e-5; // radians per second

} // namespace

Constellation::Constellation(RandomSource random, const SatelliteSystem& system)
    : orbitRadius_(system.orbitRadius),
      meanMotion_(system.revolutionsPerSiderealDay * 2.0 * kPi / kSiderealDay),
      inclination_(system.inclinationDegrees * kDegToRad) {
    timeShift_ = random.uniform(0.0, kSiderealDay);
    const int count = system.satellites;
    const int planes = system.planes;
    const double planeSpacing = 360.0 / planes;
    const int missing = random.uniformInt(1, count);
    for (int n = 1; n <= count; ++n) {
        const int plane = (n - 1) % planes;
        const int slot = (n - 1) / planes;
        // Rounds up, because the first planes take the satellites left over. With 31 satellites in
        // 6 planes, plane 0 gets 36 / 6 = 6 slots and plane 1 gets 35 / 6 = 5.
        const int slotsInPlane = (count - plane + planes - 1) / planes;
        const double node = (plane * planeSpacing + random.uniform(-2.0, 2.0)) * kDegToRad;
        const double phase =
            (slot * 360.0 / slotsInPlane + plane * 23.0 + random.uniform(-10.0, 10.0)) * kDegToRad;
        // The offsets are drawn for the missing satellite too, so leaving it out does not shift
        // the draws of those after it.
        if (n != missing)
            orbits_.push_back({system.firstPrn + n - 1, node, phase});
    }
}

void Constellation::above(double latitudeDegrees, double longitudeDegrees, int64_t unixTime,
                          double horizonDegrees, std::vector<SatelliteDirection>& out) const {
    out.clear();
    const double lat = latitudeDegrees * kDegToRad;
    const double lon = longitudeDegrees * kDegToRad;
    const double sinLat = std::sin(lat);
    const double cosLat = std::cos(lat);
    const double sinLon = std::sin(lon);
    const double cosLon = std::cos(lon);
    const double ox = kEarthRadius * cosLat * cosLon;
    const double oy = kEarthRadius * cosLat * sinLon;
    const double oz = kEarthRadius * sinLat;
    // Only the time within a few years matters; the remainder keeps the angles accurate.
    const double t = std::fmod(static_cast<double>(unixTime), 400.0 * kSiderealDay) + timeShift_;
    const double sinI = std::sin(inclination_);
    const double cosI = std::cos(inclination_);

    for (const Orbit& orbit : orbits_) {
        const double u = orbit.phase + meanMotion_ * t;
        // The node measured in the Earth-fixed frame drifts west as the Earth turns.
        const double node = orbit.node - kEarthRotation * t;
        const double cu = std::cos(u);
        const double su = std::sin(u);
        const double cn = std::cos(node);
        const double sn = std::sin(node);
        const double dx = orbitRadius_ * (cu * cn - su * cosI * sn) - ox;
        const double dy = orbitRadius_ * (cu * sn + su * cosI * cn) - oy;
        const double dz = orbitRadius_ * (su * sinI) - oz;
        // Projects the line of sight onto the observer's own axes; without this, elevation would
        // be measured from the equator's plane and not from the local horizon.
        const double east = -sinLon * dx + cosLon * dy;
        const double north = -sinLat * cosLon * dx - sinLat * sinLon * dy + cosLat * dz;
        const double up = cosLat * cosLon * dx + cosLat * sinLon * dy + sinLat * dz;
        const double elevation = std::atan2(up, std::hypot(east, north)) * kRadToDeg;
        if (elevation < horizonDegrees)
            continue;
        // East comes first, so the angle runs clockwise from north. Due west comes out as -90 and
        // becomes 270.
        double azimuth = std::atan2(east, north) * kRadToDeg;
        if (azimuth < 0.0)
            azimuth += 360.0;
        out.push_back({orbit.prn, elevation, azimuth});
    }
}

} // namespace korv::sim
