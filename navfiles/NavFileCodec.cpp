/*
 * Sends bytes to the reader or writer of their format and reshapes the points between one flat
 * list and separate waypoints and tracks. The general decode passes through decodeInto except for
 * GPX, which it reads directly so that waypoints and tracks stay apart. Nothing here touches the
 * disk; the path is only handed on.
 */
#include "navfiles/NavFileCodec.h"

#include "navfiles/GpxReader.h"
#include "navfiles/GpxWriter.h"
#include "navfiles/TrackFile.h"
#include "navfiles/WaypointXml.h"

namespace korv {

namespace {

void appendPoints(PointCollection& to, const PointCollection& from) {
    for (const RoutePoint& p : from.points())
        to.add(p);
}

} // namespace

bool NavFileCodec::decodeInto(NavFileKind kind, const QByteArray& bytes, const std::string& path,
                              Track& target, std::string* name, const FileContext& context) {
    switch (kind) {
    case NavFileKind::WaypointXml:
        return WaypointXml::decode(bytes, path, target, context);
    case NavFileKind::Gpx: {
        // GPX is read into a local first, so a refused file adds no points to the target.
        NavFileContent content;
        if (!GpxReader::read(bytes, path, content, context))
            return false;
        appendPoints(target, content.waypoints);
        for (const Track& t : content.tracks)
            appendPoints(target, t);
        // The first track's name stands for the joined list; without tracks the caller's name is
        // left as it was.
        if (name && !content.tracks.empty())
            *name = content.tracks.front().name;
        return true;
    }
    case NavFileKind::Plain:
    case NavFileKind::Scrambled:
        break;
    }
    return TrackFile::decode(bytes, kind == NavFileKind::Scrambled, path, target, name, context);
}

bool NavFileCodec::decode(NavFileKind kind, const QByteArray& bytes, const std::string& path,
                          NavFileContent& content, const FileContext& context) {
    if (kind == NavFileKind::Gpx)
        return GpxReader::read(bytes, path, content, context);
    if (kind != NavFileKind::Plain)
        return decodeInto(kind, bytes, path, content.waypoints, &content.waypoints.name, context);
    // A plain file is decoded into a local track, so content gains a track only on success.
    Track track;
    if (!decodeInto(kind, bytes, path, track, &track.name, context))
        return false;
    track.filePath = path;
    content.tracks.push_back(std::move(track));
    return true;
}

QByteArray NavFileCodec::encode(NavFileKind kind, const NavFileContent& content,
                                const std::string& name, const FileContext& context) {
    if (kind == NavFileKind::Gpx)
        return GpxWriter::write(content, context);
    // The pointers refer into content and serve only during this call. Where one track ends and
    // the next begins is not passed on separately.
    std::vector<const PointCollection*> all{&content.waypoints};
    for (const Track& t : content.tracks)
        all.push_back(&t);
    if (kind == NavFileKind::WaypointXml)
        return WaypointXml::encode(all, context.calendar);
    return TrackFile::encode(all, name, kind == NavFileKind::Scrambled, context.calendar);
}

} // namespace korv
