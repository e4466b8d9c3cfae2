#pragma once

#include "navdata/RoutePoint.h"

#include <QString>

#include <cstddef>

namespace korv {

// What the waypoint and track pages ask of the route map's files: the file operations
// themselves, with their messages to the user, live with the file formats.
class RouteMapFileActions {
public:
    enum class Folder { Tracks, Waypoints };

    virtual ~RouteMapFileActions() = default;

    // Reads the file into the entry (4: a new loaded track) with messages and remembering
    // its folder; true when something was read.
    virtual bool open(const QString& path, std::size_t entry) = 0;
    // Saves the entry whole in the format its extension names, remembering the folder.
    virtual bool save(const QString& path, std::size_t entry) = 0;
    // Every "*.lwp" of the folder into the waypoints, or every "*.tr" as loaded tracks; true
    // only when every file was read.
    virtual bool openFolder(const QString& folder, Folder content) = 0;
    // A captured waypoint's own file: the one point as a scrambled record with its voice
    // file, replacing the file; false when it could not be written.
    virtual bool writeCapture(const QString& path, const RoutePoint& point) = 0;
    // The folders the operations remember, each ending with its separator.
    virtual QString waypointsFolder() const = 0;
    virtual QString tracksFolder() const = 0;
};

} // namespace korv
