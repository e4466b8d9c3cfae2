/*
 * Builds each JSON object by appending text to one string, with no JSON library behind it. The
 * helpers put a comma before their member, so a line has to open with its tick, and the closing
 * brace comes last. Members that have no value are written as null or as an empty name rather than
 * left out, so the lines of one kind share the same keys. The returned text has no line break.
 */
#include "tools/trip/GuidanceReport.h"

#include "geo/CFormat.h"
#include "map/RouteGuidance.h"
#include "navdata/RoutePoint.h"
#include "tools/trip/TripReport.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace korv::trip {

namespace {

constexpr double kToDegrees = 180.0 / std::numbers::pi;

// The name goes in without escaping, so it must be a plain literal free of quotes and backslashes.
std::string flag(const char* name, bool on) {
    return std::string(",\"") + name + "\":" + (on ? "true" : "false");
}

// The formatted value is written bare, so the format has to produce a valid JSON number from one
// double.
std::string number(const char* name, double value, const char* format) {
    return std::string(",\"") + name + "\":" + CFormat::format(format, value);
}

} // namespace

std::string GuidanceReport::guidanceLine(int64_t tick, const RouteGuidance& guidance,
                                         const GeoPoint& fix) {
    const RouteGuide& g = guidance.activeGuide();
    const std::optional<std::size_t> index = g.currentTargetIndex();
    std::string line = "{\"tick\":" + std::to_string(tick);
    line += std::string(",\"guide\":") + (guidance.trackBackMode() ? "\"trackBack\"" : "\"orientatingTrack\"");
    line += ",\"index\":" + (index ? std::to_string(*index) : std::string("null"));
    line += ",\"nearest\":" + (g.targetIndex() ? std::to_string(*g.targetIndex()) : std::string("null"));
    // True when there is a current target and it is not the nearest point: index 5 with nearest 4
    // gives true, 4 with 4 gives false. A null index gives false whatever the nearest is.
    line += flag("ahead", index && index != g.targetIndex());
    const std::pair<const char*, int32_t> names[] = {
        {"nearestDefined", RouteGuide::NearestDefined}, {"onRoad", RouteGuide::OnRoad},
        {"direction", RouteGuide::Direction},           {"straight", RouteGuide::Straight},
        {"partFind", RouteGuide::PartFind},             {"findPrevious", RouteGuide::FindPrevious},
        {"angleDefined", RouteGuide::AngleDefined},     {"endWay", RouteGuide::EndWay},
        {"roadPrevious", RouteGuide::RoadPrevious},     {"nearNearest", RouteGuide::NearNearest},
    };
    for (const auto& [name, bit] : names)
        line += flag(name, g.has(bit));
    const RoutePoint* target = g.currentTarget();
    const std::optional<Offset> o = g.offsetToTarget(fix);
    // Position and direction stand or fall together: if either the target or the offset is
    // missing, all three are written as null.
    if (target && o) {
        // Radians become degrees; seven decimals resolve about a centimetre of latitude.
        line += number("lat", target->data.position.latitude.value * kToDegrees, "%.7f");
        line += number("lon", target->data.position.longitude.value * kToDegrees, "%.7f");
        // East comes first so that the angle runs clockwise from north: east 1, north 0 gives 90.
        double bearing = std::atan2(o->east, o->north) * kToDegrees;
        // atan2 yields -180 to 180, so one turn added is enough: due west is -90 and becomes 270.
        if (bearing < 0.0)
            bearing += 360.0;
        line += number("directionDegrees", bearing, "%.1f");
    } else {
        line += ",\"lat\":null,\"lon\":null,\"directionDegrees\":null";
    }
    // Both distances are written even when the target is null.
    line += number("distanceMetres", g.distanceToTarget(fix), "%.1f");
    line += number("remainingMetres", guidance.remainingBackDistance(), "%.1f");
    return line + "}";
}

std::string GuidanceReport::soundLine(int64_t tick, const FixDispatcher::Sound& sound) {
    std::string line = "{\"tick\":" + std::to_string(tick);
    line += ",\"entry\":" + std::to_string(sound.entry);
    line += ",\"index\":" + std::to_string(sound.index);
    // Names are free text and go through the quoting helper; a sound without a point gets an empty
    // name.
    line += ",\"name\":" + TripReport::quoted(sound.point ? sound.point->data.name : std::string());
    line += number("distanceMetres", sound.distanceMetres, "%.1f");
    return line + "}";
}

} // namespace korv::trip
