#pragma once

#include "navfiles/FileContext.h"
#include "navfiles/NavFileContent.h"

#include <QByteArray>

#include <string>

namespace korv {

// Reads standard GPX (1.1, 1.0, or without namespace) as a stream: "wpt" into the waypoints,
// each "rte" (its "rtept") and each "trk" (the "trkpt" of its segments, joined in order) into
// a track named by its "name". Per point: "lat" and "lon" (a point without both as numbers is
// left out), "ele", "time" (ISO 8601), "name", "sym", "cmt" or "desc" (taken as the name
// when there is no "name"), and the inside time and voice file from our own extensions.
// Everything else, other extensions included, is skipped.
class GpxReader {
public:
    // False when the document is not well formed, carries a document type declaration or its
    // root is not "gpx"; content is left untouched then.
    static bool read(const QByteArray& bytes, const std::string& sourceFile,
                     NavFileContent& content, const FileContext& context);
};

} // namespace korv
