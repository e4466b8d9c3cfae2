/*
 * Shows the map in a Qt widget and passes stylus and fix events to the model. Repaint requests
 * come back through invalidate, which marks pending_; paintEvent redraws that part of picture_
 * through paintPicture and copies picture_ to the screen. Tool strokes go straight into picture_,
 * and scrolling shows a shifted copy of it. Holding the stylus still opens the waypoint menu,
 * whose command runs after the menu has closed.
 */
#include "map/MapView.h"

#include "map/MapPainter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace korv {

namespace {

// The loop's fix report, queued to the view.
const QEvent::Type kFixEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

MapView::MapView(RouteMap& map, const GPSInfo& fix, QWidget* parent,
                 std::function<void()> settingsChanged)
    : QWidget(parent), model_(map, fix, *this, std::move(settingsChanged)), live_(*this) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(false);
    hold_.setSingleShot(true);
    hold_.setInterval(kHoldMs);
    connect(&hold_, &QTimer::timeout, this, [this] { holdExpired(); });
    // Opened with an empty size; resizeEvent and showEvent pass the real one on later.
    model_.open(QSize());
}

MapView::~MapView() { model_.close(); }

QRegion MapView::takePainted() {
    QRegion painted = painted_;
    painted_ = QRegion();
    return painted;
}

void MapView::invalidate(const QRect& rect) {
    // pending_ is kept beside Qt's own update region so that paintEvent can tell what was declared
    // stale from a mere expose.
    pending_ += rect;
    update(rect);
}

void MapView::invalidateAll() {
    pending_ += rect();
    update();
}

void MapView::updateNow() {
    if (!pending_.isEmpty() && isVisible())
        repaint(pending_);
}

// postEvent may be called from another thread and takes ownership of the event, so onFix runs
// later, in the view's own thread.
void MapView::post(int32_t) { QCoreApplication::postEvent(this, new QEvent(kFixEvent)); }

bool MapView::event(QEvent* event) {
    if (event->type() == kFixEvent) {
        model_.onFix();
        return true;
    }
    return QWidget::event(event);
}

void MapView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    model_.resize(size());
    picture_ = QImage();
    invalidateAll();
}

void MapView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!opened_) {
        opened_ = true;
        model_.resize(size());
    }
}

void MapView::paintPicture(const QRect& clip) {
    if (picture_.size() != size()) {
        picture_ = QImage(size(), QImage::Format_RGB32);
        picture_.fill(Qt::white);
    }
    QPainter painter(&picture_);
    MapScene scene(model_.routeMap(), model_.viewport());
    model_.fillScene(scene);
    painter.fillRect(clip, Qt::white);
    MapPainter::paint(painter, clip, scene);
}

// Only what was invalidated is painted again from the model; the rest of the asked region
// (an expose, or a tool's stroke drawn straight into the picture) is shown as the picture
// holds it, so a curvimeter's or the track maker's line stays visible while it is drawn.
void MapView::paintEvent(QPaintEvent* event) {
    const QRect clip = event->rect();
    const QRegion stale = picture_.size() != size() ? QRegion(rect()) : pending_ & event->region();
    // Only the region being painted now is settled; whatever else is pending waits for its own
    // paint event.
    pending_ -= event->region();
    painted_ += event->region();
    QPainter screen(this);
    // While a scroll is on, the model is not painted. release and holdExpired invalidate
    // everything when they end it, so the pending parts taken off above are made good then.
    if (model_.tools().frozen()) {
        screen.fillRect(rect(), Qt::white);
        screen.drawImage(shift_, scrolled_);
        return;
    }
    // One bounding rectangle covers all the stale parts, so two distant squares also repaint what
    // lies between them.
    if (!stale.isEmpty())
        paintPicture(stale.boundingRect());
    screen.drawImage(clip, picture_, clip);
}

void MapView::drawStroke(const QLine& step) {
    if (picture_.isNull())
        return;
    QPainter painter(&picture_);
    painter.setPen(Qt::black);
    painter.drawLine(step);
    // update, not invalidate: a pending area would be redrawn from the model and the stroke would
    // be lost.
    update(QRect(step.p1(), step.p2()).normalized().adjusted(-1, -1, 1, 1));
}

void MapView::beginScroll() {
    scrolled_ = picture_.copy(0, 0, width(), height() - MapTools::kScaleBarHeight);
    shift_ = QPoint();
}

void MapView::showScrolled(QPoint shift) {
    shift_ = shift;
    update();
}

void MapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    hold_.start();
    model_.tools().press(event->position().toPoint());
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    model_.tools().move(event->position().toPoint());
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    hold_.stop();
    model_.tools().release(event->position().toPoint());
}

void MapView::holdExpired() {
    hold_.stop();
    MapTools& tools = model_.tools();
    // Moves do not stop the timer, so a drag is told from a hold only here; a stylus that has come
    // back to the press point counts as held.
    if (!tools.holding())
        return;
    tools.unfreeze();
    MapWaypointMenu menu(model_.routeMap(), model_.viewport(), tools.pressPoint());
    std::vector<MapWaypointMenu::Item> items = menu.items();
    if (!editor || !prompter)
        for (MapWaypointMenu::Item& item : items)
            if (item.command == MapWaypointMenu::Add || item.command == MapWaypointMenu::Properties)
                item.enabled = false;
    // QMenu's exec runs an event loop of its own, so fixes and timers still arrive while the menu
    // is open.
    tools.setMenuOpen(true);
    const QPoint global = mapToGlobal(tools.pressPoint());
    const MapWaypointMenu::Command command = runMenu ? runMenu(items, global) : execMenu(items, global);
    tools.setMenuOpen(false);
    tools.lift();
    invalidateAll();
    runCommand(menu, command);
}

void MapView::runCommand(MapWaypointMenu& menu, MapWaypointMenu::Command command) {
    switch (command) {
    case MapWaypointMenu::Add:
    case MapWaypointMenu::Properties:
        if (editor && prompter &&
            (command == MapWaypointMenu::Add ? menu.add(*editor, *prompter)
                                             : menu.properties(*editor, *prompter))) {
            if (waypointsChanged)
                waypointsChanged();
            invalidateAll();
        }
        break;
    case MapWaypointMenu::Delete:
        if (!menu.nearest())
            break;
        if (const auto area = menu.deleteNearest(fontMetrics()))
            invalidate(*area);
        // Called even when deleteNearest gives no area to repaint.
        if (waypointsChanged)
            waypointsChanged();
        break;
    case MapWaypointMenu::Close:
        if (closeRequested)
            closeRequested();
        break;
    case MapWaypointMenu::None:
        break;
    }
}

MapWaypointMenu::Command MapView::execMenu(const std::vector<MapWaypointMenu::Item>& items,
                                           QPoint global) {
    QMenu menu;
    for (const MapWaypointMenu::Item& item : items) {
        // An item without text stands for a separator.
        if (item.text.isEmpty()) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(item.text);
        action->setEnabled(item.enabled);
        action->setData(static_cast<int>(item.command));
    }
    const QAction* chosen = menu.exec(global);
    // exec returns null when the menu is dismissed, which becomes None and runs nothing.
    return chosen ? static_cast<MapWaypointMenu::Command>(chosen->data().toInt())
                  : MapWaypointMenu::None;
}

} // namespace korv
