#pragma once

#include <cstdint>

namespace korv {

// A rectangle in dashboard pixels, right and bottom exclusive, as the layout file stores it
// (four int32: left, top, right, bottom).
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

} // namespace korv
