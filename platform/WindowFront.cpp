/*
 * Raises and activates a window only if it is visible and the platform is neither "offscreen" nor
 * "minimal"; otherwise the call does nothing.
 */
#include "platform/WindowFront.h"

#include <QGuiApplication>
#include <QString>
#include <QWidget>

namespace korv {

bool WindowFront::platformStacksWindows() {
    const QString name = QGuiApplication::platformName();
    return name != QLatin1String("offscreen") && name != QLatin1String("minimal");
}

void WindowFront::bringToFront(QWidget& window) {
    if (!window.isVisible() || !platformStacksWindows())
        return;
    window.raise();
    window.activateWindow();
}

} // namespace korv
