/*
 * Carries out the grid's own context-menu commands on a field and forwards the others along the
 * hook chain. Changes of display mode are announced through the hooks the pool holds, not through
 * this object, so the whole chain sees them. Use click is turned back into an ordinary field
 * command.
 */
#include "dashboard/GridCommandHooks.h"

#include "dashboard/Field.h"
#include "dashboard/Meaning.h"
#include "dashboard/FieldCommands.h"
#include "dashboard/FieldGrid.h"
#include "dashboard/FieldMenu.h"
#include "dashboard/FieldPool.h"

namespace korv {

namespace {

using C = FieldMenu::Commands;

} // namespace

bool GridCommandHooks::isGridCommand(int32_t command) {
    return command == C::kBreakCell || command == C::kFullField || command == C::kNormalField ||
           command == C::kUseClick;
}

bool GridCommandHooks::handleFieldCommand(Field& field, int32_t command) {
    if (!isGridCommand(command))
        return ForwardingHooks::handleFieldCommand(field, command);
    // A spare field swallows the command: true ends the handling here, so the next hooks never see
    // it.
    if (field.isSpare())
        return true;
    switch (command) {
    case C::kBreakCell: grid_.breakCell(field); break;
    case C::kFullField:
        // A field that can't be full keeps its mode, yet the command still counts as handled.
        if (FieldPool::canBeFullField(field))
            setDisplayMode(field, Field::kFullField);
        break;
    case C::kNormalField: setDisplayMode(field, Field::kNormal); break;
    case C::kUseClick: useClick(field); break;
    }
    return true;
}

void GridCommandHooks::setDisplayMode(Field& field, int32_t displayMode) {
    FieldHooks& hooks = field.pool().hooks();
    field.displayMode = displayMode;
    hooks.rebuildFonts(field);
    hooks.invalidate(field);
    // The display mode is part of the layout file's cell record.
    hooks.setModified();
}

void GridCommandHooks::useClick(Field& field) {
    if (!field.hasMeaning())
        return;
    const auto none = static_cast<uint32_t>(FieldCommands::kNoTapAction);
    // A toggle: a field without a tap action is sent its meaning's own command, and a field with
    // one, whatever it is, is sent kNoTapAction.
    field.handleCommand(field.tapCommand == none ? field.meaning->tapCommand
                                                 : FieldCommands::kNoTapAction);
}

} // namespace korv
