#pragma once

#include "navfiles/FileContext.h"
#include "recording/RecordingSettings.h"
#include "recording/TrackRecorder.h"
#include "recording/TripLogs.h"

#include <QString>

#include <functional>

namespace korv {

class DeviceClock;
class Prompter;
class RouteMap;
class RoutePoint;

// The recorders of one program run: the current-track recorder, whose accepted points grow
// the route map's current track and, when the rules say so, its file; the track-back
// recorder, which only writes its own file; and the four CSV trip logs. They read their rules
// and definitions from the settings they are given, so a page's Apply takes effect at the
// next fix.
class Recorders {
public:
    struct Sources {
        const RecordingSettings& recording;
        const CsvLogDefinitions& csvLogs;
        RouteMap& routeMap;
        const GPSInfo& fix;
        const DeviceClock& clock;
        Prompter& prompter;
        FileContext files;
    };

    explicit Recorders(Sources sources);

    // The loop's steps.
    bool currentTrackLogging() const { return recording_.logCurrentTrack == 1; }
    void recordCurrentTrack(const GPSInfo& fix, bool endMark);
    void recordTrackBack(const GPSInfo& fix, bool endMark);
    // positionReported false: the record holds the home position of an attach, which the rows
    // show as no position.
    void csvTick(double seconds, bool positionReported);
    void csvEnd() { logs_.resetClocks(); }

    // After a settings load. The current track is read back without messages, in place of
    // what it held; false only when the file's content is refused. A file that is not there
    // or is empty leaves an empty current track.
    bool loadCurrentTrack(const QString& path);
    bool resumeCurrentTrack(const QString& path) { return currentTrack_.openFile(path); }

    // At the program's end: the recorders' files get their last looked-at fixes, the CSV logs
    // are closed.
    void closeAll();

    TrackRecorder& currentTrack() { return currentTrack_; }
    const TrackRecorder& currentTrack() const { return currentTrack_; }
    TrackRecorder& trackBack() { return trackBack_; }
    TripLogs& logs() { return logs_; }

    // The map's part of a point added to the current track: the area around it is drawn again.
    std::function<void(const RoutePoint&)> onCurrentTrackPoint;

private:
    void addToCurrentTrack(const RoutePoint& point);

    const RecordingSettings& recording_;
    RouteMap& routeMap_;
    const GPSInfo& fix_;
    FileContext files_;
    TrackRecorder currentTrack_;
    TrackRecorder trackBack_;
    TripLogs logs_;
    TrackRecorder::Accepted toCurrentTrack_;
};

} // namespace korv
