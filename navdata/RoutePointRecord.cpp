/*
 * Lays out a point's attributes as an archive record and takes them back. Reading matches fields
 * by position alone, so both methods must go through them in the same order.
 */
#include "navdata/RoutePointRecord.h"

namespace korv {

void RoutePointRecord::write(const RoutePoint& point, ByteWriter& out) {
    const RoutePointData& d = point.data;
    out.writeText(d.name);
    out.writeText(d.symbol);
    out.writeText(d.sourceFile);
    out.writeText(d.voiceFile);
    out.writePoint(d.position);
    out.writeDouble(d.altitude);
    out.writeInt32(d.time);
    out.writeInt32(d.insideTime);
}

bool RoutePointRecord::read(RoutePoint& point, ByteReader& in) {
    RoutePointData d;
    d.position = point.data.position; // a refused stored position keeps the one held
    in.readText(d.name);
    in.readText(d.symbol);
    in.readText(d.sourceFile);
    in.readText(d.voiceFile);
    in.readPoint(d.position);
    in.readDouble(d.altitude);
    in.readInt32(d.time);
    in.readInt32(d.insideTime);
    if (!in.ok())
        return false;
    point.data = d;
    // The position may differ now, so offsets cached under either key would be stale.
    point.invalidateOffset();
    return true;
}

} // namespace korv
