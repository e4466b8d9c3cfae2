/*
 * Routes fixes to the track recorders and the CSV logs, and connects the current-track recorder to
 * the route map. A point that recorder accepts comes back through a callback, which adds it to the
 * map's track and then tells the listener, if one is set.
 */
#include "recording/Recorders.h"

#include "navdata/RouteMap.h"
#include "navfiles/RouteMapFiles.h"
#include "recording/TrackFileOutput.h"

namespace korv {

// The callback captures this object's address, and settings, map and fix are held by reference, so
// they must outlive it.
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

void Recorders::csvTick(double seconds, bool positionReported) {
    if (positionReported) {
        logs_.tick(seconds, fix_);
        return;
    }
    // The position is invalidated in a copy, because the shared record must keep it; the other
    // columns still show the record's values.
    GPSInfo withoutPosition = fix_;
    withoutPosition.position.invalidate();
    logs_.tick(seconds, withoutPosition);
}

// The logging switch is read for each accepted point, so turning it off stops the track's growth
// at once.
void Recorders::addToCurrentTrack(const RoutePoint& point) {
    if (!currentTrackLogging())
        return;
    routeMap_.currentTrack().add(point);
    if (onCurrentTrackPoint)
        onCurrentTrackPoint(point);
}

// The old track is cleared before the file is opened, so it is gone even when the file is refused.
bool Recorders::loadCurrentTrack(const QString& path) {
    routeMap_.clearCurrentTrack();
    RememberedFolders notRemembered;
    RouteMapFiles files(routeMap_, notRemembered, nullptr, files_);
    return files.open(path.toStdString(), CurrentTrack, false, false) != RouteMapFiles::Refused;
}

void Recorders::closeAll() {
    currentTrack_.close();
    trackBack_.close();
    logs_.closeAll();
}

} // namespace korv
