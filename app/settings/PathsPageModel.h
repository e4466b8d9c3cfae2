#pragma once

#include "app/files/SystemSettings.h"

#include <QString>

#include <functional>

namespace korv {

class FileChooser;
class Prompter;

// The Paths page without its window: the folders of the custom logs and of the waypoints,
// checked and stored at Ok or Apply.
class PathsPageModel {
public:
    struct Hooks {
        // The CSV logs are opened again in their new folder.
        std::function<void(const QString& folder)> reopenCsvLogs;
        std::function<void()> markModified;
    };

    PathsPageModel(FolderSettings& folders, Prompter& prompter, FileChooser& chooser, Hooks hooks);

    // The folder a text names: the text up to its last separator ('\' or '/'), without it.
    static QString folderPart(const QString& text);
    // The folder must exist and its own name must have no '.'.
    static bool isAcceptableFolder(const QString& text);

    void show();
    QString logsText() const { return logsText_; }
    QString waypointsText() const { return waypointsText_; }
    void setLogsText(const QString& text) { logsText_ = text; }
    void setWaypointsText(const QString& text) { waypointsText_ = text; }

    // The "..." buttons: the chosen folder becomes the text.
    void browseLogs();
    void browseWaypoints();

    // Ok or Apply: false, after the message, when a folder was not found; nothing is stored then.
    bool accept();
    // The two steps of accept: the check (the default documents folder is made when it is
    // missing), then the store of checked folders.
    bool checkFolders();
    void store();

private:
    bool check(const QString& text);
    static void makeDefaultFolder(const QString& text);
    QString browse(const QString& current, int titleId);

    FolderSettings& folders_;
    Prompter& prompter_;
    FileChooser& chooser_;
    Hooks hooks_;
    QString logsText_;
    QString waypointsText_;
};

} // namespace korv
