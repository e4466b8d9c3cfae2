#pragma once

#include "waypoints/CaptureCounter.h"
#include "waypoints/LatLonEntry.h"
#include "waypoints/NumberEntry.h"
#include "waypoints/WaypointEditor.h"

#include <QString>

#include <cstdint>

namespace korv {

class RouteMapFileActions;
class Track;
struct WaypointSession;

// The "Add Waypoint" page without its window: one tap stores the current position with a
// comment, a symbol and an optional voice note, and writes it to a waypoint file of its own.
class WaypointCapture {
public:
    enum class Added { Added, AlreadyAdded, Refused, NotWritten };
    enum class VoiceMove { Refused, Unchanged, Moved, Failed };

    static constexpr int kMinAltitude = -600;
    static constexpr int kMaxAltitude = 20000;

    // The folders are the program's settings (each ending with its separator); the chosen
    // files' folders replace them.
    WaypointCapture(Track& waypoints, WaypointSession& session, QString& voiceFolder, QString& waypointFolder,
                    RouteMapFileActions& files);

    // The page is shown for the first time: the next capture's names, the fix's position,
    // altitude and time, the counter as the comment.
    void open(const CaptureFix& fix);

    void setRecording(bool on) { recording_ = on; }
    bool recording() const { return recording_; }

    // "WAV-file" with the chosen path: refused while recording; a note already recorded is
    // moved there (an existing file there is replaced, as the dialog asked); when it cannot be
    // moved, the voice path stays.
    VoiceMove chooseVoicePath(const QString& chosen);
    void chooseWaypointPath(const QString& chosen);

    // "Add Now": once per opening. Refused (with the problem) for entries out of bounds or
    // without a valid position; NotWritten when the waypoint file could not be written.
    Added addNow();
    const EntryProblem& problem() const { return problem_; }

    const CaptureNames& names() const { return names_; }
    int32_t captureTime() const { return captureTime_; }

    QString comment;
    QString altitude;
    int symbolIndex = -1;
    LatLonEntry entry;

private:
    static QString folderOf(const QString& path);

    Track& waypoints_;
    WaypointSession& session_;
    QString& voiceFolder_;
    QString& waypointFolder_;
    RouteMapFileActions& files_;
    CaptureNames names_;
    int32_t captureTime_ = 0;
    bool recording_ = false;
    bool added_ = false;
    EntryProblem problem_;
};

} // namespace korv
