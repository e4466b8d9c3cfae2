/*
 * Probes Recording1.wav, Recording2.wav and so on until a name is free; nothing is created or
 * reserved, so two calls in a row can give the same name.
 */
#include "platform/DefaultRecordingName.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace korv {

QString DefaultRecordingName::in(const QString& folder) {
    const QDir dir(folder);
    for (int n = 1;; ++n) {
        const QString candidate = dir.filePath(QStringLiteral("Recording%1.wav").arg(n));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

QString DefaultRecordingName::inDocuments() {
    return in(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

} // namespace korv
