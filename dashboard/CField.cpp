/*
 * Ties a field to its pool and index, and hands its commands to the pool.
 */
#include "dashboard/CField.h"

#include "dashboard/FieldPool.h"

namespace korv {

CField::CField(FieldPool& pool, std::size_t index) : pool_(&pool), index_(index) {}

bool CField::handleCommand(int32_t command) {
    return pool_->handleCommand(*this, command);
}

} // namespace korv
