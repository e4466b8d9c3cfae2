/*
 * Runs the edit dialog on a WaypointEditor that lives for one call and works on the waypoint list
 * and the session's changed flag. The result is true only when the dialog was accepted.
 */
#include "app/settings/MapWaypointEditor.h"

#include "app/settings/EditWaypointDialog.h"
#include "waypoints/WaypointSession.h"

namespace korv {

MapWaypointEditor::MapWaypointEditor(Parts parts) : parts_(std::move(parts)) {}

// Without a callback, a default-built fix stands in.
CaptureFix MapWaypointEditor::fix() const { return parts_.fix ? parts_.fix() : CaptureFix{}; }

bool MapWaypointEditor::run(WaypointEditor& editor) {
    EditWaypointDialog dialog(editor, parts_.prompter, parts_.chooser, parts_.voice, parts_.parent);
    return dialog.exec() == QDialog::Accepted;
}

bool MapWaypointEditor::addAt(const GeoPoint& position) {
    WaypointEditor editor(parts_.waypoints, parts_.session.changed);
    editor.openAt(position, fix());
    return run(editor);
}

bool MapWaypointEditor::edit(std::size_t index) {
    WaypointEditor editor(parts_.waypoints, parts_.session.changed);
    // When the editor does not open the index, no dialog appears.
    if (!editor.openEdit(index, fix()))
        return false;
    return run(editor);
}

} // namespace korv
