/*
 * Turns a position record and a local time into one row of a CSV trip log. The row is built as
 * UTF-8 in a fixed column order, the switches decide which columns carry text, and conversion to
 * Windows-1251 comes last.
 */
#include "recording/CsvLine.h"

#include "geo/CFormat.h"
#include "geo/CoordinateText.h"
#include "navdata/Cp1251.h"

namespace korv {

const char* CsvLine::statusText(int32_t fixMode) {
    switch (fixMode) {
    case 1: return "Acquiring Sats";
    case 2: return "2D Navigation";
    case 3: return "3D Navigation";
    default: return "";
    }
}

std::string CsvLine::format(const GPSInfo& fix, const CsvLogDefinition& c, const CivilTime& local) {
    std::string text;
    text.reserve(160);
    // A value passed in already carries its closing ';', so a column that is off adds a bare ';'
    // and the later columns keep their place.
    auto field = [&text](bool on, const std::string& value) {
        if (on)
            text += value;
        else
            text += ';';
    };
    field(c.time, CFormat::format("%.2d:%.2d:%.2d;", local.hour, local.minute, local.second));
    field(c.date, CFormat::format("%.2d-%.2d-%.2d;", local.day, local.month, local.year));
    if (c.coords) {
        text += CoordinateText::csv(fix.position, Coordinate::Latitude);
        text += CoordinateText::csv(fix.position, Coordinate::Longitude);
    } else {
        text += ";;";
    }
    field(c.speed, CFormat::format("%6.1f km/h;", fix.speedKnots * kKnotsToKmh));
    field(c.altitude, CFormat::format("%7.1f m;", fix.altitude));
    field(c.course, CFormat::format("%5.1f%s;", fix.course, CoordinateText::kDegreeSign));
    field(c.satsInUse, CFormat::format("%d;", fix.satellitesUsed));
    field(c.satsInView, CFormat::format("%d;", fix.satellitesInView));
    field(c.dop, CFormat::format("%4.1f;", fix.hdop));
    // The status text has no ';' of its own; the line ending supplies it whether the column is on
    // or off.
    if (c.status)
        text += statusText(fix.fixMode);
    text += ";\n";
    return Cp1251::fromUtf8(text);
}

} // namespace korv
