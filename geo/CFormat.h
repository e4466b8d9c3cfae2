#pragma once

#include <string>

namespace korv {

// printf-style formatting that always uses the C locale. Numbers in files and on screen keep
// a decimal point even when the process runs under a locale that writes decimal commas.
class CFormat {
public:
    [[gnu::format(printf, 1, 2)]] static std::string format(const char* pattern, ...);
};

} // namespace korv
