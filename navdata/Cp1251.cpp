/*
 * Converts text between Windows-1251 and UTF-8 one character at a time. ASCII maps to itself,
 * bytes from 0xC0 map by a constant offset, and the 64 between them use a table that is indexed in
 * one direction and searched in the other. The text functions loop over the single-character ones
 * and leave the UTF-8 work to Utf16.
 */
#include "navdata/Cp1251.h"

#include "navdata/Utf16.h"

#include <array>

namespace korv {

namespace {

// Code points of bytes 0x80-0xBF; 0xC0-0xFF are U+0410-U+044F in order.
constexpr std::array<char16_t, 64> kUpper = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

} // namespace

char32_t Cp1251::toUnicode(unsigned char byte) {
    if (byte < 0x80)
        return byte;
    // Byte 0xE0 gives 0x0410 + 0x20 = U+0430.
    if (byte >= 0xC0)
        return 0x0410 + (byte - 0xC0);
    // Only 0x80-0xBF gets this far, so the index stays within 0-63.
    return kUpper[byte - 0x80];
}

bool Cp1251::fromUnicode(char32_t c, unsigned char& byte) {
    if (c < 0x80) {
        byte = static_cast<unsigned char>(c);
        return true;
    }
    if (c >= 0x0410 && c <= 0x044F) {
        byte = static_cast<unsigned char>(0xC0 + (c - 0x0410));
        return true;
    }
    // The position in the table is the byte's distance from 0x80: U+20AC sits at index 8 and gives
    // 0x88.
    for (std::size_t i = 0; i < kUpper.size(); ++i) {
        if (kUpper[i] == c) {
            byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

std::string Cp1251::toUtf8(std::string_view bytes) {
    std::string out;
    // Two bytes suit Cyrillic letters; the few characters that need three, such as U+20AC, may
    // make the string grow.
    out.reserve(bytes.size() * 2);
    for (const char b : bytes)
        Utf16::appendUtf8(out, toUnicode(static_cast<unsigned char>(b)));
    return out;
}

std::string Cp1251::fromUtf8(std::string_view utf8) {
    const std::u16string wide = Utf16::fromUtf8(utf8);
    std::string out;
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        // The surrogate branch below never assigns the byte, so this initial value is what makes a
        // pair come out as one '?'.
        unsigned char byte = '?';
        const char16_t unit = wide[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < wide.size())
            ++i; // a character beyond the basic plane: never in the code page
        else if (!fromUnicode(unit, byte))
            byte = '?';
        out.push_back(static_cast<char>(byte));
    }
    return out;
}

} // namespace korv
