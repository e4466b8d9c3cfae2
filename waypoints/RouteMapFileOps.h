#pragma once

#include "navfiles/RouteMapFiles.h"
#include "waypoints/RouteMapFileActions.h"

namespace korv {

// The pages' file actions over the route map's file operations. The remembered folders are
// the program's settings, each ending with its separator.
class RouteMapFileOps : public RouteMapFileActions {
public:
    RouteMapFileOps(RouteMap& map, QString& waypointsFolder, QString& tracksFolder, Prompter& prompter,
                    FileContext context);

    bool open(const QString& path, std::size_t entry) override;
    bool save(const QString& path, std::size_t entry) override;
    bool openFolder(const QString& folder, Folder content) override;
    bool writeCapture(const QString& path, const RoutePoint& point) override;
    QString waypointsFolder() const override;
    QString tracksFolder() const override;

private:
    // The settings' folders in and out of the operations' own record.
    void load();
    void store();

    QString& waypointsFolder_;
    QString& tracksFolder_;
    RememberedFolders folders_;
    FileContext context_;
    RouteMapFiles files_;
};

} // namespace korv
