/*
 * Builds one JSON object from a record, as a single line without a line end and with its keys in a
 * fixed order. The helpers return complete JSON values, with quotes where needed, so format only
 * joins them. Numbers that are not finite, a letter that is zero and a time that cannot be given
 * become null, so every key is present in each line.
 */
#include "tools/nmea/JsonFormatter.h"

#include "geo/CFormat.h"
#include "tools/nmea/UtcText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korv::nmea {

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// Nothing is escaped, so the text must hold no quotes, backslashes or control characters; a
// character from the receiver goes through letter instead.
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

} // namespace

std::string JsonFormatter::letter(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u == 0)
        return "null";
    if (u == ' ')
        return "\"\"";
    if (u == '"' || u == '\\')
        return std::string("\"\\") + c + "\"";
    // Control characters and bytes above ASCII are written as escapes so that the line stays
    // valid JSON (and valid UTF-8) whatever a receiver sent.
    if (u < 0x20 || u >= 0x7f)
        return CFormat::format("\"\\u%04x\"", u);
    return std::string("\"") + c + "\"";
}

// Trailing zeros are dropped and very large or small values get an exponent, so 12.50 is written
// as 12.5; both forms are valid JSON.
std::string JsonFormatter::number(double value, int significantDigits) {
    if (!std::isfinite(value))
        return "null";
    return CFormat::format("%.*g", significantDigits, value);
}

// Keeps the number of decimals the same whatever the value, which suits coordinates: 0.5 radians
// is written as 28.647889757 degrees.
std::string JsonFormatter::fixed(double value, int decimals) {
    if (!std::isfinite(value))
        return "null";
    return CFormat::format("%.*f", decimals, value);
}

// A count of -3 gives an empty list, and one above kMaxSatellites gives the whole table and no
// more.
std::string JsonFormatter::satellites(const GPSInfo& record) {
    // The table keeps stale entries beyond the count, and a garbled count can be anything.
    const int count = std::clamp(record.satellitesInView, 0, GPSInfo::kMaxSatellites);
    std::string out = "[";
    for (int i = 0; i < count; ++i) {
        const SatelliteInfo& s = record.satellites[i];
        if (i > 0)
            out += ',';
        out += CFormat::format("{\"prn\":%d,\"snr\":%d,\"elevation\":%d,\"azimuth\":%d}", s.prn,
                               s.snr, s.elevation, s.azimuth);
    }
    return out + "]";
}

// Every slot is written, zeros included, so the list has the same length in each line and an
// entry's place is its slot.
std::string JsonFormatter::usedPrns(const GPSInfo& record) {
    std::string out = "[";
    for (int i = 0; i < GPSInfo::kMaxSatellites; ++i) {
        if (i > 0)
            out += ',';
        out += std::to_string(record.usedPrns[i]);
    }
    return out + "]";
}

std::string JsonFormatter::format(uint64_t bytes, int32_t flags, const GPSInfo& record) {
    return format("bytes", bytes, flags, record);
}

// The counter is used as the first key without escaping, so it must be a plain word like "bytes"
// above.
std::string JsonFormatter::format(const char* counter, uint64_t count, int32_t flags,
                                  const GPSInfo& r) {
    const std::optional<std::string> utc = UtcText::iso8601(r.fixDateTime);
    std::string out = "{";
    out += quoted(counter) + ":" + std::to_string(count);
    out += ",\"flags\":" + std::to_string(flags);
    out += ",\"fixTime\":" + std::to_string(r.fixTime);
    out += ",\"utc\":" + (utc ? quoted(*utc) : std::string("null"));
    // The coordinates that follow are written even when this is false, so a reader must check it
    // before using them.
    out += std::string(",\"valid\":") + (r.position.isValid() ? "true" : "false");
    // Nine decimals of a degree of latitude are about a tenth of a millimetre on the ground.
    out += ",\"lat\":" + fixed(r.position.latitude.value * kDegreesPerRadian, 9);
    out += ",\"lon\":" + fixed(r.position.longitude.value * kDegreesPerRadian, 9);
    out += ",\"speedKnots\":" + number(r.speedKnots, 12);
    out += ",\"course\":" + number(r.course, 12);
    out += ",\"status\":" + letter(r.status);
    out += ",\"altitude\":" + number(r.altitude, 12);
    out += ",\"altitudeUnit\":" + letter(r.altitudeUnit);
    out += ",\"altitudePgrmz\":" + number(r.altitudePgrmz, 12);
    out += ",\"fixMode\":" + std::to_string(r.fixMode);
    out += ",\"hdop\":" + number(r.hdop, 12);
    out += ",\"vdop\":" + number(r.vdop, 12);
    out += ",\"pdop\":" + number(r.pdop, 12);
    out += ",\"usedPrns\":" + usedPrns(r);
    out += ",\"satellitesUsed\":" + std::to_string(r.satellitesUsed);
    // This is the count as received, while the array below is limited to the table: a count of -3
    // appears here as -3 beside an empty array.
    out += ",\"satellitesInView\":" + std::to_string(r.satellitesInView);
    out += ",\"verticalSpeed\":" + number(r.verticalSpeed, 12);
    out += ",\"fixInterval\":" + std::to_string(r.fixInterval);
    out += ",\"satellites\":" + satellites(r);
    return out + "}";
}

} // namespace korv::nmea
