#pragma once

#include <QString>
#include <QXmlStreamReader>

#include <string>
#include <string_view>

namespace korv {

// What both XML formats share: texts that XML can hold, and a guarded start of reading.
class XmlText {
public:
    // The UTF-8 text as XML text: control characters other than TAB, CR and LF and the
    // non-characters U+FFFE and U+FFFF are left out, since a reader refuses the whole
    // document for any of them.
    static QString clean(std::string_view utf8);

    // Advances to the root element. False for a document that is not well formed up to there
    // or that carries a document type declaration: no GPX needs one, and refusing it keeps
    // entity expansion (a "billion laughs") and external entities out.
    static bool toRoot(QXmlStreamReader& reader);

    // The text of the current element and of any elements inside it, gathered in a buffer
    // that the caller reuses from element to element (a track has hundreds of thousands).
    static QStringView elementText(QXmlStreamReader& reader, QString& buffer);

    static std::string utf8(const QString& text) { return text.toStdString(); }
    static std::string utf8(QStringView text) { return text.toString().toStdString(); }
};

} // namespace korv
