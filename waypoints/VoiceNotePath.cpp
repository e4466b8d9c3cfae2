/*
 * Sorts path texts by two independent tests: isPlayable asks the disk, while isLink looks at the
 * first character alone, so a link may name no existing file.
 */
#include "waypoints/VoiceNotePath.h"

#include <QFileInfo>

namespace korv {

bool VoiceNotePath::isPlayable(const QString& path) {
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    const QString suffix = info.suffix();
    return suffix.isEmpty() || suffix.compare(QStringLiteral("wav"), Qt::CaseInsensitive) == 0;
}

bool VoiceNotePath::isLink(const QString& path) {
    return path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\'));
}

} // namespace korv
