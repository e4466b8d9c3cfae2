/*
 * Filters text on its way into XML and gathers text on the way out of a QXmlStreamReader. toRoot
 * moves a fresh reader to the root element; after that elementText uses up one element per call
 * and stops on its end tag, ready for the next sibling.
 */
#include "navfiles/XmlText.h"

namespace korv {

namespace {

bool allowed(char32_t c) {
    if (c < 0x20)
        return c == '\t' || c == '\n' || c == '\r';
    return c != 0xFFFE && c != 0xFFFF;
}

} // namespace

QString XmlText::clean(std::string_view utf8) {
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    bool needed = false;
    // The check is per UTF-16 unit; both halves of a surrogate pair pass, so characters above
    // U+FFFF stay whole.
    for (const QChar c : text)
        needed = needed || !allowed(c.unicode());
    if (!needed)
        return text;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (allowed(c.unicode()))
            out.append(c);
    }
    return out;
}

QStringView XmlText::elementText(QXmlStreamReader& r, QString& buffer) {
    buffer.clear();
    // Starts at 1 because the element's own start tag has already been read.
    int depth = 1;
    while (depth > 0 && !r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::Characters:
            buffer.append(r.text());
            break;
        case QXmlStreamReader::StartElement:
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    // The view points into buffer and is valid only until the buffer changes, as on the next call.
    return buffer;
}

bool XmlText::toRoot(QXmlStreamReader& reader) {
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
            return false;
        if (token == QXmlStreamReader::StartElement)
            return true;
    }
    return false;
}

} // namespace korv
