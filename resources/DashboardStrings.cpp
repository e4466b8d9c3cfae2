#include "resources/StringRow.h"
#include "resources/StringId.h"

// The texts of value texts, units and the per-field options: number, English, Russian.

namespace korv {

std::span<const StringRow> dashboardRows() { return {}; }

} // namespace korv
