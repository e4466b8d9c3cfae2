#include "tools/sim/FixedText.h"

#include <charconv>
#include <string_view>

namespace korv::sim {

void FixedText::appendFixed(std::string& out, double value, int decimals) {
    char text[64];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    const char* begin = text;
    // A negative value that rounds to zero is written without its sign: "-0.0" is no number
    // a receiver sends.
    if (*begin == '-' &&
        std::string_view(begin + 1, result.ptr).find_first_not_of("0.") == std::string_view::npos)
        ++begin;
    out.append(begin, static_cast<size_t>(result.ptr - begin));
}

void FixedText::appendInteger(std::string& out, long long value, int width) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value < 0 ? -value : value);
    if (value < 0)
        out.push_back('-');
    for (long long pad = width - (result.ptr - text); pad > 0; --pad)
        out.push_back('0');
    out.append(text, result.ptr);
}

} // namespace korv::sim
