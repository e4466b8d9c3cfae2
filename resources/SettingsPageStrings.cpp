#include "resources/StringRow.h"
#include "resources/StringId.h"

// The texts of the settings sheet's pages and the save dialog: number, English, Russian.

namespace korv {

std::span<const StringRow> settingsPageRows() { return {}; }

} // namespace korv
