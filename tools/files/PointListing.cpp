/*
 * Writes decoded points to a stream, as aligned text or as JSON lines. Both writers put out a
 * heading line and then visit the points through forEachPoint, which gives them the same order.
 * Positions are held in radians and become degrees as they are written. A time of zero stands for
 * no time and becomes a dash in text and null in JSON.
 */
#include "tools/files/PointListing.h"

#include "geo/CFormat.h"
#include "navfiles/DecimalText.h"
#include "navfiles/IsoTime.h"

#include <cmath>
#include <functional>
#include <ostream>

namespace korv::files {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

// JSON has no way to write NaN or infinity, so these become null and the line can still be parsed.
std::string jsonNumber(double value, int decimals) {
    return std::isfinite(value) ? DecimalText::trimmed(value, decimals) : "null";
}

// The quotes are added here, so the caller inserts the result as it is; null stays bare and cannot
// be taken for text.
std::string jsonTime(int32_t time) {
    if (time == 0)
        return "null";
    std::string out(1, '"');
    out += IsoTime::format(time);
    out.push_back('"');
    return out;
}

std::string textTime(int32_t time) {
    return time == 0 ? "-" : IsoTime::format(time);
}

// The callback runs before this returns and gets each point by reference, so the writers' lambdas
// may capture their locals by reference.
void forEachPoint(const NavFileContent& content,
                  const std::function<void(const RoutePoint&)>& each) {
    for (const RoutePoint& p : content.waypoints.points())
        each(p);
    for (const Track& t : content.tracks) {
        for (const RoutePoint& p : t.points())
            each(p);
    }
}

} // namespace

// Returns the text with its surrounding quotes. It works byte by byte and passes bytes from 0x80
// up unchanged, so UTF-8 sequences stay whole; the input must already be valid UTF-8.
std::string PointListing::jsonString(const std::string& utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        // Where char is signed, a byte such as 0xD0 is negative and would pass the test for
        // control characters below; the cast keeps it at 208.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            out += CFormat::format("\\u%04x", byte);
        } else {
            out.push_back(c);
        }
    }
    return out + "\"";
}

void PointListing::writeText(const Heading& heading, const NavFileContent& content,
                             std::ostream& out) {
    out << heading.file << ": " << heading.kind << ", " << content.pointCount() << " points";
    if (!heading.name.empty())
        out << ", name \"" << heading.name << "\"";
    out << "\n";
    // The numbers start at 1 and run on from the waypoints into the tracks: after two waypoints
    // the first track point is number 3.
    std::size_t n = 0;
    forEachPoint(content, [&](const RoutePoint& p) {
        const RoutePointData& d = p.data;
        out << CFormat::format("%6zu %12.7f %13.7f %9.1f m  ", ++n,
                               d.position.latitude.value * kDegreesPerRadian,
                               d.position.longitude.value * kDegreesPerRadian, d.altitude)
            << textTime(d.time) << "  inside " << textTime(d.insideTime);
        if (!d.name.empty())
            out << "  \"" << d.name << "\"";
        if (!d.symbol.empty())
            out << "  [" << d.symbol << "]";
        if (!d.voiceFile.empty())
            out << "  voice " << d.voiceFile;
        out << "\n";
    });
}

void PointListing::writeJson(const Heading& heading, const NavFileContent& content,
                             std::ostream& out) {
    out << "{\"file\":" << jsonString(heading.file) << ",\"kind\":" << jsonString(heading.kind)
        << ",\"name\":" << jsonString(heading.name) << ",\"points\":" << content.pointCount()
        << "}\n";
    forEachPoint(content, [&](const RoutePoint& p) {
        const RoutePointData& d = p.data;
        // Texts go through jsonString, so a line feed inside a name is escaped and cannot break
        // the rule of one object per line.
        out << "{\"lat\":" << jsonNumber(d.position.latitude.value * kDegreesPerRadian, 9)
            << ",\"lon\":" << jsonNumber(d.position.longitude.value * kDegreesPerRadian, 9)
            << ",\"name\":" << jsonString(d.name) << ",\"symbol\":" << jsonString(d.symbol)
            << ",\"time\":" << jsonTime(d.time) << ",\"insideTime\":" << jsonTime(d.insideTime)
            << ",\"altitude\":" << jsonNumber(d.altitude, 3)
            << ",\"voiceFile\":" << jsonString(d.voiceFile) << "}\n";
    });
}

} // namespace korv::files
