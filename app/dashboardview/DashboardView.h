#pragma once

#include "app/dashboardview/DashboardCanvas.h"
#include "app/core/DashboardModel.h"
#include "app/dashboardview/FullScreenState.h"
#include "app/core/LiveDataWatch.h"
#include "app/core/PollingLoop.h"
#include "app/dashboardview/QtLongPressTimer.h"
#include "dashboard/FieldGrid.h"
#include "dashboard/FieldMenu.h"
#include "dashboard/GridGestures.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace korv {

class DeviceClock;
class LoopHooks;
class PollSource;
class Prompter;

// The dashboard view: the grid of fields computed once from the client size, the field pool
// and its off-screen picture, and timer 1, whose ticks (every 250 ms) run the polling loop.
// Painting copies the picture; only fields whose texts changed are drawn again into it.
class DashboardView : public QWidget, public GestureView {
    Q_OBJECT
public:
    struct Sources {
        GPSInfo& record;
        const DeviceClock& clock;
        PollSource& poll;
        LoopHooks& hooks;
        Prompter& prompter;
    };

    DashboardView(QSize client, Sources sources, QWidget* parent = nullptr);
    ~DashboardView() override;

    GridSize grid() const { return grid_; }
    DashboardModel& model() { return *model_; }
    DashboardCanvas& canvas() { return *canvas_; }
    PollingLoop& loop() { return *loop_; }
    LiveDataWatch& liveData() { return *liveData_; }
    FullScreenState& fullScreen() { return fullScreen_; }
    FieldGrid& fieldGrid() { return *fieldGrid_; }
    GridGestures& gestures() { return *gestures_; }
    QtLongPressTimer& longPressTimer() { return *longPress_; }
    QTimer& tickTimer() { return tickTimer_; }

    // The grid, the pool and the empty fields: creation's last steps. Starts timer 1.
    void start();
    void stopTimers();

    // Lays every field out again and repaints the whole dashboard.
    void relayout();

    // Full screen toggled (0x183, command 24545), to be applied by the frame.
    std::function<void()> onToggleFullScreen;
    // The view was told to apply the current full-screen state (0x401).
    std::function<void()> onApplyFullScreen;
    // Shows a field's context menu and gives the chosen command, 0 for none; the program
    // shows a Qt menu, tests choose.
    std::function<int32_t(const MenuItem& menu, QPoint at)> menuRunner;
    // The option commands' state in the menu (the waypoint choice, "Set As GPS Time").
    const FieldOptions* menuOptions = nullptr;

    // GestureView
    void drawPressed(Field& field) override;
    void drawRaised(Field& field) override;
    void highlightChanged(const EdgeHighlight& before, const EdgeHighlight& after) override;
    void openContextMenu(Field& field, GridPoint at) override;

    QSize sizeHint() const override;
    QRect switchIconRect() const;
    // The point of the grid (design pixels) under a point of the view.
    QPoint toGrid(QPoint at) const;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    static constexpr int kMinimumCellWidth = 16;
    static constexpr int kMinimumCellHeight = 9;
    // The picture follows the view's size and pixel ratio.
    void followWidget();

    GridSize grid_;
    QSize client_;
    Sources sources_;
    std::unique_ptr<DashboardModel> model_;
    std::unique_ptr<DashboardCanvas> canvas_;
    std::unique_ptr<PollingLoop> loop_;
    std::unique_ptr<LiveDataWatch> liveData_;
    std::unique_ptr<FieldGrid> fieldGrid_;
    std::unique_ptr<QtLongPressTimer> longPress_;
    std::unique_ptr<GridGestures> gestures_;
    FullScreenState fullScreen_;
    QTimer tickTimer_;
    QImage switchIcon_;
};

} // namespace korv
