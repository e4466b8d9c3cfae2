/*
 * Translates handheld paths to native ones: a leading "\My Documents\" in any letter case gives
 * way to the documents folder, and backslashes become slashes. A path that does not begin with a
 * backslash passes unchanged.
 */
#include "navfiles/HandheldPath.h"

#include <algorithm>
#include <cctype>

namespace korv {

namespace {

// Must stay in lower case, since only the path's characters are lowered for the comparison.
constexpr std::string_view kDocuments = "\\my documents\\";

bool startsWithDocuments(std::string_view path) {
    if (path.size() < kDocuments.size())
        return false;
    for (std::size_t i = 0; i < kDocuments.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(path[i])) != kDocuments[i])
            return false;
    }
    return true;
}

} // namespace

std::string HandheldPath::toNative(std::string_view path, std::string_view documentsFolder) {
    if (path.empty() || path[0] != '\\')
        return std::string(path);
    std::string out;
    if (startsWithDocuments(path)) {
        out.assign(documentsFolder);
        path.remove_prefix(kDocuments.size());
    }
    out.append(path);
    // Starts behind the documents folder, whose own characters must stay as they are.
    std::replace(out.begin() + static_cast<std::ptrdiff_t>(out.size() - path.size()), out.end(), '\\', '/');
    return out;
}

} // namespace korv
