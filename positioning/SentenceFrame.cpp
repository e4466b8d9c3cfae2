/*
 * Finds a sentence's end and judges its checksum in one pass, entirely in the constructor. The
 * frame keeps pointers into the caller's text, which must outlive it.
 */
#include "positioning/SentenceFrame.h"

#include <array>

namespace sentrel {

namespace {

constexpr std::array<bool, 256> makeStops() {
    std::array<bool, 256> stops{};
    stops[static_cast<unsigned char>('*')] = true;
    stops[static_cast<unsigned char>('\r')] = true;
    stops[static_cast<unsigned char>('\n')] = true;
    stops[static_cast<unsigned char>('$')] = true;
    return stops;
}

constexpr std::array<bool, 256> kStops = makeStops();

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

SentenceFrame::SentenceFrame(const char* body, const char* textEnd) : begin_(body) {
    unsigned sum = 0;
    const char* p = body;
    while (p < textEnd && !kStops[static_cast<unsigned char>(*p)]) {
        sum ^= static_cast<unsigned char>(*p);
        ++p;
    }
    end_ = p;
    // Without a '*' there is nothing to check, and acceptable_ keeps its initial true.
    if (p == textEnd || *p != '*')
        return;
    // A '*' announces a checksum; one that is cut short or not hexadecimal is as wrong as a
    // mismatching one.
    if (textEnd - p < 3) {
        // Refused before p[1] and p[2] could be read past the text.
        acceptable_ = false;
        return;
    }
    const int high = hexValue(p[1]);
    const int low = hexValue(p[2]);
    // "AB*03" passes: 0x41 ^ 0x42 = 3. A non-hexadecimal digit gives -1 and fails first.
    acceptable_ = high >= 0 && low >= 0 && static_cast<unsigned>(high * 16 + low) == sum;
}

} // namespace sentrel
