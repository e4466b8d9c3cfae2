#pragma once

#include "app/files/LayoutFile.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace korv {

class FieldPool;
class FileChooser;
class MeaningDefaults;
class Prompter;
class ReceiverLink;
class Registry;
class RouteMap;

// The document: the dashboard's layout and its file ("*.fl"). New builds the default layout;
// open and save go through the layout file; closing remembers the path in the registry's
// "fields"; before the layout is replaced or closed the user is asked about unsaved
// waypoints and an unsaved layout.
class LayoutDocument {
public:
    struct Parts {
        FieldPool& pool;
        GridSize grid;
        RouteMap& routeMap;
        const MeaningDefaults& defaults;
        ReceiverLink& link;
        Registry& registry;
        Prompter& prompter;
        FileChooser& chooser;
    };

    explicit LayoutDocument(Parts parts);

    // The default layout on the first nine cells: Coordinates, Compass over two rows, Status,
    // Speed, Odometer, Altitude, TimeData(GPS), Waypoint; empty fields everywhere else.
    bool newDocument();
    bool open(const QString& path);
    bool save(const QString& path);
    // Save-modified: false when the user cancelled, and then nothing may be replaced.
    bool saveModified();
    // Writes the path to "fields"; nothing happens while a modal box is open. False then.
    bool close();

    const QString& path() const { return path_; }
    // The file's name, or "untitled.fl" for a layout never saved.
    QString displayName() const;
    bool isModified() const { return modified_; }
    void setModified(bool modified = true);
    bool waypointsChanged() const { return *waypointsChanged_ != 0; }
    void setWaypointsChanged(bool changed = true) { *waypointsChanged_ = changed ? 1 : 0; }
    // The program's waypoints-changed flag, which the waypoint pages set, in place of the
    // document's own.
    void shareWaypointsChanged(int32_t& flag) { waypointsChanged_ = &flag; }

    // The view lays itself out and repaints after a new layout or a read one.
    std::function<void()> afterLoad;
    // Saves the waypoints when the user says Yes to the waypoints question; true when saved.
    // When they were not saved, the flag stays and the document is not given up.
    std::function<bool()> saveWaypoints;
    // The file or its modified flag changed: the window's title follows.
    std::function<void()> onNameChanged;

private:
    void refillWaypoints();
    void loaded();
    void nameChanged();

    Parts parts_;
    QString path_;
    bool modified_ = false;
    int32_t ownWaypointsChanged_ = 0;
    int32_t* waypointsChanged_ = &ownWaypointsChanged_;
};

} // namespace korv
