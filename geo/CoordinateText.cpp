/*
 * Splits an angle into degrees, minutes and letter through parts, which also supplies the
 * placeholder for invalid points, so the public methods differ only in their patterns.
 */
#include "geo/CoordinateText.h"

#include "geo/CFormat.h"

namespace korv {

DegreesMinutes CoordinateText::parts(const GeoPoint& p, Coordinate::Kind axis) {
    if (!p.isValid())
        return {0, 0.0, '-'};
    return GeoPoint::toDegreesMinutes(axis == Coordinate::Latitude ? p.latitude : p.longitude);
}

std::string CoordinateText::list(const GeoPoint& p, Coordinate::Kind axis) {
    const DegreesMinutes d = parts(p, axis);
    // The width of 7 includes the decimal point and four decimals, so 5.5 minutes print as
    // 05.5000.
    return CFormat::format("%c %.2d%s %07.4f'", d.letter, d.degrees, kDegreeSign, d.minutes);
}

std::string CoordinateText::csv(const GeoPoint& p, Coordinate::Kind axis) {
    const DegreesMinutes d = parts(p, axis);
    // With one decimal less the width is one less as well: 5.5 minutes print as 05.500.
    return CFormat::format("%c %.2d%s %06.3f';", d.letter, d.degrees, kDegreeSign, d.minutes);
}

std::string CoordinateText::point(const GeoPoint& p) {
    const DegreesMinutes lat = parts(p, Coordinate::Latitude);
    const DegreesMinutes lon = parts(p, Coordinate::Longitude);
    return CFormat::format(" %c %.2d%s%07.4f'\n %c %.2d%s%07.4f' ", lat.letter, lat.degrees,
                           kDegreeSign, lat.minutes, lon.letter, lon.degrees, kDegreeSign,
                           lon.minutes);
}

} // namespace korv
