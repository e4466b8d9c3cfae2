/*
 * Passes a field command along a chain, where the first handler returning true ends it.
 */
#include "dashboard/OptionHooks.h"

#include "dashboard/FieldOptions.h"

namespace korv {

bool OptionHooks::handleFieldCommand(Field& field, int32_t command) {
    return options_.handleCommand(field, command) || next().handleFieldCommand(field, command);
}

} // namespace korv
