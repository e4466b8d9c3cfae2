#pragma once

#include <string>
#include <string_view>

namespace korv {

// Windows-1251, the single-byte code page of texts inside track and waypoint files. Qt has no
// codec for it, so this is the program's one table. Byte 0x98, unassigned in the code page,
// maps to U+0098 so that every byte survives a round trip through the program.
class Cp1251 {
public:
    static std::string toUtf8(std::string_view bytes);
    // Characters the code page cannot hold become '?'.
    static std::string fromUtf8(std::string_view utf8);

    static char32_t toUnicode(unsigned char byte);
    // The byte for a code point, or false when the code page has none.
    static bool fromUnicode(char32_t codePoint, unsigned char& byte);
};

} // namespace korv
