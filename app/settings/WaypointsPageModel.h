#pragma once

#include "waypoints/WaypointEditor.h"

#include <QList>
#include <QString>

#include <functional>

namespace korv {

class FileChooser;
class SoundPlayer;
class Prompter;
class RouteMapFileActions;
class Track;
struct WaypointSession;

// The "Waypoints" page without its window: the proximity sound of the waypoints, opening and
// saving their file, deleting, opening whole folders and playing a point's note. Every change
// sets the waypoints-changed flag; only a save that succeeded clears it.
class WaypointsPageModel {
public:
    struct Parts {
        Track& waypoints;
        WaypointSession& session;
        RouteMapFileActions& files;
        SoundPlayer& sounds;
        Prompter& prompter;
        FileChooser& chooser;
        QString myDocuments; // ends with its separator
        std::function<CaptureFix()> fix;
    };

    explicit WaypointsPageModel(Parts parts);

    bool soundEnabled() const;
    int radiusIndex() const;
    void setSoundEnabled(bool on);
    void setRadiusIndex(int index);

    // True when the list must be filled again.
    bool open();
    bool saveAs();
    // "Save As.." of the waypoints, also at the program's end: the waypoints' own file or a
    // dated name proposed; the changed flag is cleared only when they were saved.
    static bool saveWaypointsAs(Track& waypoints, RouteMapFileActions& files, FileChooser& chooser,
                                WaypointSession& session, int32_t fixTime);
    bool removeRows(const QList<int>& rows);
    bool deleteAll();
    bool openMyDocuments();
    bool openCustomFolder();
    void play(int row);

    Track& waypoints() { return parts_.waypoints; }
    WaypointSession& session() { return parts_.session; }
    CaptureFix fix() const { return parts_.fix ? parts_.fix() : CaptureFix{}; }
    Prompter& prompter() { return parts_.prompter; }
    FileChooser& chooser() { return parts_.chooser; }

private:
    bool openFolder(const QString& folder);

    Parts parts_;
};

} // namespace korv
