/*
 * Works out a window's size and place from the free area of its screen, then applies both. The
 * size is bounded before the place is computed, since placing needs the final size. Once the
 * window is shown, a child object of it calls refitFrame a few times, because the frame's real
 * size is known only after the window manager has added it.
 */
#include "platform/ScreenFit.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace korv {

QRect ScreenFit::availableFor(const QWidget& window) {
    const QWidget* parent = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    QScreen* screen = window.screen();
    // A visible parent decides the screen, since a window not yet shown may still report another
    // one.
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
    // QRect's right edge is left + width - 1, hence the + 1: in an area from 0 to 799, a window
    // 300 wide starts at 500 at most. The max keeps the upper limit from falling below the lower,
    // which std::clamp forbids, so a window wider than the area starts at its left edge.
    r.moveLeft(std::clamp(r.left(), area.left(), std::max(area.left(), area.right() - r.width() + 1)));
    r.moveTop(std::clamp(r.top(), area.top(), std::max(area.top(), area.bottom() - r.height() + 1)));
    return r;
}

namespace {

void resizeTo(QWidget& window, QSize size) {
    if (window.minimumWidth() > size.width() || window.minimumHeight() > size.height() ||
        window.minimumSizeHint().width() > size.width() || window.minimumSizeHint().height() > size.height()) {
        // The layout would hold the window at its minimum, past the screen's edge.
        if (QLayout* layout = window.layout())
            layout->setSizeConstraint(QLayout::SetNoConstraint);
        window.setMinimumSize(0, 0);
    }
    window.resize(size);
}

} // namespace

void ScreenFit::fit(QWidget& window, QSize wanted, const QRect& area) {
    const QSize size = bounded(wanted, area);
    const QWidget* parent = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    // Without a visible parent the anchor is invalid, and placed centres the window in the area.
    const QRect anchor = parent && parent->isVisible() ? parent->frameGeometry() : QRect();
    resizeTo(window, size);
    window.move(placed(size, anchor, area).topLeft());
}

void ScreenFit::fit(QWidget& window, QSize wanted) { fit(window, wanted, availableFor(window)); }

void ScreenFit::refitFrame(QWidget& window) {
    const QRect area = availableFor(window);
    const QRect frame = window.frameGeometry();
    if (area.isEmpty() || area.contains(frame))
        return;
    const QSize decoration = frame.size() - window.size();
    // Only the inside can be resized, so the frame's share comes off the area: 800 by 480 with a
    // frame adding 10 and 30 leaves 790 by 450.
    const QSize inner = bounded(window.size(), area.adjusted(0, 0, -decoration.width(), -decoration.height()));
    if (inner != window.size())
        resizeTo(window, inner);
    const QRect framed = placed(inner + decoration, frame, area);
    window.move(framed.topLeft());
}

namespace {

// Looks again once the window manager has had time to frame the window.
class FrameWatch : public QObject {
public:
    static inline const QString kName = QStringLiteral("korvFrameWatch");

    explicit FrameWatch(QWidget& window) : QObject(&window), window_(window) {
        setObjectName(kName);
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == &window_ && e->type() == QEvent::Show) {
            // The moment of framing is not known, so the frame is checked three times within 300
            // ms; a check that finds it inside the area changes nothing.
            for (int delay : {0, 100, 300})
                QTimer::singleShot(delay, this, [this] { ScreenFit::refitFrame(window_); });
        }
        return QObject::eventFilter(watched, e);
    }

private:
    QWidget& window_;
};

} // namespace

void ScreenFit::keepFrameOnScreen(QWidget& window) {
    // The named child marks a window already watched, so repeated calls add no second watch; the
    // window owns and deletes it.
    if (!window.findChild<QObject*>(FrameWatch::kName, Qt::FindDirectChildrenOnly))
        new FrameWatch(window);
}

} // namespace korv
