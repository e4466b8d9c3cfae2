#pragma once

namespace korv {

// The interface language; the numbers are the ones stored in the settings file.
enum class Language : int { English = 0, Russian = 1 };

} // namespace korv
