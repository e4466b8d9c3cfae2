/*
 * Runs the file commands on the layout document, putting the file chooser and the question about
 * unsaved changes before the document's own methods. An empty path from the chooser means the user
 * cancelled.
 */
#include "app/window/LayoutFileCommands.h"

#include "app/window/LayoutDocument.h"
#include "platform/FileChooser.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

namespace korv {

namespace {

FileRequest layoutRequest(const QString& proposed, bool save) {
    FileRequest request;
    request.filter = StringCatalogue::text(str::LayoutFileFilter) + QStringLiteral("|*.fl||");
    request.defaultExtension = QStringLiteral("fl");
    request.proposedPath = proposed;
    request.confirmOverwrite = save;
    return request;
}

} // namespace

bool LayoutFileCommands::newLayout() {
    if (!document_.saveModified())
        return false;
    return document_.newDocument();
}

bool LayoutFileCommands::open() {
    const QString path = chooser_.chooseOpen(layoutRequest(document_.path(), false));
    // The file is chosen first, so cancelling the chooser asks nothing about unsaved changes. A
    // cancelled question also leaves the current layout in place.
    if (path.isEmpty() || !document_.saveModified())
        return false;
    return document_.open(path);
}

bool LayoutFileCommands::save() {
    // Without a path there is no file to overwrite, so the user chooses one.
    if (document_.path().isEmpty())
        return saveAs();
    return document_.save(document_.path());
}

bool LayoutFileCommands::saveAs() {
    const QString path = chooser_.chooseSave(layoutRequest(document_.path(), true));
    if (path.isEmpty())
        return false;
    return document_.save(path);
}

} // namespace korv
