#include "positioning/PositionFields.h"

#include "positioning/FieldCursor.h"
#include "positioning/NmeaNumber.h"

#include <algorithm>
#include <cstddef>
#include <numbers>

namespace sentrel {

namespace {

// The positioning library has always scaled minutes by this rounded constant rather than by
// 1/60; positions it reports keep that scale.
constexpr double kMinutesToDegrees = 0.0166666666667;

struct Angle {
    int degrees = 0;
    double minutes = 0.0;
    char letter = '-';
};

// "ddmm.mmmm" or "dddmm.mmmm": a fixed number of degree digits, then the minutes with every
// decimal the receiver wrote. An empty field is 0 degrees 0 minutes.
bool readAngle(const FieldCursor& field, int degreeDigits, Angle& angle) {
    const char* begin = field.fieldBegin();
    const char* end = field.fieldEnd();
    if (begin == end)
        return true;
    const char* minutesBegin = begin + std::min<std::ptrdiff_t>(degreeDigits, end - begin);
    angle.degrees = NmeaNumber::integer(begin, minutesBegin);
    angle.minutes = NmeaNumber::decimal(minutesBegin, end);
    return angle.minutes <= 60.0;
}

// The hemisphere letter field: an empty one counts as '-', which no axis accepts.
bool readLetter(FieldCursor& cursor, char first, char second, Angle& angle) {
    if (!cursor.move(1))
        return false;
    if (cursor.empty()) {
        angle.letter = '-';
        return true;
    }
    angle.letter = cursor.character();
    return angle.letter == first || angle.letter == second;
}

} // namespace

bool PositionFields::toRadians(int degrees, double minutes, char letter,
                               korv::Coordinate::Kind axis, double& value) {
    if (degrees < 0 || !(minutes >= 0.0))
        return false;
    const bool latitude = axis == korv::Coordinate::Latitude;
    const char positive = latitude ? 'N' : 'E';
    const char negative = latitude ? 'S' : 'W';
    if (letter != positive && letter != negative)
        return false;
    value = (minutes * kMinutesToDegrees + degrees) * std::numbers::pi / 180.0;
    if (letter == negative)
        value = -value;
    return true;
}

bool PositionFields::read(const FieldCursor& latitudeField, korv::GeoPoint& point) {
    FieldCursor cursor = latitudeField;
    Angle latitude;
    Angle longitude;
    if (!readAngle(cursor, 2, latitude) || !readLetter(cursor, 'N', 'S', latitude))
        return false;
    if (!cursor.move(1) || !readAngle(cursor, 3, longitude) ||
        !readLetter(cursor, 'E', 'W', longitude))
        return false;
    double lon = 0.0;
    double lat = 0.0;
    if (!toRadians(longitude.degrees, longitude.minutes, longitude.letter,
                   korv::Coordinate::Longitude, lon) ||
        !toRadians(latitude.degrees, latitude.minutes, latitude.letter,
                   korv::Coordinate::Latitude, lat))
        return false;
    return point.setValidated(lat, lon, true);
}

bool PositionFields::setHome(korv::GeoPoint& point) {
    double lat = 0.0;
    double lon = 0.0;
    toRadians(kHomeLatitudeDegrees, kHomeLatitudeMinutes, 'N', korv::Coordinate::Latitude, lat);
    toRadians(kHomeLongitudeDegrees, kHomeLongitudeMinutes, 'E', korv::Coordinate::Longitude, lon);
    return point.setValidated(lat, lon, true);
}

} // namespace sentrel
