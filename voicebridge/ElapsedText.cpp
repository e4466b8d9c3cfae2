/*
 * Formats a duration as minutes and two-digit seconds, dropping fractions: 7999 gives "0:07", and
 * an hour gives "60:00".
 */
#include "voicebridge/ElapsedText.h"

namespace korv {

QString ElapsedText::format(qint64 milliseconds) {
    const qint64 seconds = milliseconds < 0 ? 0 : milliseconds / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace korv
