#pragma once

#include "navfiles/FileContext.h"
#include "navfiles/NavFileContent.h"

#include <QByteArray>

namespace korv {

// Writes a GPX 1.1 document as a stream: metadata with the time of writing, the waypoints as
// "wpt", every track as one "trk" with its name and one "trkseg". Positions have nine
// decimals of a degree, times are UTC ISO 8601 and left out when 0 (unset); the inside time
// and the voice file go into "extensions" under our own namespace.
class GpxWriter {
public:
    static QByteArray write(const NavFileContent& content, const FileContext& context);
};

} // namespace korv
