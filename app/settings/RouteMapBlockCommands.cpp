/*
 * Runs the file dialogs for saving and opening a route map block, then hands the chosen folder to
 * a short-lived RouteMapBlock. Each command gives the block callbacks that save or load the image
 * set along with the map. The references in Parts must outlive this object, whereas the functions
 * that are tested before use may be empty.
 */
#include "app/settings/RouteMapBlockCommands.h"

#include "app/files/ImageSetFile.h"
#include "map/RouteMapBlock.h"
#include "navdata/RouteMap.h"
#include "platform/FileChooser.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"
#include "waypoints/WaypointRow.h"

namespace korv {

RouteMapBlockCommands::RouteMapBlockCommands(Parts parts) : parts_(std::move(parts)) {}

QString RouteMapBlockCommands::proposedFolder() const {
    // Without a startFolder function the proposal is the bare name, and without fixTime the name
    // is made from time 0.
    const QString folder = parts_.startFolder ? parts_.startFolder() : QString();
    return folder + WaypointRow::datedName(QStringLiteral("Route"), parts_.fixTime ? parts_.fixTime() : 0);
}

bool RouteMapBlockCommands::save() {
    FileRequest request;
    request.filter = StringCatalogue::text(str::BlockSaveFilter);
    request.proposedPath = proposedFolder();
    request.confirmOverwrite = true;
    const QString folder = parts_.chooser.chooseSave(request);
    if (folder.isEmpty())
        return false;
    RouteMap& map = parts_.map;
    RouteMapBlock block(map, parts_.prompter);
    block.saveImageSet = [&map](const QString& path) { return ImageSetFile::save(path, map); };
    return block.save(folder);
}

bool RouteMapBlockCommands::open() {
    FileRequest request;
    request.title = StringCatalogue::text(str::BlockOpenTitle);
    request.filter = StringCatalogue::text(str::BlockOpenFilter);
    request.proposedPath = parts_.startFolder ? parts_.startFolder() : QString();
    QString folder = parts_.chooser.chooseFolder(request);
    if (folder.isEmpty())
        return false;
    // The folder chooser ends its answer with a separator; the block's folder is kept without.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    RouteMap& map = parts_.map;
    RouteMapBlock block(map, parts_.prompter);
    block.resetGuides = parts_.resetGuides;
    const std::function<void()> reopen = parts_.reopenPicture;
    block.openImageSet = [&map, reopen](const QString& path) {
        // A failed load returns before the reopen, so the picture is reopened only after the image
        // set has loaded.
        if (ImageSetFile::load(path, map) != ArchiveResult::Ok)
            return false;
        if (reopen)
            reopen();
        return true;
    };
    // Without a pictureLoaded function the block is told that no picture is loaded.
    return block.open(folder, parts_.pictureLoaded && parts_.pictureLoaded());
}

} // namespace korv
