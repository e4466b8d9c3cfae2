/*
 * Carries out the pages' file requests through RouteMapFiles, which works on folders_, a
 * std::string copy of the two remembered folders. Each operation that may change a folder is
 * wrapped: load() copies the settings in, the operation runs, and store() copies the folders back.
 * The settings stay the lasting copy, so a change made to them elsewhere is picked up by the next
 * operation.
 */
#include "waypoints/RouteMapFileOps.h"

#include "navfiles/NavFileStore.h"
#include "navfiles/TrackRecord.h"

namespace korv {

// Members are initialised in declaration order, so context_ takes its copy before the context is
// moved into files_.
RouteMapFileOps::RouteMapFileOps(RouteMap& map, QString& waypointsFolder, QString& tracksFolder, Prompter& prompter,
                                 FileContext context)
    : waypointsFolder_(waypointsFolder), tracksFolder_(tracksFolder), context_(context),
      files_(map, folders_, &prompter, std::move(context)) {}

void RouteMapFileOps::load() {
    folders_.waypointsFolder = waypointsFolder_.toStdString();
    folders_.tracksFolder = tracksFolder_.toStdString();
}

void RouteMapFileOps::store() {
    waypointsFolder_ = QString::fromStdString(folders_.waypointsFolder);
    tracksFolder_ = QString::fromStdString(folders_.tracksFolder);
}

bool RouteMapFileOps::open(const QString& path, std::size_t entry) {
    load();
    const bool read = files_.open(path.toStdString(), entry, true, true) == RouteMapFiles::Read;
    // The folders are stored whether or not the read succeeded.
    store();
    return read;
}

bool RouteMapFileOps::save(const QString& path, std::size_t entry) {
    load();
    const bool saved = files_.save(path.toStdString(), entry, true);
    store();
    return saved;
}

bool RouteMapFileOps::openFolder(const QString& folder, Folder content) {
    load();
    const bool all = files_.openFolder(folder.toStdString(), content == Folder::Tracks
                                                                  ? RouteMapFiles::FolderContent::Tracks
                                                                  : RouteMapFiles::FolderContent::Waypoints);
    store();
    return all;
}

// Needs no load() or store(), since it writes to the given path without using the remembered
// folders.
bool RouteMapFileOps::writeCapture(const QString& path, const RoutePoint& point) {
    const std::string bytes = TrackRecord::bytesWithVoice(point, context_.calendar, true);
    return NavFileStore::write(path.toStdString(), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

QString RouteMapFileOps::waypointsFolder() const { return waypointsFolder_; }

QString RouteMapFileOps::tracksFolder() const { return tracksFolder_; }

} // namespace korv
