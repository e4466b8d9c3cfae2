/*
 * Guards raise and lower one shared counter, so nested boxes add up.
 */
#include "app/core/ModalBoxes.h"

namespace korv {

namespace {
int count = 0;
}

int ModalBoxes::open() { return count; }

ModalBoxes::Guard::Guard() { ++count; }

ModalBoxes::Guard::~Guard() { --count; }

} // namespace korv
