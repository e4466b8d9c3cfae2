#pragma once

#include "geo/Coordinate.h"
#include "geo/GeoPoint.h"

namespace sentrel {

class FieldCursor;

// The four position fields of a sentence (latitude, N/S, longitude, E/W) and the home position.
class PositionFields {
public:
    // The home position: 55 deg 45.2400' N, 37 deg 37.0200' E (Moscow, the Kremlin), shown on a
    // first start and after every attach of a source until the receiver has a fix.
    static constexpr int kHomeLatitudeDegrees = 55;
    static constexpr double kHomeLatitudeMinutes = 45.24;
    static constexpr int kHomeLongitudeDegrees = 37;
    static constexpr double kHomeLongitudeMinutes = 37.02;

    // Reads the four fields from the latitude field at the cursor (the cursor itself does not
    // move) and stores them through the point's validated set. False, with the point unchanged,
    // when a field is missing, damaged or out of range.
    static bool read(const FieldCursor& latitudeField, korv::GeoPoint& point);

    static bool setHome(korv::GeoPoint& point);

    // Degrees and minutes to radians with the receiver library's own minutes factor; false for
    // negative parts or a letter that does not belong to the axis.
    static bool toRadians(int degrees, double minutes, char letter, korv::Coordinate::Kind axis,
                          double& value);
};

} // namespace sentrel
