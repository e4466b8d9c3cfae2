#pragma once

#include "navfiles/NavFileContent.h"

#include <iosfwd>
#include <string>

namespace korv::files {

// The lines of "show": a heading, then one line per point (waypoints first, then each track),
// either readable or as one JSON object per line.
class PointListing {
public:
    struct Heading {
        std::string file;
        std::string kind;
        std::string name;
    };

    static void writeText(const Heading& heading, const NavFileContent& content,
                          std::ostream& out);
    static void writeJson(const Heading& heading, const NavFileContent& content,
                          std::ostream& out);

    static std::string jsonString(const std::string& utf8);
};

} // namespace korv::files
