/*
 * Passes a command to the field's pool, with the field itself as the target.
 */
#include "dashboard/Field.h"

#include "dashboard/FieldPool.h"

namespace korv {

Field::Field(FieldPool& pool, std::size_t index) : pool_(&pool), index_(index) {}

bool Field::handleCommand(int32_t command) {
    return pool_->handleCommand(*this, command);
}

} // namespace korv
