/*
 * Hands the program and its separate arguments to QProcess and returns its success flag.
 */
#include "setup/DetachedProcessStarter.h"

#include <QProcess>

namespace korv {

bool DetachedProcessStarter::startDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

} // namespace korv
