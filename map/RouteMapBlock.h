#pragma once

#include "navfiles/FileContext.h"

#include <QString>

#include <functional>

namespace korv {

class Prompter;
class RouteMap;
class Track;

// A whole route map as one folder: the current track "CurTrack.tr", the waypoints
// "waypoint.lwp", the orientating track "OrTrack.tr", the image set "imagesets.uim" and the
// loaded tracks in "Tracks/". The track back is not part of it.
class RouteMapBlock {
public:
    static constexpr const char* kCurrentTrack = "CurTrack.tr";
    static constexpr const char* kWaypoints = "waypoint.lwp";
    static constexpr const char* kOrientatingTrack = "OrTrack.tr";
    static constexpr const char* kImageSet = "imagesets.uim";
    static constexpr const char* kTracks = "Tracks";

    RouteMapBlock(RouteMap& map, Prompter& prompter, FileContext context = FileContext::system());

    // The image set's file, written or read; without them the block has none.
    std::function<bool(const QString& path)> saveImageSet;
    std::function<bool(const QString& path)> openImageSet;
    // Opening a block gives both route guides a new track.
    std::function<void()> resetGuides;

    // The folder is made here, its name taken whole; one that exists already is refused.
    bool save(const QString& folder);
    // Asks whether the waypoints, the loaded tracks and (when one is loaded) the picture go
    // first. The current and the orientating track are replaced only by files the block has.
    bool open(const QString& folder, bool pictureLoaded);

    // "name.tr", or "name1.tr", "name2.tr", ... when it is taken.
    static QString freeName(const QString& folder, const QString& name);

private:
    bool writeTrack(const QString& folder, const QString& name, std::size_t role);
    void replaceTrack(const QString& path, std::size_t role);
    bool ask(int question);
    void warn(int message, const QString& path);

    RouteMap& map_;
    Prompter& prompter_;
    FileContext context_;
};

} // namespace korv
