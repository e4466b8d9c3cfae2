#include "resources/StringRow.h"
#include "resources/StringId.h"

// The texts of trip counters, their resets and target choices: number, English, Russian.

namespace korv {

std::span<const StringRow> counterRows() { return {}; }

} // namespace korv
