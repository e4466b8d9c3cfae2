#pragma once

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace korv::tools {

// A command-line value read as one number, the same in every locale: the whole text and
// nothing else (no spaces, no unit, no '+'), within low..high. A decimal must also be finite,
// since "nan" compares false with both bounds.
class NumberArgument {
public:
    template <typename T>
    static bool read(std::string_view text, T low, T high, T& out) {
        T value{};
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size())
            return false;
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(value))
                return false;
        }
        if (value < low || value > high)
            return false;
        out = value;
        return true;
    }
};

} // namespace korv::tools
