#pragma once

#include <string>
#include <string_view>

namespace korv {

// Paths met inside files written on the handheld use backslashes and live under
// "\My Documents\"; this maps them to the native form. Native paths pass unchanged.
class HandheldPath {
public:
    // documentsFolder ends with '/'.
    static std::string toNative(std::string_view path, std::string_view documentsFolder);
};

} // namespace korv
