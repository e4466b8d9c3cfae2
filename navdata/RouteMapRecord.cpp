/*
 * Saves and restores the route map's settings as one tagged run of fields. Reading has two stages:
 * readFields() decodes the record into a local Fields, and only if the reader has not failed does
 * apply() carry the values over, replacing or ignoring some unusable ones. Beyond the tag nothing
 * in the bytes identifies a field, so write() and readFields() must change together, call for
 * call. Both leave the calibration part to UnderlayRecord.
 */
#include "navdata/RouteMapRecord.h"

#include "navdata/UnderlayRecord.h"

namespace korv {

namespace {

// Everything the record holds, read in full before any of it reaches the route map.
struct Fields {
    int32_t waypointsHidden = 0;
    int32_t accompaniment = 0;
    int32_t currentTrackHidden = 0;
    int32_t hideImage = 0;
    std::string imagePath;
    int32_t colourDepth = 0;
    int32_t waypointsNameHidden = 0;
    UnderlayRecord::Entries calibration;
    double mapScale = 0.0;
    CachedGeoPoint mapCentre;
    double waypointsSoundRadius = 0.0;
    int32_t waypointsSoundEnabled = 0;
    double orientatingSoundRadius = 0.0;
    int32_t orientatingSoundEnabled = 0;
};

bool readFields(ByteReader& in, Fields& f) {
    std::string tag;
    if (!in.readText(tag))
        return false;
    if (tag != RouteMapRecord::kTag) {
        // The tag's bytes were readable, so without this call ok() would stay true after a
        // rejected record.
        in.fail();
        return false;
    }
    // Results are not tested one by one: the first failure makes the later reads fail as well, and
    // the final ok() reports it.
    in.readInt32(f.waypointsHidden);
    in.readInt32(f.accompaniment);
    in.readInt32(f.currentTrackHidden);
    in.readInt32(f.hideImage);
    in.readText(f.imagePath);
    in.readInt32(f.colourDepth);
    in.readInt32(f.waypointsNameHidden);
    UnderlayRecord::readCalibration(f.calibration, in);
    in.readDouble(f.mapScale);
    // A point stored as invalid still counts as read; the fresh mapCentre in Fields then stays as
    // constructed.
    in.readPoint(f.mapCentre);
    in.readDouble(f.waypointsSoundRadius);
    in.readInt32(f.waypointsSoundEnabled);
    in.readDouble(f.orientatingSoundRadius);
    in.readInt32(f.orientatingSoundEnabled);
    return in.ok();
}

void apply(RouteMap& map, const Fields& f) {
    map.waypoints().hidden = f.waypointsHidden;
    map.accompaniment = f.accompaniment;
    map.currentTrack().hidden = f.currentTrackHidden;
    map.hideImage = f.hideImage;
    // Sets the path alone: unlike releaseImage(), this does not run the release hook.
    map.imagePath = f.imagePath;
    map.colourDepth = UnderlayRecord::colourDepth(f.colourDepth);
    map.waypoints().nameHidden = f.waypointsNameHidden;

    UnderlayRecord::applyCalibration(f.calibration, map);

    // The scale is never negative; a damaged NaN is no scale either.
    map.mapScale = f.mapScale >= 0.0 ? f.mapScale : 0.0;
    map.mapCentre = f.mapCentre;

    // A radius of zero, a negative one or NaN fails this test and leaves the radius the map
    // already has; the sound flag is taken over regardless.
    if (f.waypointsSoundRadius > 0.0)
        map.waypoints().soundRadius = f.waypointsSoundRadius;
    map.waypoints().soundEnabled = f.waypointsSoundEnabled;
    if (f.orientatingSoundRadius > 0.0)
        map.orientatingTrack().soundRadius = f.orientatingSoundRadius;
    map.orientatingTrack().soundEnabled = f.orientatingSoundEnabled;
}

} // namespace

void RouteMapRecord::write(const RouteMap& m, ByteWriter& out) {
    const Track& wpts = m.waypoints();
    // The tag takes 10 bytes: three for the marker, one for the length and two for each of its
    // three characters.
    out.writeText(kTag);
    out.writeInt32(wpts.hidden);
    out.writeInt32(m.accompaniment);
    out.writeInt32(m.currentTrack().hidden);
    out.writeInt32(m.hideImage);
    out.writeText(m.imagePath);
    out.writeInt32(m.colourDepth);
    out.writeInt32(wpts.nameHidden);

    UnderlayRecord::writeCalibration(m.calibration, out);

    out.writeDouble(m.mapScale);
    out.writePoint(m.mapCentre);
    out.writeDouble(wpts.soundRadius);
    out.writeInt32(wpts.soundEnabled);
    // The orientating track's pair comes last, after the waypoints' pair of the same types, so
    // swapping the two would still read without an error.
    const Track& orientating = m.orientatingTrack();
    out.writeDouble(orientating.soundRadius);
    out.writeInt32(orientating.soundEnabled);
}

bool RouteMapRecord::read(RouteMap& map, ByteReader& in) {
    Fields fields;
    if (!readFields(in, fields))
        return false;
    apply(map, fields);
    return true;
}

} // namespace korv
