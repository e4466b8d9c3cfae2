#include "resources/StringRow.h"
#include "resources/StringId.h"

// The texts of editing the dashboard: grid, menus, buttons and field options: number, English, Russian.

namespace korv {

std::span<const StringRow> editingRows() { return {}; }

} // namespace korv
