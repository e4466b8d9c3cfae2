#pragma once

#include <string>
#include <string_view>

namespace korv {

// Texts inside track and waypoint files: single bytes of Windows-1251.
class RecordText {
public:
    // The separator byte that ends every field ('¤' in Windows-1251).
    static constexpr char kSeparator = static_cast<char>(0xA4);

    // UTF-8 to file bytes. A character the code page lacks becomes '?'; so do the separator
    // and NUL, since either would cut the record and lose every record after it.
    static std::string encode(std::string_view utf8);
    static void appendEncoded(std::string& out, std::string_view utf8);

    // File bytes to UTF-8. Only the characters a name or path is expected to hold are taken
    // (letters, digits, punctuation, Cyrillic and a few typographic signs); every other byte
    // reads as '?'.
    static std::string decode(std::string_view bytes);
    static void appendDecoded(std::string& out, std::string_view bytes);
};

} // namespace korv
