#pragma once

#include "navdata/ByteReader.h"
#include "navdata/ByteWriter.h"
#include "navdata/RouteMap.h"

namespace korv {

// The route map's section of the settings file. Field order (integers int32, doubles IEEE,
// points in the 17-byte form, texts in the archive text form):
//   text "aW2"; waypoints hidden; accompaniment; current track hidden; hideImage; text
//   imagePath; colourDepth; waypoints nameHidden; point of calibration entry 1; point of
//   entry 2; pixel x, y of entry 1; pixel x, y of entry 2; double mapScale; point mapCentre;
//   double waypoints soundRadius; waypoints soundEnabled; double orientating track
//   soundRadius; orientating track soundEnabled.
// The point lists are not here: they live in their own files.
class RouteMapRecord {
public:
    static constexpr const char* kTag = "aW2";

    static void write(const RouteMap& map, ByteWriter& out);
    // False for a wrong tag or a record cut short; the route map is then left as it was, and
    // the reader is in its failed state.
    static bool read(RouteMap& map, ByteReader& in);
};

} // namespace korv
