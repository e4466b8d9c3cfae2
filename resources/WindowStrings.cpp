#include "resources/StringRow.h"
#include "resources/StringId.h"

// The texts of the program window, its tool bar and start-up: number, English, Russian.

namespace korv {

std::span<const StringRow> windowRows() { return {}; }

} // namespace korv
