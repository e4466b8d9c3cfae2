/*
 * Ties the dashboard's fields to a file path and a modified flag. newDocument() and open() fill
 * the fields, rebuild the waypoint list from them and clear the flag before loaded() runs the
 * callbacks, which therefore see the finished state. saveModified() belongs before either of them,
 * since neither asks about unsaved work itself.
 */
#include "app/window/LayoutDocument.h"

#include "app/core/ModalBoxes.h"
#include "app/core/ReceiverLink.h"
#include "app/files/Registry.h"
#include "dashboard/FieldGrid.h"
#include "dashboard/FieldPool.h"
#include "dashboard/MeaningDefaults.h"
#include "dashboard/MeaningId.h"
#include "navdata/RouteMap.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QFileInfo>

namespace korv {


LayoutDocument::LayoutDocument(Parts parts) : parts_(parts) {}

QString LayoutDocument::displayName() const {
    return path_.isEmpty() ? StringCatalogue::text(str::UntitledLayout) : QFileInfo(path_).fileName();
}

void LayoutDocument::setModified(bool modified) {
    const bool changed = modified != modified_;
    modified_ = modified;
    if (changed)
        nameChanged();
}

void LayoutDocument::nameChanged() {
    if (onNameChanged)
        onNameChanged();
}

bool LayoutDocument::newDocument() {
    parts_.link.applyDefaults();
    FieldGrid(parts_.pool, {parts_.grid.columns, parts_.grid.rows}).defaultLayout();
    path_.clear();
    refillWaypoints();
    modified_ = false;
    loaded();
    return true;
}

bool LayoutDocument::open(const QString& path) {
    LayoutFile::Dashboard dashboard;
    const ArchiveResult result = LayoutFile::load(path, parts_.pool, parts_.grid, parts_.prompter, dashboard);
    // A failed load returns before the path, the waypoint list and the flag are touched, and no
    // callback runs.
    if (result != ArchiveResult::Ok)
        return false;
    path_ = QFileInfo(path).absoluteFilePath();
    refillWaypoints();
    modified_ = false;
    loaded();
    return true;
}

bool LayoutDocument::save(const QString& path) {
    if (!LayoutFile::save(path, parts_.pool, parts_.grid, parts_.prompter))
        return false;
    // The path changes only after a successful write, so a failed "save as" keeps the old name and
    // the modified mark.
    path_ = QFileInfo(path).absoluteFilePath();
    modified_ = false;
    nameChanged();
    return true;
}

void LayoutDocument::loaded() {
    if (afterLoad)
        afterLoad();
    nameChanged();
}

void LayoutDocument::refillWaypoints() {
    Track& list = parts_.routeMap.waypoints();
    list.clear();
    bool any = false;
    for (const Field* f : parts_.pool.fieldsOf(MeaningId::Waypoint)) {
        list.add(f->state.targetWaypoint);
        any = true;
    }
    // The list never ends up empty: a layout without a Waypoint field gets the default target as
    // its one entry.
    if (!any)
        list.add(parts_.defaults.targetWaypoint);
}

bool LayoutDocument::saveModified() {
    const QString caption = StringCatalogue::text(str::ProgramCaption);
    if (waypointsChanged()) {
        ModalBoxes::Guard counted;
        // Only a Yes whose save fails stops here. A No, or a Yes with no saveWaypoints set, goes
        // on and clears the flag.
        if (parts_.prompter.askYesNo(caption, StringCatalogue::text(str::WaypointsChangedQuestion)) ==
                PromptAnswer::Yes &&
            saveWaypoints && !saveWaypoints())
            return false; // the changes are not lost by a cancelled or failed save
        setWaypointsChanged(false);
    }
    if (!modified_)
        return true;
    const QString name = displayName();
    PromptAnswer answer;
    {
        // The inner block ends the guard with the question, before the file chooser and save()
        // run.
        ModalBoxes::Guard counted;
        answer = parts_.prompter.askYesNoCancel(caption,
                                                StringCatalogue::text(str::LayoutSaveQuestion).arg(name));
    }
    if (answer == PromptAnswer::Cancel)
        return false;
    // modified_ stays set after a No; it is cleared once the caller's newDocument() or open()
    // succeeds.
    if (answer == PromptAnswer::No)
        return true;
    QString target = path_;
    if (target.isEmpty()) {
        FileRequest request;
        request.filter = StringCatalogue::text(str::LayoutFileFilter) + QStringLiteral("|*.fl||");
        request.defaultExtension = QStringLiteral("fl");
        request.confirmOverwrite = true;
        request.proposedPath = ReceiverLink::documentsFile(displayName());
        target = parts_.chooser.chooseSave(request);
        if (target.isEmpty())
            return false;
    }
    return save(target);
}

bool LayoutDocument::close() {
    if (ModalBoxes::any())
        return false;
    // A layout never saved writes an empty path here.
    parts_.registry.setFields(path_);
    return true;
}

} // namespace korv
