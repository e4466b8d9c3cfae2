/*
 * Converts record texts between UTF-8 and Windows-1251, replacing whatever can't be carried with
 * '?'. The append forms do the work and add to the caller's string, while the other two wrap them
 * for a single text. Writing is less strict than reading: a tab is written as it is but reads back
 * as '?'.
 */
#include "navfiles/RecordText.h"

#include "navdata/Cp1251.h"
#include "navdata/Utf16.h"

#include <array>

namespace korv {

namespace {

// The bytes 0x80-0xBF that reading takes: „ … † ‡ ‰ ‹ ‘ ’ “ ” • – — ™ › ¤ ¦ § © Є « ® ° ± Ё № ».
constexpr unsigned char kTypographic[] = {0x84, 0x85, 0x86, 0x87, 0x89, 0x8B, 0x91, 0x92,
                                          0x93, 0x94, 0x95, 0x96, 0x97, 0x99, 0x9B, 0xA4,
                                          0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAE, 0xB0,
                                          0xB1, 0xB8, 0xB9, 0xBB};

constexpr std::array<bool, 256> makeReadable() {
    std::array<bool, 256> ok{};
    for (int b = 0x20; b <= 0x7E; ++b) // space, Latin letters, digits, ASCII punctuation
        ok[b] = true;
    for (int b = 0xC0; b <= 0xFF; ++b) // А-Я, а-я
        ok[b] = true;
    for (const unsigned char b : kTypographic) // with Ё (0xA8) and ё (0xB8)
        ok[b] = true;
    return ok;
}

// Built at compile time and indexed by the unsigned byte value.
constexpr std::array<bool, 256> kReadable = makeReadable();

} // namespace

void RecordText::appendEncoded(std::string& out, std::string_view utf8) {
    // ASCII bytes are the same in both encodings, so such a text is copied without conversion. NUL
    // is kept out of this short way so that it meets the replacement below.
    bool plain = true;
    for (const char c : utf8)
        plain = plain && static_cast<unsigned char>(c) < 0x80 && c != '\0';
    if (plain) {
        out.append(utf8);
        return;
    }
    for (const char b : Cp1251::fromUtf8(utf8))
        out.push_back(b == kSeparator || b == '\0' ? '?' : b);
}

std::string RecordText::encode(std::string_view utf8) {
    std::string out;
    appendEncoded(out, utf8);
    return out;
}

void RecordText::appendDecoded(std::string& out, std::string_view bytes) {
    for (const char c : bytes) {
        // Where char is signed, bytes from 0x80 up are negative and would index outside the table
        // without this cast.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            out.push_back(kReadable[b] ? c : '?');
        else if (kReadable[b])
            Utf16::appendUtf8(out, Cp1251::toUnicode(b));
        else
            out.push_back('?');
    }
}

std::string RecordText::decode(std::string_view bytes) {
    std::string out;
    appendDecoded(out, bytes);
    return out;
}

} // namespace korv
