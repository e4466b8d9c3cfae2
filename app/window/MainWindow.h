#pragma once

#include "app/window/FrameModes.h"
#include "app/window/LayoutCycler.h"
#include "app/settings/SettingsSheet.h"

#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QRect>

#include <optional>

#include <array>
#include <functional>

class QAction;
class QToolBar;

namespace korv {

class LayoutDocument;
class DashboardView;

// The main window: the command bar with the eight tool-bar buttons over the dashboard view.
// It switches day and night, the layout pen and eraser, cycles through the layout files of
// the current layout's folder, opens the settings sheet and the map, and ends the program.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Tool-bar commands, in the order of their buttons.
    static constexpr int kFullScreen = 33107;
    static constexpr int kSettings = 32900;
    static constexpr int kEraser = 32810;
    static constexpr int kPen = 32811;
    static constexpr int kChangeLayouts = 33040;
    static constexpr int kTrackMode = 33108;
    static constexpr int kDayNight = 32812;
    static constexpr int kExit = 33176;
    static constexpr std::array<int, 8> kCommands = {kFullScreen, kSettings,   kEraser,    kPen,
                                                     kChangeLayouts, kTrackMode, kDayNight, kExit};

    MainWindow(DashboardView& view, LayoutDocument& document, QWidget* parent = nullptr);
    ~MainWindow() override;

    DashboardView& view() { return view_; }
    FrameModes& modes() { return modes_; }
    LayoutCycler& cycler() { return cycler_; }
    QToolBar* commandBar() const { return commandBar_; }
    QAction* action(int command) const;

    // Runs a tool-bar command as its button does; false for an unknown number.
    bool runCommand(int command);

    // The keyboard's way to the commands: F11 full screen, Esc leaves it, Ctrl+, settings,
    // Ctrl+O / Ctrl+S / Ctrl+Shift+S the layout file, Ctrl+Q exit. Empty for a command
    // without one.
    static QKeySequence shortcut(int command);
    // The layout-file commands the keys run (Open..., Save, Save As... of the Layout page).
    std::function<void()> openLayout;
    std::function<void()> saveLayout;
    std::function<void()> saveLayoutAs;
    QAction* keyAction(const QKeySequence& keys) const;

    void applyLanguage();
    void toggleDayNight();
    void changeLayouts();
    void trackMode();
    void openSettingsSheet(int page);
    // Shows or hides the command bar and the full screen by the view's state.
    void applyFullScreen();
    SettingsSheet* sheet() const { return sheet_; }

    // Whether the map has something to show (visible data or a valid position), and opening it.
    std::function<bool()> trackModePossible;
    std::function<void()> openMapFrame;
    // The settings sheet's pages.
    SettingsSheet::PageMaker pageMaker;
    // Shows the sheet; the program runs it modally, tests replace it.
    std::function<void(SettingsSheet&)> showSheet;
    // The Exit command's work before the window goes: false keeps the program running.
    std::function<bool()> onExit;
    // Told the mode after every day/night switch, so that the general settings' switch, which
    // the settings sheet shows and keeps, is the mode the dashboard is drawn in.
    std::function<void(bool day)> onDayModeChanged;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // How long a window manager is given to carry out a maximize or full screen.
    static constexpr int kWindowManagerGraceMs = 250;
    // Without a window manager (a kiosk, a car PC) nobody carries out a maximize or full
    // screen: the window takes the screen itself, and its old place back afterwards.
    void fillScreenIfUnmanaged();
    void buildCommandBar();
    void addKeys();
    void updateTitle();
    void updateEditButtons();
    void updateDayNightButton();

    DashboardView& view_;
    LayoutDocument& document_;
    FrameModes modes_;
    LayoutCycler cycler_;
    QToolBar* commandBar_ = nullptr;
    std::array<QAction*, 8> actions_{};
    QList<QAction*> keyActions_;
    QPointer<SettingsSheet> sheet_;
    bool closing_ = false;
    std::optional<QRect> unmanagedNormal_;
};

} // namespace korv
