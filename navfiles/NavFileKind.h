#pragma once

#include <string_view>

namespace korv {

// The format of a navigation file, chosen by the text after the last '.' of its path in any
// case: "XML" the waypoint XML, "GPX" standard GPX 1.1, "LWP" the scrambled record format,
// anything else (no extension included) the plain record format.
enum class NavFileKind { Plain, Scrambled, WaypointXml, Gpx };

class NavFileKinds {
public:
    static NavFileKind of(std::string_view path);
    // "plain", "scrambled", "xml", "gpx".
    static const char* name(NavFileKind kind);
    static bool isRecordFormat(NavFileKind kind) {
        return kind == NavFileKind::Plain || kind == NavFileKind::Scrambled;
    }
};

} // namespace korv
