/*
 * Chooses a file's format from its path alone, without opening it; an unknown extension is no
 * error but means the plain format.
 */
#include "navfiles/NavFileKind.h"

#include <cctype>

namespace korv {

namespace {

// Only the first text is raised to capitals, so the second must already be in them. The cast
// matters because toupper is undefined for negative char values.
bool sameLetters(std::string_view extension, std::string_view capitals) {
    if (extension.size() != capitals.size())
        return false;
    for (std::size_t i = 0; i < extension.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(extension[i])) != capitals[i])
            return false;
    }
    return true;
}

} // namespace

NavFileKind NavFileKinds::of(std::string_view path) {
    // The whole path is searched, so "maps.v1/track" yields the extension "v1/track", which
    // matches nothing and reads as plain.
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos)
        return NavFileKind::Plain;
    const std::string_view extension = path.substr(dot + 1);
    if (sameLetters(extension, "XML"))
        return NavFileKind::WaypointXml;
    if (sameLetters(extension, "GPX"))
        return NavFileKind::Gpx;
    if (sameLetters(extension, "LWP"))
        return NavFileKind::Scrambled;
    return NavFileKind::Plain;
}

const char* NavFileKinds::name(NavFileKind kind) {
    switch (kind) {
    case NavFileKind::Scrambled:
        return "scrambled";
    case NavFileKind::WaypointXml:
        return "xml";
    case NavFileKind::Gpx:
        return "gpx";
    case NavFileKind::Plain:
        break;
    }
    return "plain";
}

} // namespace korv
