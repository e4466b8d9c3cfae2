/*
 * Keeps positions in radians and relates them in metres by treating the ground around one point as
 * flat. Checked input, assignment and moves store their values through the virtual set, which
 * marks the point valid and lets a derived class react. Offsets scale the angles by radii taken at
 * a single latitude: offsetTo uses this point's, moveBy the start's. Distances and the turn test
 * are built on offsetTo.
 */
#include "geo/GeoPoint.h"

#include "geo/CachedGeoPoint.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace korv {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kDegToRad = std::numbers::pi / 180.0;

// A comparison with NaN is false, so both range checks refuse NaN as well as infinities.
bool longitudeInRange(double v) { return v > -kPi && v <= kPi; }
bool latitudeInRange(double v) { return v >= -kPi / 2.0 && v <= kPi / 2.0; }

// Brings a longitude back into (-pi, pi]: whole turns first, then at most one more.
double wrapLongitude(double v) {
    const double turns = v / kTwoPi;
    // The cast is defined only while the turns fit an int32_t; fmod takes over beyond that. Either
    // way the sign of v is kept and less than one full turn is left.
    if (std::fabs(turns) < 2147483647.0)
        v -= kTwoPi * static_cast<double>(static_cast<int32_t>(turns));
    else
        v = std::fmod(v, kTwoPi);
    // A remainder of 4.0 becomes about -2.283. Exactly -pi becomes pi, because the range is open
    // at its western end.
    if (v > kPi || v <= -kPi)
        v += v > 0.0 ? -kTwoPi : kTwoPi;
    return v;
}

// The radii of a point's latitude, from its caches when it has them.
void radiiAt(const GeoPoint& p, double& kx, double& ky) {
    // A CachedGeoPoint can reuse its caches from call to call, while a plain point needs a
    // temporary copy whose caches are gone when this function returns.
    if (const auto* cached = dynamic_cast<const CachedGeoPoint*>(&p)) {
        kx = cached->metresPerRadianEast();
        ky = cached->metresPerRadianNorth();
        return;
    }
    const CachedGeoPoint temporary(p);
    kx = temporary.metresPerRadianEast();
    ky = temporary.metresPerRadianNorth();
}

} // namespace

GeoPoint::GeoPoint() = default;

GeoPoint::GeoPoint(const GeoPoint& other)
    : longitude{other.longitude.value, Coordinate::Longitude},
      latitude{other.latitude.value, Coordinate::Latitude}, flags(other.flags) {}

GeoPoint& GeoPoint::operator=(const GeoPoint& other) {
    if (this != &other) {
        // Through the virtual set, so that a derived point assigned through a reference to its
        // base still learns of the new latitude; the flags are then copied as they are.
        set(other.latitude.value, other.longitude.value);
        // This has to come after set, which turns the valid bit on; in the other order a copy of
        // an invalid point would become valid.
        flags = other.flags;
    }
    return *this;
}

GeoPoint::~GeoPoint() = default;

void GeoPoint::set(double newLatitude, double newLongitude) {
    latitude.value = newLatitude;
    longitude.value = newLongitude;
    setFlag(kValidBit, true);
}

bool GeoPoint::flag(int bit) const {
    return bit >= 0 && bit <= 7 && (flags & (1u << bit)) != 0;
}

void GeoPoint::setFlag(int bit, bool on) {
    // Flags hold eight bits, so any other bit number is ignored here and reads as false in flag.
    if (bit < 0 || bit > 7)
        return;
    const auto mask = static_cast<uint8_t>(1u << bit);
    flags = on ? static_cast<uint8_t>(flags | mask) : static_cast<uint8_t>(flags & ~mask);
}

bool GeoPoint::equals(const GeoPoint& other) const {
    // An invalid point equals nothing, not even itself.
    return isValid() && other.isValid() && longitude.value == other.longitude.value &&
           latitude.value == other.latitude.value;
}

bool GeoPoint::setValidated(double newLatitude, double newLongitude, bool inRadians) {
    if (!inRadians) {
        newLatitude *= kDegToRad;
        newLongitude *= kDegToRad;
    }
    // Both values are checked before either is stored, and after the conversion, since the limits
    // are in radians.
    if (!longitudeInRange(newLongitude) || !latitudeInRange(newLatitude))
        return false;
    set(newLatitude, newLongitude);
    return true;
}

bool GeoPoint::degreesMinutesToValue(int degrees, double minutes, char letter,
                                     Coordinate::Kind axis, double& value) {
    return degreesMinutesToValue(degrees, minutes, letter, axis, value, kMinutesFactor);
}

bool GeoPoint::degreesMinutesToValue(int degrees, double minutes, char letter,
                                     Coordinate::Kind axis, double& value, double minutesFactor) {
    // The negated comparison also refuses NaN minutes, which a test for minutes < 0.0 would let
    // through.
    if (degrees < 0 || !(minutes >= 0.0))
        return false;
    const char positive = axis == Coordinate::Latitude ? 'N' : 'E';
    const char negative = axis == Coordinate::Latitude ? 'S' : 'W';
    if (letter != positive && letter != negative)
        return false;
    // For 55 degrees 45.24 minutes N, 45.24 / 60 + 55 gives 55.754 degrees, or about 0.9731
    // radians; S gives the same value negated.
    value = (minutes * minutesFactor + degrees) * kDegToRad;
    if (letter == negative)
        value = -value;
    return true;
}

bool GeoPoint::setFromDegreesMinutes(int latDegrees, double latMinutes, char latLetter,
                                     int lonDegrees, double lonMinutes, char lonLetter) {
    double lat = 0.0;
    double lon = 0.0;
    // The results go to locals first, so a bad latitude or longitude leaves the point untouched.
    if (!degreesMinutesToValue(latDegrees, latMinutes, latLetter, Coordinate::Latitude, lat) ||
        !degreesMinutesToValue(lonDegrees, lonMinutes, lonLetter, Coordinate::Longitude, lon))
        return false;
    return setValidated(lat, lon, true);
}

DegreesMinutes GeoPoint::toDegreesMinutes(const Coordinate& coordinate) {
    DegreesMinutes out;
    double d = coordinate.value * 57.29577951308232;
    const bool isLongitude = coordinate.kind == Coordinate::Longitude;
    if (d >= 0.0) {
        out.letter = isLongitude ? 'E' : 'N';
    } else {
        d = -d;
        out.letter = isLongitude ? 'W' : 'S';
    }
    // A value this large is no angle; keep the conversion defined rather than overflow.
    out.degrees = d < 2147483647.0 ? static_cast<int>(d) : 0;
    // The fraction left after the whole degrees is scaled to minutes: 55.754 leaves 0.754, which
    // is 45.24 minutes.
    out.minutes = (d - out.degrees) * 60.0;
    return out;
}

Offset GeoPoint::offsetTo(const GeoPoint& other) const {
    double kx = 0.0;
    double ky = 0.0;
    // Both points are scaled with the radii of this point's latitude, so swapping the points does
    // not give exactly the negated offset.
    radiiAt(*this, kx, ky);
    // Each product is formed first and then subtracted, as the recorded offsets expect.
    const double otherEast = other.longitude.value * kx;
    const double thisEast = longitude.value * kx;
    const double otherNorth = other.latitude.value * ky;
    const double thisNorth = latitude.value * ky;
    return {otherEast - thisEast, otherNorth - thisNorth};
}

double GeoPoint::distanceTo(const GeoPoint& other) const {
    const Offset o = offsetTo(other);
    return std::sqrt(o.east * o.east + o.north * o.north);
}

bool GeoPoint::moveBy(const GeoPoint& start, double east, double north) {
    // Working on a copy lets start be this very point and keeps this point unchanged on failure.
    // The radii are read before the copy moves, so both steps use those of the start's latitude.
    CachedGeoPoint copy(start);
    const double kx = copy.metresPerRadianEast();
    const double ky = copy.metresPerRadianNorth();
    // At a pole there is no east: the parallel has shrunk to the axis and any longitude step
    // computed from it would be noise, so only a move along the meridian is possible there.
    const bool atPole = std::fabs(copy.latitude.value) >= kPi / 2.0;
    if (atPole && east != 0.0)
        return false;
    // A move straight north or south skips the division by kx, which shrinks towards zero near a
    // pole.
    const double dLongitude = east == 0.0 ? 0.0 : east / kx;
    const double dLatitude = north / ky;
    if (!std::isfinite(dLongitude) || !std::isfinite(dLatitude))
        return false;
    if (!copy.moveByAngles(dLatitude, 0.0, true) || !copy.moveByAngles(0.0, dLongitude, true))
        return false;
    set(copy.latitude.value, copy.longitude.value);
    return true;
}

bool GeoPoint::moveByAngles(double dLatitude, double dLongitude, bool inRadians) {
    double newLatitude = latitude.value;
    double newLongitude = longitude.value;
    // A zero increment skips the range check, so a latitude that set stored unchecked does not
    // make a pure longitude move fail.
    if (dLatitude != 0.0) {
        newLatitude += inRadians ? dLatitude : dLatitude * kDegToRad;
        if (!latitudeInRange(newLatitude))
            return false;
    }
    if (dLongitude != 0.0) {
        newLongitude += inRadians ? dLongitude : dLongitude * kDegToRad;
        // An infinite sum must stop here, because wrapping it would give NaN. Finite sums are
        // wrapped: 179 + 2 degrees ends as -179.
        if (!std::isfinite(newLongitude))
            return false;
        if (!longitudeInRange(newLongitude))
            newLongitude = wrapLongitude(newLongitude);
    }
    set(newLatitude, newLongitude);
    return true;
}

bool GeoPoint::turnExceeds(const GeoPoint& older, const GeoPoint& middle, const GeoPoint& newer,
                           double threshold) {
    // Both legs point away from middle, so travelling straight on makes them opposite and c is -1,
    // while turning right back makes c 1.
    const Offset u = middle.offsetTo(older);
    const Offset v = middle.offsetTo(newer);
    const double uu = u.east * u.east + u.north * u.north;
    const double vv = v.east * v.east + v.north * v.north;
    // A leg of zero length has no direction, so it cannot turn.
    if (!(uu > 0.0) || !(vv > 0.0))
        return false;
    const double s = u.east * v.east + u.north * v.north;
    // This is cos|cos| of the angle between the legs, which keeps the sign and the order of the
    // cosine without a square root. A limit of 60 degrees gives k = -0.5 and a threshold of -0.25:
    // a 90 degree turn has c = 0 and exceeds it, a 30 degree turn has c = -0.75 and does not.
    const double c = (s * std::fabs(s)) / uu / vv;
    return threshold < c;
}

double GeoPoint::compassToMathAngle(double x) {
    // East, 90, gives 360 and then 0; north, 0, gives 450 and then 90; west, 270, stays at 180.
    // One correction by 360 is enough for bearings from 0 to 360.
    double y = (360.0 - x) + 90.0;
    if (y > 180.0)
        y -= 360.0;
    if (y <= -180.0)
        y += 360.0;
    return y;
}

double compassToMathAngle(double degrees) { return GeoPoint::compassToMathAngle(degrees); }

} // namespace korv
