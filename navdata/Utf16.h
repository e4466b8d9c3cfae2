#pragma once

#include <string>
#include <string_view>

namespace korv {

// Texts inside the program are UTF-8; archives keep them as UTF-16. Malformed input in either
// direction becomes U+FFFD rather than being dropped, so a length never silently shrinks.
class Utf16 {
public:
    static std::u16string fromUtf8(std::string_view utf8);
    static std::string toUtf8(std::u16string_view utf16);
    static void appendUtf8(std::string& out, char32_t codePoint);

    static constexpr char32_t kReplacement = 0xFFFD;
};

} // namespace korv
