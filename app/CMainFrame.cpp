/*
 * Builds the main window around the dashboard view and turns button clicks and view messages into
 * actions. The tool bar is made from one table, and each button sends its command id through
 * runCommand; ViewMessage events arriving at event() reach the same layout, track-mode and
 * day/night methods. Layout changes go through the document, which may ask to save first. Closing
 * goes through closeEvent, which gives onExit the last word and refuses while a modal box is open.
 */
#include "app/CMainFrame.h"

#include "app/CGPSDoc.h"
#include "app/CGPSView.h"
#include "app/FactoryDefaults.h"
#include "app/ModalBoxes.h"
#include "app/ToolBarIcons.h"
#include "app/ViewMessage.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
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

// The order here is the order on the bar. actions_ is filled at the same indexes, so action() and
// applyLanguage find a button's QAction by its position in this table.
constexpr std::array<Button, 8> kButtons = {{
    {CMainFrame::kFullScreen, Picture::FullScreen, str::TipFullScreen, false},
    {CMainFrame::kSettings, Picture::Settings, str::TipSettings, false},
    {CMainFrame::kEraser, Picture::Eraser, str::TipEraser, true},
    {CMainFrame::kPen, Picture::Pen, str::TipPen, true},
    {CMainFrame::kChangeLayouts, Picture::ChangeLayouts, str::TipChangeLayouts, false},
    {CMainFrame::kTrackMode, Picture::TrackMode, str::TipTrackMode, false},
    {CMainFrame::kDayNight, Picture::Moon, str::TipDayNight, false},
    {CMainFrame::kExit, Picture::Exit, str::TipExit, false},
}};

} // namespace

CMainFrame::CMainFrame(CGPSView& view, CGPSDoc& document, QWidget* parent)
    : QMainWindow(parent), view_(view), document_(document) {
    setWindowTitle(StringCatalogue::text(str::ProgramCaption));
    // Must run before applyLanguage, which writes through the actions_ pointers filled here.
    buildCommandBar();
    setCentralWidget(&view_);
    view_.onToggleFullScreen = [this] { applyFullScreen(); };
    view_.onApplyFullScreen = [this] { applyFullScreen(); };
    applyLanguage();
}

CMainFrame::~CMainFrame() {
    cycler_.close();
    // The view belongs to the program, not to the window.
    if (centralWidget() == &view_) {
        // QMainWindow would delete its central widget along with itself, so the view is taken out
        // and its parent cleared first.
        takeCentralWidget();
        view_.setParent(nullptr);
    }
}

void CMainFrame::buildCommandBar() {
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
        connect(a, &QAction::triggered, this, [this, command] { runCommand(command); });
        actions_[i] = a;
    }
}

// Gives null for an id that is not in kButtons. The callers below use the result unchecked, so the
// ids they pass must stay in the table.
QAction* CMainFrame::action(int command) const {
    for (std::size_t i = 0; i < kButtons.size(); ++i)
        if (kButtons[i].command == command)
            return actions_[i];
    return nullptr;
}

void CMainFrame::applyLanguage() {
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        actions_[i]->setToolTip(StringCatalogue::text(kButtons[i].tip));
        actions_[i]->setText(StringCatalogue::text(kButtons[i].tip));
    }
    setWindowTitle(StringCatalogue::text(str::ProgramCaption));
    view_.canvas().setLanguage(StringCatalogue::language());
}

bool CMainFrame::runCommand(int command) {
    switch (command) {
    case kFullScreen: {
        ViewMessage toggle(ViewMessage::kToggleFullScreen);
        // sendEvent delivers at once, so the view has handled the message before runCommand
        // returns, and the event can live on the stack.
        QCoreApplication::sendEvent(&view_, &toggle);
        return true;
    }
    case kSettings:
        openSettingsSheet(CSheet::General);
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
        close();
        return true;
    default:
        return false;
    }
}

// Qt flips a checkable action before it emits triggered, so both marks are set again from the real
// gesture mode. At most one ends up checked; switching to the pen unchecks the eraser.
void CMainFrame::updateEditButtons() {
    const GridGestures::Mode mode = view_.gestures().mode();
    action(kEraser)->setChecked(mode == GridGestures::Mode::Eraser);
    action(kPen)->setChecked(mode == GridGestures::Mode::Pen);
}

void CMainFrame::updateDayNightButton() {
    // The icon shows the mode a click leads to: the moon by day, the sun by night.
    action(kDayNight)->setIcon(ToolBarIcons::icon(modes_.dayMode() ? Picture::Moon : Picture::Sun));
}

void CMainFrame::toggleDayNight() {
    // The mode changes first, because the icon, the canvas and the callback all read the new
    // value.
    modes_.toggleDayMode();
    updateDayNightButton();
    view_.canvas().setDayMode(modes_.dayMode());
    if (onDayModeChanged)
        onDayModeChanged(modes_.dayMode());
}

void CMainFrame::changeLayouts() {
    // A layout never saved has no folder of its own: the documents folder stands for it.
    const QString current = document_.path().isEmpty() ? FactoryDefaults::documentsFolder() : document_.path();
    const std::optional<QString> next = cycler_.next(current);
    // The next layout is looked up before the save question, so nobody is asked when there is
    // nothing to switch to. Cancel or a failed save keeps the current layout.
    if (!next || !document_.saveModified())
        return;
    document_.open(*next);
}

void CMainFrame::trackMode() {
    if (trackModePossible && trackModePossible() && openMapFrame)
        openMapFrame();
}

void CMainFrame::openSettingsSheet(int page) {
    // sheet_ is set only while a sheet is being shown, so a second request brings that one forward
    // and does not change its page.
    if (sheet_) {
        sheet_->raise();
        sheet_->activateWindow();
        return;
    }
    CSheet sheet(pageMaker, this);
    sheet_ = &sheet;
    sheet.selectPage(page);
    {
        // Counted as a modal box, so closeEvent refuses to close the window while the sheet is
        // open.
        ModalBoxes::Guard counted;
        if (showSheet)
            showSheet(sheet);
        else
            sheet.exec();
    }
    // The sheet is a local object, so the pointer must be cleared before this method returns.
    sheet_ = nullptr;
    view_.canvas().renderAll();
}

void CMainFrame::applyFullScreen() {
    const FullScreenState& state = view_.fullScreen();
    if (isVisible())
        raise();
    // The window follows the view's state: full screen exactly when the command bar is to be
    // hidden.
    if (state.hides(FullScreenState::kCommandBar)) {
        showFullScreen();
        commandBar_->hide();
    } else {
        commandBar_->show();
        // showNormal would also make a hidden window visible, so it is called only to leave full
        // screen.
        if (isFullScreen())
            showNormal();
    }
    view_.update(view_.switchIconRect());
}

bool CMainFrame::event(QEvent* e) {
    // The type check is what makes the cast below valid. Message numbers without a case are still
    // consumed and do not reach QMainWindow.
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
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* e) {
    if (ModalBoxes::any()) {
        e->ignore();
        return;
    }
    if (closing_) {
        QMainWindow::closeEvent(e);
        return;
    }
    // Set before onExit runs, so a close event arriving during that call takes the branch above
    // and does not ask twice. A refusal clears it again, so the next attempt asks anew; after an
    // accepted close it stays set.
    closing_ = true;
    if (onExit && !onExit()) {
        closing_ = false;
        e->ignore();
        return;
    }
    view_.stopTimers();
    e->accept();
}

} // namespace korv
