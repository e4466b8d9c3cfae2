/*
 * Keeps a position as editable degrees and minutes per axis and converts it from and to a
 * GeoPoint. setFromPoint() fills both axes through axisOf(), the setters and toggles change them
 * unchecked, and getInto() checks everything when the value is wanted. Every change sets
 * modified_, filling from a point included, until clearModified() is called.
 */
#include "waypoints/LatLonEntry.h"

#include <cmath>

namespace korv {

LatLonEntry::Axis LatLonEntry::axisOf(const Coordinate& coordinate, int maxDegrees) {
    const DegreesMinutes parts = GeoPoint::toDegreesMinutes(coordinate);
    Axis axis{parts.letter, parts.degrees, std::floor(parts.minutes * 1000000.0 + 0.5) / 1000000.0};
    // 88 degrees 59.9999996 minutes rounds to 60 and becomes 89 degrees 0; from 89 degrees the
    // carry gives 90, which is cut back to 89 degrees 59.999999.
    if (axis.minutes >= 60.0) {
        axis.degrees += 1;
        axis.minutes = 0.0;
    }
    // The entry cannot show the pole or the antimeridian: the nearest value it can show.
    if (axis.degrees > maxDegrees) {
        axis.degrees = maxDegrees;
        axis.minutes = 59.999999;
    }
    return axis;
}

void LatLonEntry::setFromPoint(const GeoPoint& point) {
    if (point.isValid()) {
        latitude_ = axisOf(point.latitude, kMaxLatitudeDegrees);
        longitude_ = axisOf(point.longitude, kMaxLongitudeDegrees);
    } else {
        latitude_ = Axis{};
        longitude_ = Axis{};
    }
    modified_ = true;
}

LatLonEntry::Result LatLonEntry::getInto(GeoPoint& point) const {
    if (!minutesOk(latitude_.minutes))
        return Result::LatitudeMinutes;
    if (!minutesOk(longitude_.minutes))
        return Result::LongitudeMinutes;
    if (latitude_.degrees < 0 || latitude_.degrees > kMaxLatitudeDegrees || longitude_.degrees < 0 ||
        longitude_.degrees > kMaxLongitudeDegrees)
        return Result::NotConverted;
    // Converting into a local point leaves the caller's point untouched when the conversion fails.
    GeoPoint converted;
    if (!converted.setFromDegreesMinutes(latitude_.degrees, latitude_.minutes, latitude_.letter,
                                         longitude_.degrees, longitude_.minutes, longitude_.letter))
        return Result::NotConverted;
    point.set(converted.latitude.value, converted.longitude.value);
    return Result::Ok;
}

// An empty letter becomes 'N' here, and 'W' in toggleLongitude().
void LatLonEntry::toggleLatitude() {
    latitude_.letter = latitude_.letter == 'N' ? 'S' : 'N';
    modified_ = true;
}

void LatLonEntry::toggleLongitude() {
    longitude_.letter = longitude_.letter == 'W' ? 'E' : 'W';
    modified_ = true;
}

void LatLonEntry::setLatitude(const Axis& axis) {
    latitude_ = axis;
    modified_ = true;
}

void LatLonEntry::setLongitude(const Axis& axis) {
    longitude_ = axis;
    modified_ = true;
}

} // namespace korv
