/*
 * Builds one line from a record in a fixed order: time, status, position, speed, course, altitude,
 * satellite counts and sentence names. Values that cannot be shown become placeholders such as "?"
 * or "-", so a bad field does not cost the rest of the line. The helpers keep no state and can be
 * used alone.
 */
#include "tools/nmea/ReadableFormatter.h"

#include "geo/CFormat.h"
#include "tools/nmea/UtcText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korv::nmea {

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
constexpr int32_t kPositionSentences = SentenceFlags::GLL | SentenceFlags::GGA | SentenceFlags::RMC;

// Keeps control and non-ASCII bytes from breaking the line: a newline becomes "\x0a". The unsigned
// cast keeps bytes from 0x80 up from turning negative.
std::string printable(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u == 0 || u == ' ')
        return "-";
    if (u < 0x20 || u >= 0x7f)
        return CFormat::format("\\x%02x", u);
    return std::string(1, c);
}

std::string decimal(double value, const char* pattern) {
    return std::isfinite(value) ? CFormat::format(pattern, value) : std::string("?");
}

} // namespace

bool ReadableFormatter::isFix(int32_t flags) { return (flags & kPositionSentences) != 0; }

std::string ReadableFormatter::degreesMinutes(double radians, char positive, char negative,
                                              int width) {
    const double degrees = radians * kDegreesPerRadian;
    // The bound also keeps llround in range: 360 degrees are 2160000000 units.
    if (!std::isfinite(degrees) || std::fabs(degrees) > 360.0)
        return "?";
    // Rounding the whole value to units of 1e-5 minute first keeps "60.00000" minutes from
    // ever being printed.
    const long long units = std::llround(std::fabs(degrees) * 60.0 * 100000.0);
    // A degree is 6000000 units. 233450870 units give 38 whole degrees and a rest of 5450870,
    // which prints as 54 minutes and decimals 50870.
    const long long whole = units / 6000000;
    const long long rest = units % 6000000;
    return CFormat::format("%c%0*lld %02lld.%05lld", degrees < 0.0 ? negative : positive, width,
                           whole, rest / 100000, rest % 100000);
}

std::string ReadableFormatter::latitude(double radians) {
    return degreesMinutes(radians, 'N', 'S', 2);
}

std::string ReadableFormatter::longitude(double radians) {
    return degreesMinutes(radians, 'E', 'W', 3);
}

std::string ReadableFormatter::sentenceNames(int32_t flags) {
    static const struct {
        int32_t bit;
        const char* name;
    } kNames[] = {{SentenceFlags::GLL, "GLL"}, {SentenceFlags::GGA, "GGA"},
                  {SentenceFlags::GSA, "GSA"}, {SentenceFlags::GSV, "GSV"},
                  {SentenceFlags::RMC, "RMC"}, {SentenceFlags::PGRMZ, "PGRMZ"}};
    std::string out;
    // Names follow the table's order, not the order of arrival: RMC and GGA together give
    // "GGA,RMC". Bits without an entry are left out.
    for (const auto& n : kNames) {
        if (flags & n.bit)
            out += out.empty() ? n.name : std::string(",") + n.name;
    }
    return out;
}

std::string ReadableFormatter::format(int32_t flags, const GPSInfo& r) {
    std::string out;
    const std::optional<std::string> utc = UtcText::iso8601(r.fixDateTime);
    if (utc) {
        // "2011-10-24T12:51:06.000Z" shown as "2011-10-24 12:51:06Z".
        out = utc->substr(0, 10) + " " + utc->substr(11, 8) + "Z";
    } else {
        // split() looks at the value alone, so a time of day still shows when the date is missing
        // or the date-time is marked invalid. A value of 0.5 gives "---------- 12:00:00Z".
        const std::optional<CalendarTime> t = UtcText::split(r.fixDateTime.value);
        out = t ? CFormat::format("---------- %02d:%02d:%02dZ", t->hour, t->minute, t->second)
                : std::string("---------- --:--:--Z");
    }
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about " " + std::string.
    out.append(" ").append(printable(r.status));
    if (r.position.isValid())
        out.append(" ").append(latitude(r.position.latitude.value)).append(" ").append(
            longitude(r.position.longitude.value));
    else
        out.append(" no position");
    out.append(" ").append(decimal(r.speedKnots, "%.1f")).append(" kn");
    out.append(" ").append(decimal(r.course, "%.1f")).append(" deg");
    out.append(" ").append(decimal(r.altitude, "%.1f")).append(" ").append(printable(r.altitudeUnit));
    out += CFormat::format(" sats %d/%d", r.satellitesUsed, r.satellitesInView);
    out.append(" [").append(sentenceNames(flags)).append("]");
    return out;
}

} // namespace korv::nmea
