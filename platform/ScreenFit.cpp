#include "platform/ScreenFit.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace korv {

QRect ScreenFit::availableFor(const QWidget& window) {
    const QWidget* parent = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    QScreen* screen = window.screen();
    if (parent && parent->isVisible())
        screen = parent->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QSize ScreenFit::bounded(QSize wanted, const QRect& area) {
    if (area.isEmpty())
        return wanted;
    return {std::min(wanted.width(), area.width()), std::min(wanted.height(), area.height())};
}

QRect ScreenFit::placed(QSize size, const QRect& anchor, const QRect& area) {
    QRect r(QPoint(0, 0), size);
    r.moveCenter(anchor.isValid() ? anchor.center() : area.center());
    if (area.isEmpty())
        return r;
    r.moveLeft(std::clamp(r.left(), area.left(), std::max(area.left(), area.right() - r.width() + 1)));
    r.moveTop(std::clamp(r.top(), area.top(), std::max(area.top(), area.bottom() - r.height() + 1)));
    return r;
}

void ScreenFit::fit(QWidget& window, QSize wanted, const QRect& area) {
    const QSize size = bounded(wanted, area);
    if (window.minimumWidth() > size.width() || window.minimumHeight() > size.height() ||
        window.minimumSizeHint().width() > size.width() || window.minimumSizeHint().height() > size.height()) {
        // The layout would hold the window at its minimum, past the screen's edge.
        if (QLayout* layout = window.layout())
            layout->setSizeConstraint(QLayout::SetNoConstraint);
        window.setMinimumSize(0, 0);
    }
    const QWidget* parent = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    const QRect anchor = parent && parent->isVisible() ? parent->frameGeometry() : QRect();
    window.resize(size);
    window.move(placed(size, anchor, area).topLeft());
}

void ScreenFit::fit(QWidget& window, QSize wanted) { fit(window, wanted, availableFor(window)); }

} // namespace korv
