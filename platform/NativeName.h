#pragma once

#include <QByteArray>
#include <QString>

#include <string>

namespace korv {

// File names as the file system keeps them: bytes, usually but not always UTF-8. Qt's own
// conversions (QFile::decodeName, QCoreApplication::arguments) turn every byte that is not
// UTF-8 into U+FFFD, so such a name would open, or overwrite, another file. Here a byte that
// is not part of a UTF-8 sequence becomes the lone low surrogate U+DC80 + byte (the
// "surrogate escape" of other systems), which no valid UTF-8 yields, and comes back as that
// byte: encode(decode(bytes)) == bytes for every name.
class NativeName {
  public:
    static QString decode(const QByteArray& bytes);
    static QString decode(const char* bytes);
    static QByteArray encode(const QString& name);
    static std::string encodeToStd(const QString& name);
};

} // namespace korv
