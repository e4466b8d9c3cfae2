#include "resources/StringRow.h"
#include "resources/StringId.h"

// The texts of settings, layout and image-set files: number, English, Russian.

namespace korv {

std::span<const StringRow> settingsFileRows() { return {}; }

} // namespace korv
