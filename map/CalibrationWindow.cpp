/*
 * Shows the calibration picture in a dialog and turns buttons and stylus strokes into calls on the
 * session and its view. The window builds its command bar from one table and finds the actions
 * again by the command id stored in them. The canvas holds only the state of the current stroke;
 * picture, points, zoom and tool are read from the session at painting time. A press starts both
 * the tool's stroke and a hold timer, and whichever finishes first, release or timer, decides
 * between tool and menu. After a change the tool buttons are synchronised and the canvas is
 * repainted.
 */
#include "map/CalibrationWindow.h"

#include "geo/CoordinateText.h"
#include "map/CalibrationMenu.h"
#include "map/RasterImage.h"
#include "navdata/RouteMap.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace korv {

namespace {

// One button of the command bar. The id is kept as the action's data, the tip is a string id, and
// tool marks the checkable buttons that select a mode instead of acting once.
struct Command {
    int id;
    int tip;
    const char* face; // drawn on the button
    bool tool;
};

// The order here is the order on the bar. A new id also needs a case in runCommand(), or for a
// tool in toolOf(); otherwise pressing it selects Scrolling.
constexpr Command kCommands[] = {
    {CalibrationWindow::kCommandOpen, str::TipOpenNewMap, "O", false},
    {CalibrationWindow::kCommand100, str::TipZoom100, "1:1", false},
    {CalibrationWindow::kCommandWhole, str::TipWholeMap, "[ ]", false},
    {CalibrationWindow::kCommandZoomIn, str::TipZoomIn, "+", false},
    {CalibrationWindow::kCommandZoomOut, str::TipZoomOut, "-", false},
    {CalibrationWindow::kCommandWindow, str::TipWindow, "W", true},
    {CalibrationWindow::kCommandScrolling, str::TipScrolling, "S", true},
    {CalibrationWindow::kCommandShowPoint, str::TipShowBindingPoint, "P", true},
    {CalibrationWindow::kCommandMovePoint, str::TipMoveBindingPoint, "M", true},
    {CalibrationWindow::kCommandExit, str::TipImageExit, "X", false},
};

CalibrationView::Tool toolOf(int command) {
    switch (command) {
    case CalibrationWindow::kCommandWindow:
        return CalibrationView::Tool::Window;
    case CalibrationWindow::kCommandShowPoint:
        return CalibrationView::Tool::ShowPoint;
    case CalibrationWindow::kCommandMovePoint:
        return CalibrationView::Tool::MovePoint;
    // kCommandScrolling arrives here too.
    default:
        return CalibrationView::Tool::Scrolling;
    }
}

// A button face of our own: the command's short sign, drawn at 1x and 2x.
QIcon commandIcon(const char* face) {
    QIcon icon;
    // The second image has 32 pixels a side and is marked with ratio 2, so it still counts as a 16
    // pixel icon on a high-density screen.
    for (int scale : {1, 2}) {
        QImage image(16 * scale, 16 * scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        QFont font = painter.font();
        // Longer signs get a smaller font to fit the same square: "1:1" is drawn at 7 pixels, or
        // 14 in the doubled image, while "W" gets 12 or 24.
        font.setPixelSize((std::string_view(face).size() > 1 ? 7 : 12) * scale);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(image.rect(), Qt::AlignCenter, QString::fromLatin1(face));
        // Painting has to end before the image is used for the icon. The ratio is set only
        // afterwards, because a painter on an image with ratio 2 would scale the already doubled
        // sizes again.
        painter.end();
        image.setDevicePixelRatio(scale);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

void fillMenu(QMenu& menu, const std::vector<CalibrationMenuRow>& rows) {
    for (const CalibrationMenuRow& row : rows) {
        // Command 0 means the row has no command of its own, so it becomes a submenu even when it
        // has no rows; a disabled heading can be shown this way.
        if (!row.submenu.empty() || row.command == 0) {
            QMenu* sub = menu.addMenu(row.text);
            sub->setEnabled(row.enabled);
            fillMenu(*sub, row.submenu);
            continue;
        }
        QAction* action = menu.addAction(row.text);
        // openMenu() reads the command back from this data.
        action->setData(row.command);
        action->setEnabled(row.enabled);
    }
}

} // namespace

// The session is declared before the canvas, so it already exists when the canvas takes its
// reference. The canvas is created without a parent and gets one when the layout adds it.
CalibrationWindow::CalibrationWindow(CalibrationSession::Services services, QWidget* parent)
    : QDialog(parent), session_(std::move(services)), bar_(new QToolBar(this)),
      canvas_(new CalibrationCanvas(*this, session_)) {
    setWindowTitle(StringCatalogue::text(str::CalibrationCaption));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar_);
    // The stretch factor gives the canvas the height the bar does not need.
    layout->addWidget(canvas_, 1);
    bar_->setIconSize(QSize(16, 16));
    for (const Command& c : kCommands) {
        QAction* action = bar_->addAction(commandIcon(c.face), {});
        action->setToolTip(StringCatalogue::text(c.tip));
        // action() searches by this value, so ids must be unique within the table.
        action->setData(c.id);
        action->setCheckable(c.tool);
        connect(action, &QAction::triggered, this, [this, id = c.id] { runCommand(id); });
    }
    resize(240, 294);
    syncTools();
}

CalibrationWindow::~CalibrationWindow() = default;

// Gives null for an id that is not on the bar. syncTools() can do without a check because it asks
// only for ids from the table the constructor filled the bar with.
QAction* CalibrationWindow::action(int command) const {
    for (QAction* a : bar_->actions())
        if (a->data().toInt() == command)
            return a;
    return nullptr;
}

// Opens the picture but does not show the dialog; the caller does that if the result is true.
bool CalibrationWindow::start(Mode mode) {
    const bool opened =
        mode == Mode::NewPicture ? session_.openNewPicture() : session_.openProperties();
    syncTools();
    canvas_->update();
    return opened;
}

void CalibrationWindow::runCommand(int command) {
    CalibrationView& view = session_.view();
    const QSize client = canvas_->client();
    switch (command) {
    case kCommandOpen:
        // The result is not needed: after a cancelled choice the window stays open with the
        // picture it had.
        session_.openNewMap();
        break;
    case kCommand100:
        view.zoomTo100(client);
        break;
    case kCommandWhole:
        view.wholePicture(client);
        break;
    case kCommandZoomIn:
        view.zoomIn(client);
        break;
    case kCommandZoomOut:
        view.zoomOut(client);
        break;
    case kCommandExit:
        // The qualified call goes past this class's done() and so past its warning. Nothing is
        // left to refresh afterwards, hence the return.
        QDialog::done(Accepted);
        return;
    default:
        view.tool = toolOf(command);
        break;
    }
    // Also needed when the current tool's button is pressed again: the click unchecks it, and this
    // checks it again.
    syncTools();
    canvas_->update();
}

// The view's tool is the authority and the buttons follow it. setChecked() does not emit
// triggered, so this cannot run a command in turn.
void CalibrationWindow::syncTools() {
    const CalibrationView& view = session_.view();
    for (const Command& c : kCommands) {
        QAction* a = action(c.id);
        if (c.tool)
            a->setChecked(view.tool == toolOf(c.id));
        if (c.id == kCommandShowPoint)
            a->setEnabled(view.showPointEnabled());
    }
}

// QDialog's accept() and reject() both end here. The warning does not stop the window from
// closing.
void CalibrationWindow::done(int result) {
    // The window's own OK (Enter, or the frame's button) warns first when the picture has
    // fewer than two points; "Exit" closes without asking.
    if (result == Accepted)
        session_.confirmClose();
    QDialog::done(result);
}

CalibrationCanvas::CalibrationCanvas(CalibrationWindow& window, CalibrationSession& session)
    : window_(window), session_(session) {
    // Without tracking, move events come only while a button is held down.
    setMouseTracking(false);
    setMinimumSize(120, 80);
    // One timeout per press: a stylus held for 400 ms opens the menu unless moving or releasing
    // stops the timer first.
    hold_.setSingleShot(true);
    hold_.setInterval(400);
    connect(&hold_, &QTimer::timeout, this, &CalibrationCanvas::openMenu);
}

QSize CalibrationCanvas::client() const {
    // A canvas 100 high leaves 86 for the picture; one lower than the status line gives 0, not a
    // negative height.
    return QSize(width(), std::max(0, height() - kStatusHeight));
}

void CalibrationCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Picture and points are clipped to the client, so pennants and labels near the lower edge do
    // not run into the status line. The clip is lifted before that line is drawn.
    painter.setClipRect(QRect(QPoint(0, 0), client()));
    paintPicture(painter);
    paintPoints(painter);
    painter.setClipping(false);
    paintStatus(painter);
}

void CalibrationCanvas::paintPicture(QPainter& painter) {
    const CalibrationView& view = session_.view();
    const RasterImage& image = session_.picture();
    // toPicture() divides by the zoom, so a zoom of 0 must not get further.
    if (!image.loaded() || view.zoom <= 0.0)
        return;
    const QRect onScreen(view.origin,
                         QSize(static_cast<int>(std::floor(image.width() * view.zoom + 0.5)),
                               static_cast<int>(std::floor(image.height() * view.zoom + 0.5))));
    // Only the visible part is drawn, however large the zoomed picture is.
    const QRect shown = onScreen & QRect(QPoint(0, 0), client());
    if (shown.isEmpty())
        return;
    // The picture pixel at the visible part's corner. With origin -200 and zoom 4 the visible part
    // starts at screen 0, which is pixel 50.
    const QPoint source = view.toPicture(shown.topLeft());
    image.draw(painter, shown.x(), shown.y(), shown.width(), shown.height(), source.x(),
               source.y(), view.zoom, view.zoom);
}

void CalibrationCanvas::paintPoints(QPainter& painter) {
    const CalibrationView& view = session_.view();
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    for (std::size_t i = 0; i < view.points.size(); ++i) {
        const CalibrationEntry& point = view.points[i];
        const QPoint at = view.toScreen(QPoint(point.pixelX, point.pixelY));
        // A point whose own position is outside the client is left out entirely, label included.
        if (!QRect(QPoint(0, 0), client()).contains(at))
            continue;
        painter.setPen(Qt::black);
        // The pennant: a staff 11 pixels up, a flag to 10 right and 8 up, back to 5 up.
        const QPoint flag[] = {at, at + QPoint(0, -11), at + QPoint(10, -8), at + QPoint(0, -5)};
        painter.drawPolyline(flag, 4);
        const QString position = QString::fromStdString(CoordinateText::point(point.position));
        painter.drawText(QRect(at + QPoint(3, 1), at + QPoint(100, 30)), Qt::AlignLeft,
                         StringCatalogue::text(str::CalibrationPointLabel)
                             .arg(position)
                             .arg(i + 1));
    }
    // What follows is feedback for a stroke in progress, and last_ has no meaning without one.
    if (!pressed_)
        return;
    if (view.tool == CalibrationView::Tool::Window) {
        painter.setPen(QPen(Qt::green, 1));
        // The drag may run in any direction, and an unnormalised rectangle would have negative
        // sizes.
        painter.drawRect(QRect(press_, last_).normalized());
    } else if (view.tool == CalibrationView::Tool::ShowPoint) {
        painter.setPen(Qt::black);
        painter.drawLine(last_ + QPoint(-10, 0), last_ + QPoint(10, 0));
        painter.drawLine(last_ + QPoint(0, -10), last_ + QPoint(0, 10));
    }
}

void CalibrationCanvas::paintStatus(QPainter& painter) {
    const QRect status(0, height() - kStatusHeight, width(), kStatusHeight);
    painter.fillRect(status, palette().window());
    painter.setPen(Qt::black);
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    painter.drawText(status, Qt::AlignLeft | Qt::AlignVCenter, session_.view().statusText());
}

void CalibrationCanvas::mousePressEvent(QMouseEvent* event) {
    // press_ stays for the whole stroke, as the rectangle's corner and the menu's position, while
    // last_ follows the stylus.
    press_ = last_ = event->position().toPoint();
    pressed_ = true;
    hold_.start();
    if (session_.view().tool == CalibrationView::Tool::MovePoint)
        session_.view().beginMove(press_);
    update();
}

void CalibrationCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_)
        return;
    const QPoint at = event->position().toPoint();
    const QPoint fromPress = at - press_;
    // Compares squared distances, so the limit is 3 pixels: a move by (2, 2) gives 8 and the hold
    // goes on, (3, 0) gives 9 and ends it. A small tremble thus does not prevent the menu.
    if (fromPress.x() * fromPress.x() + fromPress.y() * fromPress.y() >= 9)
        hold_.stop();
    CalibrationView& view = session_.view();
    // Scrolling adds the step since the previous event, which is why last_ is updated only after
    // this. Moving a point uses the absolute position instead.
    if (view.tool == CalibrationView::Tool::Scrolling)
        view.scrollBy(at - last_);
    else if (view.tool == CalibrationView::Tool::MovePoint)
        view.moveTo(at);
    last_ = at;
    update();
}

void CalibrationCanvas::mouseReleaseEvent(QMouseEvent* event) {
    // Also ignores the release after the menu has opened, since openMenu() clears pressed_.
    if (!pressed_)
        return;
    // The stroke is ended before the tool acts, because definePoint() may bring up a warning or
    // the point editor, and the hold timer must not open a menu meanwhile.
    pressed_ = false;
    hold_.stop();
    const QPoint at = event->position().toPoint();
    CalibrationView& view = session_.view();
    switch (view.tool) {
    case CalibrationView::Tool::Window:
        view.zoomToRectangle(press_, at, client());
        break;
    case CalibrationView::Tool::ShowPoint:
        session_.definePoint(at);
        break;
    case CalibrationView::Tool::MovePoint:
        view.endMove();
        break;
    case CalibrationView::Tool::Scrolling:
        break;
    }
    // Adding the second point switches the tool to Scrolling and disables the point button, so the
    // bar has to follow.
    window_.syncTools();
    update();
}

void CalibrationCanvas::openMenu() {
    // The release that follows belongs to the menu, not to the tool.
    pressed_ = false;
    QMenu menu(this);
    fillMenu(menu, CalibrationMenu::rows(session_.view(), press_,
                                         session_.services().map.waypoints()));
    // Waits until the menu closes. Dismissing it gives null and changes nothing, unlike its Cancel
    // command, which closes the window. The action belongs to the local menu, so its data is read
    // before this method returns.
    const QAction* chosen = menu.exec(mapToGlobal(press_));
    if (chosen)
        menuChosen(chosen->data().toInt());
}

void CalibrationCanvas::menuChosen(int command) {
    // False comes only from the Cancel command. reject() leads to done() with a result other than
    // Accepted, so there is no warning about missing points.
    if (!session_.runMenuCommand(command, press_)) {
        window_.reject();
        return;
    }
    window_.syncTools();
    update();
}

} // namespace korv
