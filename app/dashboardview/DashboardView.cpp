/*
 * Ties the dashboard's parts to Qt's events. Each timer tick runs the polling loop; the canvas
 * reports the rectangles it changed, these become update requests, and paintEvent copies that part
 * of the picture. Mouse points are turned into design pixels for the gestures, which call back
 * into the drawing and menu methods here. Full-screen changes travel as posted messages handled in
 * event(), which keeps the state and leaves the window itself to the callbacks.
 */
#include "app/dashboardview/DashboardView.h"

#include "app/dashboardview/FieldColours.h"
#include "app/dashboardview/FieldMenuRunner.h"
#include "app/dashboardview/ToolBarIcons.h"
#include "app/core/ViewMessage.h"
#include "dashboard/Field.h"
#include "dashboard/FieldGrid.h"
#include "resources/StringCatalogue.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

namespace korv {

namespace {

GridSize gridFor(QSize client) {
    return FieldGrid::sizeForClient(client.width(), client.height());
}

// The grid's size in design pixels, which stays the same however far the view is stretched.
QSize gridExtent(GridSize g) {
    return {g.columns * LayoutFile::kCellWidth, g.rows * LayoutFile::kCellHeight};
}

} // namespace

// The order matters: the canvas, the loop and the live-data watch are built on the model, and the
// gestures on the field grid and the long-press timer. The tick timer is only prepared here;
// start() sets it running.
DashboardView::DashboardView(QSize client, Sources sources, QWidget* parent)
    : QWidget(parent), grid_(gridFor(client)),
      client_(client), sources_(sources),
      // The dashboard starts regular on a desktop, where full screen would take the monitor.
      fullScreen_(FullScreenState::kAllParts, false) {
    model_ = std::make_unique<DashboardModel>(grid_.cells(), sources.record, sources.clock);
    canvas_ = std::make_unique<DashboardCanvas>(*model_, grid_, client, &sources.prompter,
                                                devicePixelRatioF());
    loop_ = std::make_unique<PollingLoop>(sources.poll, sources.record, model_->loopDashboard(),
                                          sources.hooks, sources.prompter);
    liveData_ = std::make_unique<LiveDataWatch>(sources.poll, sources.record, model_->formatter(),
                                                model_->loopDashboard());
    loop_->setLiveDataWatch(liveData_.get());
    // update() only queues a repaint, so several changes within one tick can be painted together.
    canvas_->onChanged = [this](const QRect& r) { update(r); };
    fieldGrid_ = std::make_unique<FieldGrid>(model_->pool(), grid_);
    // The callback reads gestures_ when the timer fires, so the timer may be created before the
    // gestures it reports to.
    longPress_ = std::make_unique<QtLongPressTimer>([this] { gestures_->longPressTimeout(); });
    gestures_ = std::make_unique<GridGestures>(*fieldGrid_, *longPress_, this);
    // The gestures count in design pixels, on the grid the client is stretched over.
    const QSize extent = gridExtent(grid_);
    gestures_->setClientSize(extent.width(), extent.height());
    switchIcon_ = ToolBarIcons::image(ToolBarIcons::Picture::Switch, 2);
    // Qt no longer clears the background before painting, so paintEvent has to cover every pixel
    // of its area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Small enough for any screen, large enough for every cell to keep a frame.
    setMinimumSize(grid_.columns * kMinimumCellWidth, grid_.rows * kMinimumCellHeight);
    resize(client);
    tickTimer_.setInterval(PollingLoop::kTickMs);
    connect(&tickTimer_, &QTimer::timeout, this, [this] { loop_->onTimer(PollingLoop::kTickTimer); });
}

// Both timers stop and the gestures let go of the view before the members are destroyed, so
// nothing calls into a half-destroyed view.
DashboardView::~DashboardView() {
    stopTimers();
    gestures_->setView(nullptr);
}

// The free cells are filled before the first tick can run. The full-screen message is posted, so
// it is handled from the event loop after this returns.
void DashboardView::start() {
    LayoutFile::fillFreeCells(model_->pool(), grid_, 0);
    tickTimer_.start();
    QCoreApplication::postEvent(this, new ViewMessage(ViewMessage::kApplyFullScreen));
}

void DashboardView::stopTimers() {
    tickTimer_.stop();
    longPress_->stop();
}

// Fonts are rebuilt for all fields in use before the single full paint, which would otherwise draw
// with the old ones. Spare pool entries have nothing to lay out.
void DashboardView::relayout() {
    FieldPool& pool = model_->pool();
    for (std::size_t i = 0; i < pool.size(); ++i)
        if (!pool.field(i).isSpare())
            canvas_->rebuildFonts(pool.field(i));
    canvas_->renderAll();
}

QSize DashboardView::sizeHint() const { return client_; }

QPoint DashboardView::toGrid(QPoint at) const { return canvas_->scaling().toDesign(at); }

// Does nothing while size and pixel ratio both match, so painting can call it each time without
// laying the fields out again.
void DashboardView::followWidget() {
    const qreal ratio = devicePixelRatioF();
    if (size() != canvas_->client() || ratio != canvas_->devicePixelRatio())
        canvas_->resize(size(), ratio);
}

void DashboardView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    followWidget();
}

// The bottom left 16 by 16 pixels, in view coordinates and not stretched with the grid: in a view
// 320 high it starts at y = 304.
QRect DashboardView::switchIconRect() const { return QRect(0, height() - 16, 16, 16); }

bool DashboardView::event(QEvent* e) {
    // Each activation applies the full-screen state again, as creation did.
    if (e->type() == QEvent::WindowActivate)
        QCoreApplication::postEvent(this, new ViewMessage(ViewMessage::kApplyFullScreen));
    // The type check is what makes the cast below valid. Everything else, the activation above
    // included, still goes to QWidget.
    if (e->type() != ViewMessage::type())
        return QWidget::event(e);
    switch (static_cast<ViewMessage*>(e)->number()) {
    case ViewMessage::kToggleFullScreen:
    case ViewMessage::kToggleFullScreenCommand:
        // The state changes before the callback runs, so the callback already finds the new one.
        fullScreen_.toggle();
        if (onToggleFullScreen)
            onToggleFullScreen();
        break;
    case ViewMessage::kRepaintSwitchIcon:
        if (fullScreen_.isOn())
            update(switchIconRect());
        break;
    // These two only record the state; unlike the toggle they call nothing.
    case ViewMessage::kFullScreenOn:
        fullScreen_.set(true);
        break;
    case ViewMessage::kFullScreenOff:
        fullScreen_.set(false);
        break;
    case ViewMessage::kApplyFullScreen:
        if (onApplyFullScreen)
            onApplyFullScreen();
        break;
    default:
        break;
    }
    return true;
}

void DashboardView::paintEvent(QPaintEvent* e) {
    // Moved to a screen of another pixel ratio: the picture is drawn again at that ratio.
    followWidget();
    QPainter p(this);
    const QRect area = e->rect();
    const qreal ratio = canvas_->devicePixelRatio();
    // The target is in view pixels, the source in the picture's device pixels. At ratio 1.5 an
    // area at (10, 20) of 100 by 40 is copied from (15, 30), 150 by 60.
    p.drawImage(QRectF(area), canvas_->image(),
                QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
    const QRegion outside = QRegion(area) - QRegion(QRect(QPoint(0, 0), canvas_->client()));
    for (const QRect& r : outside)
        p.fillRect(r, FieldColours::background(canvas_->dayMode()));
    // The icon is laid over the copied picture and never drawn into it, so leaving full screen
    // needs no field drawn again to remove it.
    if (fullScreen_.isOn() && area.intersects(switchIconRect()))
        p.drawImage(switchIconRect(), switchIcon_);
}

void DashboardView::mousePressEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    // A press on the icon is kept from the gestures, or the field beneath it would be pressed too.
    if (fullScreen_.isOn() && switchIconRect().contains(at))
        return;
    const QPoint grid = toGrid(at);
    gestures_->press(grid.x(), grid.y());
}

void DashboardView::mouseMoveEvent(QMouseEvent* e) {
    // Movement without a button held is hovering, not a drag.
    if (e->buttons() == Qt::NoButton)
        return;
    const QPoint grid = toGrid(e->position().toPoint());
    gestures_->move(grid.x(), grid.y());
}

void DashboardView::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    // Toggles only when no field is pressed. A drag that began on a field and ends over the icon
    // must still reach release(), so that the gesture is finished.
    if (fullScreen_.isOn() && switchIconRect().contains(at) && gestures_->pressedIndex() < 0) {
        QCoreApplication::postEvent(this, new ViewMessage(ViewMessage::kToggleFullScreen));
        return;
    }
    const QPoint grid = toGrid(at);
    gestures_->release(grid.x(), grid.y());
}

void DashboardView::drawPressed(Field& field) { canvas_->drawPressed(field); }

void DashboardView::drawRaised(Field& field) { canvas_->invalidate(field); }

// The new highlight is stored first because the redraws below use it. Both the old and the new
// field are drawn: one loses its strip, the other gains it. An inactive highlight is skipped, as
// is a place where no field is found.
void DashboardView::highlightChanged(const EdgeHighlight& before, const EdgeHighlight& after) {
    canvas_->setEdgeHighlight(after);
    for (const EdgeHighlight* h : {&before, &after})
        if (h->active)
            if (Field* f = fieldGrid_->fieldPtrAt(h->fieldRect.left, h->fieldRect.top))
                canvas_->invalidate(*f);
}

// The point arrives in design pixels. menuRunner receives it unchanged, while the Qt menu needs it
// stretched to the view and then mapped to the global screen.
void DashboardView::openContextMenu(Field& field, GridPoint at) {
    const MenuItem menu = FieldMenu::contextMenu(field, StringCatalogue::language(), menuOptions);
    const QPoint screen = canvas_->scaling().toScreen(QPoint(at.x, at.y));
    const int32_t command = menuRunner ? menuRunner(menu, QPoint(at.x, at.y))
                                       : FieldMenuRunner::run(menu, mapToGlobal(screen));
    if (command != 0)
        field.handleCommand(command);
}

} // namespace korv
