#pragma once

#include "map/LiveMapView.h"
#include "map/MapSurface.h"
#include "map/MapViewModel.h"
#include "map/MapWaypointMenu.h"

#include <QImage>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

struct GPSInfo;

namespace korv {

class Prompter;
class WaypointEditing;

// The moving map's window: it hands its size, the stylus and the loop's fix reports to its
// model and paints the model's scene into an off-screen picture, of which it shows the parts
// asked for. A press held still for 400 ms opens the waypoint menu. While it exists it is the
// live map view the polling loop reports fixes to.
class MapView : public QWidget, public MapSurface, public LiveMapView::Target {
    Q_OBJECT
public:
    static constexpr int kHoldMs = 400;

    MapView(RouteMap& map, const GPSInfo& fix, QWidget* parent = nullptr,
            std::function<void()> settingsChanged = {});
    ~MapView() override;

    MapViewModel& model() { return model_; }
    // The picture as last painted.
    const QImage& picture() const { return picture_; }
    // Everything painted since the last call, for watching what a fix costs.
    QRegion takePainted();

    // The menu's answer: the chosen command, or None. The program shows a QMenu.
    using MenuRunner = std::function<MapWaypointMenu::Command(const std::vector<MapWaypointMenu::Item>&, QPoint global)>;
    MenuRunner runMenu;
    WaypointEditing* editor = nullptr; // Add and Properties are greyed without it
    Prompter* prompter = nullptr;
    std::function<void()> waypointsChanged;
    std::function<void()> closeRequested;

    // The hold timer's end; public so that tests need not wait for it.
    void holdExpired();

    void invalidate(const QRect& rect) override;
    void invalidateAll() override;
    void updateNow() override;
    void drawStroke(const QLine& step) override;
    void beginScroll() override;
    void showScrolled(QPoint shift) override;
    void post(int32_t message) override;
    void trackPointKept(const RoutePoint& point) override { model_.onTrackPoint(point); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintPicture(const QRect& clip);
    void runCommand(MapWaypointMenu& menu, MapWaypointMenu::Command command);
    static MapWaypointMenu::Command execMenu(const std::vector<MapWaypointMenu::Item>& items, QPoint global);

    MapViewModel model_;
    QImage picture_;
    QImage scrolled_;
    QPoint shift_;
    QRegion pending_;
    QRegion painted_;
    QTimer hold_;
    bool opened_ = false;
    LiveMapView::Registration live_;
};

} // namespace korv
