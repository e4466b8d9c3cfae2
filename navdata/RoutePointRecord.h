#pragma once

#include "navdata/ByteReader.h"
#include "navdata/ByteWriter.h"
#include "navdata/RoutePoint.h"

namespace korv {

// A point's archive form, as a layout cell keeps its target waypoint: texts name, symbol,
// sourceFile, voiceFile; the 17-byte position; double altitude; int32 time; int32 insideTime.
// The offset cache is not stored.
class RoutePointRecord {
public:
    static void write(const RoutePoint& point, ByteWriter& out);
    // False when the record is cut short; the point is then left as it was.
    static bool read(RoutePoint& point, ByteReader& in);
};

} // namespace korv
