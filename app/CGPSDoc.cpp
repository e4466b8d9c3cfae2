/*
 * Keeps the path and modified flag of the current dashboard layout and moves layouts between files
 * and the field pool. newDocument and open finish alike: the route map's waypoint list is rebuilt
 * from the Waypoint fields, the modified flag is cleared and then afterLoad runs. saveModified is
 * the question to ask before a layout is replaced; false from it means the current layout must
 * stay.
 */
#include "app/CGPSDoc.h"

#include "app/ModalBoxes.h"
#include "app/ReceiverLink.h"
#include "app/Registry.h"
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


CGPSDoc::CGPSDoc(Parts parts) : parts_(parts) {}

bool CGPSDoc::newDocument() {
    parts_.link.applyDefaults();
    FieldGrid(parts_.pool, {parts_.grid.columns, parts_.grid.rows}).defaultLayout();
    path_.clear();
    refillWaypoints();
    modified_ = false;
    loaded();
    return true;
}

bool CGPSDoc::open(const QString& path) {
    LayoutFile::Dashboard dashboard;
    const ArchiveResult result = LayoutFile::load(path, parts_.pool, parts_.grid, parts_.prompter, dashboard);
    // A failed load returns before the path, the waypoint list and the modified flag are touched,
    // and afterLoad does not run.
    if (result != ArchiveResult::Ok)
        return false;
    path_ = QFileInfo(path).absoluteFilePath();
    refillWaypoints();
    modified_ = false;
    loaded();
    return true;
}

bool CGPSDoc::save(const QString& path) {
    if (!LayoutFile::save(path, parts_.pool, parts_.grid, parts_.prompter))
        return false;
    path_ = QFileInfo(path).absoluteFilePath();
    modified_ = false;
    return true;
}

void CGPSDoc::loaded() {
    if (afterLoad)
        afterLoad();
}

void CGPSDoc::refillWaypoints() {
    Track& list = parts_.routeMap.waypoints();
    list.clear();
    bool any = false;
    for (const CField* f : parts_.pool.fieldsOf(MeaningId::Waypoint)) {
        list.add(f->state.targetWaypoint);
        any = true;
    }
    // Without a Waypoint field the list still gets one entry, the default target.
    if (!any)
        list.add(parts_.defaults.targetWaypoint);
}

bool CGPSDoc::saveModified() {
    const QString caption = StringCatalogue::text(str::ProgramCaption);
    // This question has no Cancel: either answer clears the flag and goes on to the layout
    // question.
    if (waypointsChanged_) {
        ModalBoxes::Guard counted;
        if (parts_.prompter.askYesNo(caption, StringCatalogue::text(str::WaypointsChangedQuestion)) ==
                PromptAnswer::Yes &&
            saveWaypoints)
            saveWaypoints();
        waypointsChanged_ = false;
    }
    if (!modified_)
        return true;
    const QString name = path_.isEmpty() ? QStringLiteral("fields") : QFileInfo(path_).fileName();
    PromptAnswer answer;
    {
        // The guard ends with this block, so the file chooser and the save below run outside its
        // count.
        ModalBoxes::Guard counted;
        answer = parts_.prompter.askYesNoCancel(caption,
                                                StringCatalogue::text(str::LayoutSaveQuestion).arg(name));
    }
    if (answer == PromptAnswer::Cancel)
        return false;
    if (answer == PromptAnswer::No)
        return true;
    QString target = path_;
    if (target.isEmpty()) {
        FileRequest request;
        request.filter = StringCatalogue::text(str::LayoutFileFilter) + QStringLiteral("|*.fl||");
        request.defaultExtension = QStringLiteral("fl");
        request.confirmOverwrite = true;
        target = parts_.chooser.chooseSave(request);
        // Leaving the chooser without a name counts as Cancel.
        if (target.isEmpty())
            return false;
    }
    return save(target);
}

bool CGPSDoc::close() {
    // Refuses while a modal box is open; otherwise the registry gets the path, which is empty for
    // a layout never saved.
    if (ModalBoxes::any())
        return false;
    parts_.registry.setFields(path_);
    return true;
}

} // namespace korv
