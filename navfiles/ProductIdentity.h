#pragma once

namespace korv {

// How the program names itself inside the files it writes.
struct ProductIdentity {
    static constexpr const char* kVersion = "2.0.30";
    static constexpr const char* kName = "Korvantix";
    static constexpr const char* kWaypointXmlCreator =
        "Tarnwhelm Korvantix - https://korvantix.tarnwhelm.example/";
    static constexpr const char* kEmail = "support@tarnwhelm.example";
    static constexpr const char* kUrl = "https://korvantix.tarnwhelm.example/";
    // The namespace of the point attributes GPX has no place for.
    static constexpr const char* kGpxExtensionNamespace =
        "https://korvantix.tarnwhelm.example/xmlschemas/gpx-extensions/1";
};

} // namespace korv
