#include "recording/Recorders.h"

#include "navdata/RouteMap.h"
#include "navfiles/TrackFile.h"
#include "platform/BoundedFileRead.h"
#include "recording/TrackFileOutput.h"

namespace korv {

namespace {

// The largest current-track file read back: a day's drive is a few megabytes.
constexpr qint64 kLargestTrackFile = 256 * 1024 * 1024;

} // namespace

Recorders::Recorders(Sources s)
    : recording_(s.recording), routeMap_(s.routeMap), fix_(s.fix), files_(s.files),
      currentTrack_(std::make_unique<TrackFileOutput>(s.files), &s.prompter),
      trackBack_(std::make_unique<TrackFileOutput>(s.files), &s.prompter),
      logs_(s.csvLogs, s.clock, s.prompter),
      toCurrentTrack_([this](const RoutePoint& p) { addToCurrentTrack(p); }) {}

void Recorders::recordCurrentTrack(const GPSInfo& fix, bool endMark) {
    currentTrack_.record(fix, recording_.currentTrack, endMark, toCurrentTrack_);
}

void Recorders::recordTrackBack(const GPSInfo& fix, bool endMark) {
    trackBack_.record(fix, recording_.trackBack, endMark);
}

void Recorders::addToCurrentTrack(const RoutePoint& point) {
    if (!currentTrackLogging())
        return;
    routeMap_.currentTrack().add(point);
    if (onCurrentTrackPoint)
        onCurrentTrackPoint(point);
}

bool Recorders::loadCurrentTrack(const QString& path) {
    routeMap_.clearCurrentTrack();
    const BoundedFileRead read = BoundedFileRead::read(path, kLargestTrackFile);
    if (!read.ok() || read.bytes.isEmpty())
        return read.error != BoundedFileRead::Error::TooLarge;
    Track& track = routeMap_.currentTrack();
    std::string name;
    if (!TrackFile::decode(read.bytes, false, path.toStdString(), track, &name, files_)) {
        track.clear();
        return false;
    }
    track.filePath = path.toStdString();
    track.name = name;
    return true;
}

void Recorders::closeAll() {
    currentTrack_.close();
    trackBack_.close();
    logs_.closeAll();
}

} // namespace korv
