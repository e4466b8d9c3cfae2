/*
 * Carries out the page's actions on the waypoints track, with questions, file choice and file
 * access handed to the helpers in parts_. Opening, deleting and reading a folder set
 * session.changed, and a successful save resets it to 0. Most actions return whether the list has
 * to be redrawn, which the page uses to decide on a refill.
 */
#include "app/settings/WaypointsPageModel.h"

#include "app/settings/PageMessage.h"
#include "navdata/CollectionRole.h"
#include "navdata/Track.h"
#include "platform/FileChooser.h"
#include "platform/VoiceNote.h"
#include "platform/Prompter.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"
#include "waypoints/RouteMapFileActions.h"
#include "waypoints/ValueLists.h"
#include "waypoints/WaypointRow.h"
#include "waypoints/WaypointSession.h"

#include <QApplication>

#include <algorithm>

namespace korv {

WaypointsPageModel::WaypointsPageModel(Parts parts) : parts_(std::move(parts)) {}

bool WaypointsPageModel::soundEnabled() const { return parts_.waypoints.soundEnabled != 0; }

// The stored radius need not be in the list; indexFor picks the entry to show for it.
int WaypointsPageModel::radiusIndex() const {
    return ValueLists::indexFor(ValueLists::waypointRadius(), parts_.waypoints.soundRadius);
}

void WaypointsPageModel::setSoundEnabled(bool on) { parts_.waypoints.soundEnabled = on ? 1 : 0; }

// An index outside the list, such as the -1 of a combo without a selection, or an entry that is
// not positive leaves the radius as it was.
void WaypointsPageModel::setRadiusIndex(int index) {
    const auto& values = ValueLists::waypointRadius();
    if (index >= 0 && index < static_cast<int>(values.size()) && values[index] > 0)
        parts_.waypoints.soundRadius = values[index];
}

bool WaypointsPageModel::open() {
    FileRequest request;
    request.filter = StringCatalogue::text(str::WpOpenFilter);
    request.defaultExtension = QStringLiteral("lwp");
    request.proposedPath = parts_.files.waypointsFolder();
    const QString path = parts_.chooser.chooseOpen(request);
    if (path.isEmpty() || !parts_.files.open(path, Waypoints))
        return false;
    // Reached only after a successful open, so a cancelled or failed one leaves the flag alone.
    parts_.session.changed = 1;
    return true;
}

bool WaypointsPageModel::saveAs() {
    return saveWaypointsAs(parts_.waypoints, parts_.files, parts_.chooser, parts_.session, fix().time);
}

// Takes what it needs as arguments, so it can run without a page model. The file the waypoints
// came from is proposed first; the dated name in the waypoints folder is used only when filePath
// is empty.
bool WaypointsPageModel::saveWaypointsAs(Track& waypoints, RouteMapFileActions& files, FileChooser& chooser,
                                         WaypointSession& session, int32_t fixTime) {
    FileRequest request;
    request.filter = StringCatalogue::text(str::WpSaveFilter);
    request.defaultExtension = QStringLiteral("lwp");
    request.confirmOverwrite = true;
    request.proposedPath = QString::fromStdString(waypoints.filePath);
    if (request.proposedPath.isEmpty())
        request.proposedPath = files.waypointsFolder() + WaypointRow::datedName(QStringLiteral("Waypoints"), fixTime) +
                               QStringLiteral(".lwp");
    const QString path = chooser.chooseSave(request);
    // A cancelled or failed save keeps the flag: the changes are asked about at exit.
    if (path.isEmpty() || !files.save(path, Waypoints))
        return false;
    session.changed = 0;
    return true;
}

// Rows may come in any order and more than once. They are sorted, stripped of duplicates and
// removed from the highest down, so that a removal does not shift the rows still to go: {3, 1, 3}
// becomes {1, 3}, then 3 is removed, then 1. A duplicate left in would take the neighbour that
// moved into its place.
bool WaypointsPageModel::removeRows(const QList<int>& rows) {
    QList<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    bool any = false;
    // removeAt stands left of the || so that it runs for each row; with any first, the removals
    // would stop after the first success.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
        any = (*it >= 0 && parts_.waypoints.removeAt(static_cast<std::size_t>(*it))) || any;
    if (any)
        parts_.session.changed = 1;
    return any;
}

bool WaypointsPageModel::deleteAll() {
    if (parts_.prompter.askYesNo(StringCatalogue::text(str::ProgramCaption),
                                 StringCatalogue::text(str::WpDeleteAllQuestion)) != PromptAnswer::Yes)
        return false;
    parts_.waypoints.clear();
    parts_.session.changed = 1;
    return true;
}

bool WaypointsPageModel::openFolder(const QString& folder) {
    const QString question = PageMessage::text(str::WpOpenFolderQuestion, {folder});
    if (parts_.prompter.askYesNo(StringCatalogue::text(str::ProgramCaption), question) == PromptAnswer::No)
        return false;
    // The cursor calls need an application object, so they are skipped when there is none.
    if (qApp)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool allRead = parts_.files.openFolder(folder, RouteMapFileActions::Folder::Waypoints);
    if (qApp)
        QApplication::restoreOverrideCursor();
    // Set even when some files could not be read, because others may already have added points.
    // For the same reason the result is true, and the list is refilled after the warning.
    parts_.session.changed = 1;
    if (!allRead)
        PageMessage::warn(parts_.prompter, str::WpSomeIncorrect);
    return true;
}

bool WaypointsPageModel::openMyDocuments() { return openFolder(parts_.myDocuments); }

bool WaypointsPageModel::openCustomFolder() { return openFolder(parts_.files.waypointsFolder()); }

void WaypointsPageModel::play(int row) {
    // The row comes straight from the list and may be -1, so it is checked before it is used as an
    // index.
    if (row >= 0 && row < static_cast<int>(parts_.waypoints.size()))
        VoiceNote::play(parts_.sounds, QString::fromStdString(parts_.waypoints.points()[static_cast<std::size_t>(row)].data.voiceFile));
}

} // namespace korv
