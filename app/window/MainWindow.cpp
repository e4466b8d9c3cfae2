/*
 * Frames the dashboard view with a command bar and turns buttons, keys and messages from the view
 * into commands. Buttons and their shortcuts go through runCommand(), while the view's messages
 * arrive in event() and call the same methods directly. The table of buttons and the array of
 * actions share one index, which the loops over them rely on. Closing passes through closeEvent(),
 * where an open modal box or the onExit hook can refuse it.
 */
#include "app/window/MainWindow.h"

#include "app/window/LayoutDocument.h"
#include "app/dashboardview/DashboardView.h"
#include "app/files/FactoryDefaults.h"
#include "app/core/ModalBoxes.h"
#include "app/dashboardview/ToolBarIcons.h"
#include "app/core/ViewMessage.h"
#include "platform/WindowFront.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QScreen>
#include <QTimer>
#include <QToolBar>

namespace korv {

namespace {

using Picture = ToolBarIcons::Picture;

struct Button {
    int command;
    Picture picture;
    int tip;
    bool checkable;
};

// The position here is also the index into actions_, so a new entry needs both array sizes
// changed, as well as a case in runCommand().
constexpr std::array<Button, 8> kButtons = {{
    {MainWindow::kFullScreen, Picture::FullScreen, str::TipFullScreen, false},
    {MainWindow::kSettings, Picture::Settings, str::TipSettings, false},
    {MainWindow::kEraser, Picture::Eraser, str::TipEraser, true},
    {MainWindow::kPen, Picture::Pen, str::TipPen, true},
    {MainWindow::kChangeLayouts, Picture::ChangeLayouts, str::TipChangeLayouts, false},
    {MainWindow::kTrackMode, Picture::TrackMode, str::TipTrackMode, false},
    {MainWindow::kDayNight, Picture::Moon, str::TipDayNight, false},
    {MainWindow::kExit, Picture::Exit, str::TipExit, false},
}};

} // namespace

MainWindow::MainWindow(DashboardView& view, LayoutDocument& document, QWidget* parent)
    : QMainWindow(parent), view_(view), document_(document) {
    // The bar comes first because addKeys() and applyLanguage() use the actions it creates.
    buildCommandBar();
    addKeys();
    setCentralWidget(&view_);
    document_.onNameChanged = [this] { updateTitle(); };
    view_.onToggleFullScreen = [this] { applyFullScreen(); };
    view_.onApplyFullScreen = [this] { applyFullScreen(); };
    applyLanguage();
}

MainWindow::~MainWindow() {
    // The callback holds this window's address, so it must be gone before the window is.
    document_.onNameChanged = nullptr;
    cycler_.close();
    // The view belongs to the program, not to the window.
    if (centralWidget() == &view_) {
        // A main window deletes its central widget, so the view is taken out and left without a
        // parent.
        takeCentralWidget();
        view_.setParent(nullptr);
    }
}

void MainWindow::buildCommandBar() {
    commandBar_ = new QToolBar(this);
    commandBar_->setObjectName(QStringLiteral("commandBar"));
    commandBar_->setMovable(false);
    commandBar_->setFloatable(false);
    commandBar_->setIconSize(QSize(ToolBarIcons::kWidth, ToolBarIcons::kHeight));
    commandBar_->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, commandBar_);
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        const Button& b = kButtons[i];
        QAction* a = commandBar_->addAction(ToolBarIcons::icon(b.picture), QString());
        a->setCheckable(b.checkable);
        a->setData(b.command);
        const int command = b.command;
        // The command number is captured by value, because the connection lives on after the loop.
        connect(a, &QAction::triggered, this, [this, command] { runCommand(command); });
        actions_[i] = a;
    }
}

QKeySequence MainWindow::shortcut(int command) {
    switch (command) {
    case kFullScreen: return QKeySequence(Qt::Key_F11);
    case kSettings: return QKeySequence(Qt::CTRL | Qt::Key_Comma);
    case kExit: return QKeySequence(Qt::CTRL | Qt::Key_Q);
    default: return {};
    }
}

// The keys work also while full screen hides the command bar: the window itself holds them.
void MainWindow::addKeys() {
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        const QKeySequence keys = shortcut(kButtons[i].command);
        // Commands without a shortcut stay reachable by their button only.
        if (keys.isEmpty())
            continue;
        actions_[i]->setShortcut(keys);
        addAction(actions_[i]);
    }
    // These keys have no button, so each gets an action of its own, owned by the window.
    auto key = [this](const QKeySequence& keys, std::function<void()> run) {
        auto* a = new QAction(this);
        a->setShortcut(keys);
        connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
        addAction(a);
        keyActions_ << a;
    };
    key(QKeySequence(Qt::Key_Escape), [this] {
        // The command is a toggle, so Esc must be ignored outside full screen or it would switch
        // it on.
        if (view_.fullScreen().isOn())
            runCommand(kFullScreen);
    });
    key(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { if (openLayout) openLayout(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { if (saveLayout) saveLayout(); });
    key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { if (saveLayoutAs) saveLayoutAs(); });
}

QAction* MainWindow::keyAction(const QKeySequence& keys) const {
    // The search covers buttons with a shortcut and the extra keys alike, since addKeys() adds
    // both to the window.
    for (QAction* a : actions())
        if (a->shortcut() == keys)
            return a;
    return nullptr;
}

void MainWindow::updateTitle() {
    // Both values go into one arg() call, so a file name that contains "%2" is not taken for a
    // placeholder.
    setWindowTitle(StringCatalogue::text(str::WindowTitle)
                       .arg(document_.displayName(), document_.isModified() ? QStringLiteral("*") : QString()));
}

QAction* MainWindow::action(int command) const {
    for (std::size_t i = 0; i < kButtons.size(); ++i)
        if (kButtons[i].command == command)
            return actions_[i];
    return nullptr;
}

void MainWindow::applyLanguage() {
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        const QString tip = StringCatalogue::text(kButtons[i].tip);
        const QKeySequence keys = shortcut(kButtons[i].command);
        // Commands without keys show the plain tip, without the shortcut pattern.
        actions_[i]->setToolTip(keys.isEmpty() ? tip
                                               : StringCatalogue::text(str::TipWithShortcut)
                                                     .arg(tip, keys.toString(QKeySequence::NativeText)));
        actions_[i]->setText(tip);
    }
    updateTitle();
    view_.canvas().setLanguage(StringCatalogue::language());
}

bool MainWindow::runCommand(int command) {
    switch (command) {
    case kFullScreen: {
        ViewMessage toggle(ViewMessage::kToggleFullScreen);
        // sendEvent() returns only after the view has handled the message, so the message can live
        // on the stack.
        QCoreApplication::sendEvent(&view_, &toggle);
        return true;
    }
    case kSettings:
        openSettingsSheet(SettingsSheet::General);
        return true;
    case kEraser:
        view_.gestures().toggleEraser();
        updateEditButtons();
        return true;
    case kPen:
        view_.gestures().togglePen();
        updateEditButtons();
        return true;
    case kChangeLayouts:
        changeLayouts();
        return true;
    case kTrackMode:
        trackMode();
        return true;
    case kDayNight:
        toggleDayNight();
        return true;
    case kExit:
        // This only asks to close: closeEvent() may refuse, and the command still counts as run.
        close();
        return true;
    default:
        return false;
    }
}

void MainWindow::updateEditButtons() {
    // A click has already flipped the button's own check mark, so both marks are set again from
    // the actual mode. setChecked() does not emit triggered, so no command runs again.
    const GridGestures::Mode mode = view_.gestures().mode();
    action(kEraser)->setChecked(mode == GridGestures::Mode::Eraser);
    action(kPen)->setChecked(mode == GridGestures::Mode::Pen);
}

void MainWindow::updateDayNightButton() {
    // The picture shows the mode a press leads to: the moon by day, the sun by night.
    action(kDayNight)->setIcon(ToolBarIcons::icon(modes_.dayMode() ? Picture::Moon : Picture::Sun));
}

void MainWindow::toggleDayNight() {
    modes_.toggleDayMode();
    updateDayNightButton();
    view_.canvas().setDayMode(modes_.dayMode());
    // Called last, when the button and the canvas already have the new mode.
    if (onDayModeChanged)
        onDayModeChanged(modes_.dayMode());
}

void MainWindow::changeLayouts() {
    // A layout never saved has no folder of its own: the documents folder stands for it.
    const QString current = document_.path().isEmpty() ? FactoryDefaults::documentsFolder() : document_.path();
    // The cycler moves on before the user is asked. With a, b and c listed, cancelling the
    // question for b makes the next press offer c.
    const std::optional<QString> next = cycler_.next(current);
    if (!next || !document_.saveModified())
        return;
    document_.open(*next);
}

void MainWindow::trackMode() {
    if (trackModePossible && trackModePossible() && openMapFrame)
        openMapFrame();
}

void MainWindow::openSettingsSheet(int page) {
    if (sheet_) {
        // An open sheet is only raised; the requested page is not selected in it.
        WindowFront::bringToFront(*sheet_);
        return;
    }
    SettingsSheet sheet(pageMaker, this);
    // The sheet lives on the stack, and this pointer lets a nested call find it while it is shown.
    sheet_ = &sheet;
    sheet.selectPage(page);
    {
        ModalBoxes::Guard counted;
        if (showSheet)
            showSheet(sheet);
        else
            sheet.exec();
    }
    sheet_ = nullptr;
    // Settings may have changed in the sheet, so the whole dashboard is drawn again.
    view_.canvas().renderAll();
}

void MainWindow::applyFullScreen() {
    const FullScreenState& state = view_.fullScreen();
    // Never over an open sheet or question: those stay in front.
    if (!ModalBoxes::any())
        WindowFront::bringToFront(*this);
    if (state.hides(FullScreenState::kCommandBar)) {
        showFullScreen();
        commandBar_->hide();
    } else {
        commandBar_->show();
        // showNormal() is called only to leave full screen, because it would also shrink a
        // maximized window.
        if (isFullScreen())
            showNormal();
    }
    view_.update(view_.switchIconRect());
}

bool MainWindow::event(QEvent* e) {
    if (e->type() != ViewMessage::type())
        return QMainWindow::event(e);
    switch (static_cast<ViewMessage*>(e)->number()) {
    case ViewMessage::kChangeLayouts:
        changeLayouts();
        break;
    case ViewMessage::kTrackMode:
        trackMode();
        break;
    case ViewMessage::kDayNight:
        toggleDayNight();
        break;
    default:
        break;
    }
    // Messages with other numbers are consumed here too and do not reach the base class.
    return true;
}

void MainWindow::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange)
        return;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        // The check waits 250 ms so that a window manager can act first. With this window as
        // context, the timer is dropped if the window is destroyed.
        QTimer::singleShot(kWindowManagerGraceMs, this, [this] { fillScreenIfUnmanaged(); });
    } else if (unmanagedNormal_) {
        // Reached when the window is neither maximized nor full screen any more and had filled the
        // screen itself.
        setGeometry(*unmanagedNormal_);
        unmanagedNormal_.reset();
    }
}

void MainWindow::fillScreenIfUnmanaged() {
    const Qt::WindowStates state = windowState();
    // The state is read again, as the user may have gone back to normal during the wait.
    if (!(state & (Qt::WindowMaximized | Qt::WindowFullScreen)) || !screen())
        return;
    // Full screen covers the whole screen; maximized leaves out areas reserved for panels.
    const QRect wanted = (state & Qt::WindowFullScreen) ? screen()->geometry() : screen()->availableGeometry();
    if (frameGeometry().contains(wanted))
        return; // a window manager has done it
    // Only the first geometry is kept: going from maximized to full screen must not replace the
    // normal place with the maximized one.
    if (!unmanagedNormal_)
        unmanagedNormal_ = geometry();
    setGeometry(wanted);
}

void MainWindow::closeEvent(QCloseEvent* e) {
    if (ModalBoxes::any()) {
        e->ignore();
        return;
    }
    // A close event that arrives while onExit is running, or after it agreed, must not run it a
    // second time.
    if (closing_) {
        QMainWindow::closeEvent(e);
        return;
    }
    closing_ = true;
    if (onExit && !onExit()) {
        // Cleared again so that a later attempt to close asks onExit anew.
        closing_ = false;
        e->ignore();
        return;
    }
    view_.stopTimers();
    e->accept();
}

} // namespace korv
