/*
 * Converts file names between bytes and QString without losing a byte. Decoding walks the bytes,
 * taking a whole well-formed UTF-8 sequence where there is one and otherwise escaping a single
 * byte. Encoding walks the UTF-16 units and undoes both cases. The round trip depends on
 * sequenceAt() being strict: whatever it accepts, appendUtf8() must write back as the same bytes.
 */
#include "platform/NativeName.h"

#include <cstring>

namespace korv {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at bytes[at] and its code point; 0 when the
// bytes there are not one (overlong forms, surrogates and values past U+10FFFF included).
int sequenceAt(const QByteArray& bytes, qsizetype at, char32_t& code) {
    const auto c = static_cast<unsigned char>(bytes[at]);
    int length = 0;
    char32_t least = 0;
    if (c < 0x80) {
        code = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        length = 2;
        code = c & 0x1F;
        // The smallest code point that needs this length. C0 AF would give 0x2F, below 0x80, and
        // is refused; accepted, it would be encoded back as the single byte 2F.
        least = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3;
        code = c & 0x0F;
        least = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4;
        code = c & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the name is refused before its missing bytes are read.
    if (at + length > bytes.size())
        return 0;
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[at + i]);
        if (!isContinuation(next))
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        code = (code << 6) | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

void appendUtf8(QByteArray& out, char32_t code) {
    if (code < 0x80) {
        out.append(static_cast<char>(code));
    } else if (code < 0x800) {
        out.append(static_cast<char>(0xC0 | (code >> 6)));
        out.append(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.append(static_cast<char>(0xE0 | (code >> 12)));
        out.append(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.append(static_cast<char>(0xF0 | (code >> 18)));
        out.append(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.append(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

} // namespace

QString NativeName::decode(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        char32_t code = 0;
        const int length = sequenceAt(bytes, at, code);
        if (length == 0) {
            // ASCII bytes are well-formed by themselves, so the byte here is at least 0x80 and the
            // unit lies in U+DC80 to U+DCFF; E9 becomes U+DCE9. One byte is consumed, so the next
            // is tried afresh as the start of a sequence.
            out.append(QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[at]))));
            ++at;
            continue;
        }
        if (code < 0x10000) {
            out.append(QChar(static_cast<char16_t>(code)));
        } else {
            out.append(QChar(QChar::highSurrogate(code)));
            out.append(QChar(QChar::lowSurrogate(code)));
        }
        at += length;
    }
    return out;
}

QString NativeName::decode(const char* bytes) {
    return bytes ? decode(QByteArray(bytes, static_cast<qsizetype>(std::strlen(bytes))))
                 : QString();
}

QByteArray NativeName::encode(const QString& name) {
    QByteArray out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        // Pairs must be tested before escapes, because the low half of a real pair can fall in the
        // escape range: U+1F480 is D83D DC80.
        if (QChar::isHighSurrogate(unit) && i + 1 < name.size() &&
            QChar::isLowSurrogate(name[i + 1].unicode())) {
            appendUtf8(out, QChar::surrogateToUcs4(unit, name[i + 1].unicode()));
            ++i;
        } else if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
            out.append(static_cast<char>(unit - kEscapeBase));
        } else if (QChar::isSurrogate(unit)) {
            appendUtf8(out, 0xFFFD); // a lone surrogate no decoding made
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

std::string NativeName::encodeToStd(const QString& name) {
    const QByteArray bytes = encode(name);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace korv
