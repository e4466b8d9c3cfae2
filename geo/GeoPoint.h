#pragma once

#include "geo/Coordinate.h"

#include <cstdint>

namespace korv {

struct DegreesMinutes {
    int degrees = 0;
    double minutes = 0.0;
    char letter = '-';
};

struct Offset {
    double east = 0.0;
    double north = 0.0;
};

// A position as longitude and latitude in radians with a valid flag (bit 0 of flags).
// The field order is part of the position record shared with the program and of the
// archive form, so it stays: longitude, latitude, flags.
class GeoPoint {
public:
    static constexpr uint8_t kValidBit = 0;

    GeoPoint();
    GeoPoint(const GeoPoint& other);
    GeoPoint& operator=(const GeoPoint& other);
    virtual ~GeoPoint();

    // Stores both values without any check and makes the point valid.
    virtual void set(double latitude, double longitude);

    bool isValid() const { return (flags & (1u << kValidBit)) != 0; }
    void invalidate() { setFlag(kValidBit, false); }
    void setFlag(int bit, bool on);
    bool flag(int bit) const;

    // True only when both points are valid and their values are exactly equal.
    bool equals(const GeoPoint& other) const;

    // Range check: longitude in (-pi, pi], latitude in [-pi/2, pi/2]; degrees are converted
    // first when inRadians is false. On failure the point is unchanged.
    bool setValidated(double latitude, double longitude, bool inRadians);

    bool setFromDegreesMinutes(int latDegrees, double latMinutes, char latLetter, int lonDegrees,
                               double lonMinutes, char lonLetter);

    // Degrees, minutes and letter to radians with the exact 1/60 minutes factor; false when the
    // degrees are negative, the minutes not >= 0, or the letter wrong for the axis.
    static bool degreesMinutesToValue(int degrees, double minutes, char letter,
                                      Coordinate::Kind axis, double& value);
    // The same with another minutes factor (the receiver's text reader uses a decimal one).
    static bool degreesMinutesToValue(int degrees, double minutes, char letter,
                                      Coordinate::Kind axis, double& value, double minutesFactor);
    static constexpr double kMinutesFactor = 1.0 / 60.0;
    static DegreesMinutes toDegreesMinutes(const Coordinate& coordinate);

    // East and north metres of other, in the plane tangent at this point's latitude.
    Offset offsetTo(const GeoPoint& other) const;
    double distanceTo(const GeoPoint& other) const;

    // Makes this point the point at (east, north) metres from start, with the radii of the
    // start's latitude; unchanged on failure (past a pole, or an east move at a pole).
    bool moveBy(const GeoPoint& start, double east, double north);
    // Adds the increments; a latitude past a pole fails and leaves the point unchanged, a
    // longitude is brought back into (-pi, pi]. Makes the point valid even with zero increments.
    bool moveByAngles(double dLatitude, double dLongitude, bool inRadians);

    // True when the direction of travel changes at middle by more than the threshold encodes
    // (threshold = k|k| with k = cos(180 deg - limit)). False when a leg has zero length.
    static bool turnExceeds(const GeoPoint& older, const GeoPoint& middle, const GeoPoint& newer,
                            double threshold);

    // Bearing clockwise from north (degrees) to the angle counter-clockwise from east,
    // (-180, 180].
    static double compassToMathAngle(double degrees);

    Coordinate longitude{0.0, Coordinate::Longitude};
    Coordinate latitude{0.0, Coordinate::Latitude};
    uint8_t flags = 0;
};

// The same as GeoPoint::compassToMathAngle.
double compassToMathAngle(double degrees);

} // namespace korv
