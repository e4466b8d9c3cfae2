#pragma once

#include "navfiles/FileContext.h"
#include "navfiles/NavFileContent.h"
#include "navfiles/NavFileKind.h"

#include <QByteArray>

#include <string>

namespace korv {

// Bytes to points and back for every kind of navigation file.
class NavFileCodec {
public:
    // A record or waypoint-XML file into one collection; the record formats give their
    // trailer's name. A GPX file's waypoints and tracks are joined into it.
    static bool decodeInto(NavFileKind kind, const QByteArray& bytes, const std::string& path,
                           Track& target, std::string* name, const FileContext& context);

    // Any kind as waypoints and tracks: a track file (.tr or no known extension) gives one
    // track, a waypoint file (.lwp, .xml) the waypoints, a GPX file what it holds.
    static bool decode(NavFileKind kind, const QByteArray& bytes, const std::string& path,
                       NavFileContent& content, const FileContext& context);

    // GPX keeps waypoints and tracks apart; the other kinds hold one list, so every point is
    // written in order (waypoints first), with name as the record formats' trailer.
    static QByteArray encode(NavFileKind kind, const NavFileContent& content,
                             const std::string& name, const FileContext& context);
};

} // namespace korv
