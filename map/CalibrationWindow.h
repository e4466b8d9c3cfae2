#pragma once

#include "map/CalibrationSession.h"

#include <QDialog>
#include <QTimer>

#include <optional>

class QAction;
class QToolBar;

namespace korv {

class CalibrationCanvas;

// The "Image Viewer" window: the picture at its own zoom with the calibration points, a
// status line along the bottom and a command bar of ten buttons. OK means the points are to
// be applied; Cancel leaves the route map as it was.
class CalibrationWindow : public QDialog {
    Q_OBJECT
public:
    enum class Mode { NewPicture, Properties };
    static constexpr int kCommandOpen = 33149;
    static constexpr int kCommand100 = 33150;
    static constexpr int kCommandWhole = 33151;
    static constexpr int kCommandZoomIn = 33152;
    static constexpr int kCommandZoomOut = 33153;
    static constexpr int kCommandWindow = 33154;
    static constexpr int kCommandScrolling = 33155;
    static constexpr int kCommandShowPoint = 33156;
    static constexpr int kCommandMovePoint = 33196;
    static constexpr int kCommandExit = 33157;

    CalibrationWindow(CalibrationSession::Services services, QWidget* parent = nullptr);
    ~CalibrationWindow() override;

    // Opens the picture for the mode; false (and nothing to show) when that fails.
    bool start(Mode mode);

    CalibrationSession& session() { return session_; }
    CalibrationCanvas* canvas() const { return canvas_; }
    QAction* action(int command) const;
    void runCommand(int command);
    // Refreshes the tool buttons' pressed and enabled states from the session.
    void syncTools();

    void done(int result) override;

private:
    CalibrationSession session_;
    QToolBar* bar_;
    CalibrationCanvas* canvas_;
};

// The window's drawing surface: the picture, the points and the status line. It forwards the
// stylus to the session by tool and opens the tap-and-hold menu.
class CalibrationCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStatusHeight = 14;

    CalibrationCanvas(CalibrationWindow& window, CalibrationSession& session);

    // The part of the canvas the picture is shown in, above the status line.
    QSize client() const;
    QTimer& holdTimer() { return hold_; }
    // Opens the tap-and-hold menu at the press point; the window's tests call it directly.
    void openMenu();
    // What the menu would do with the command, as if chosen.
    void menuChosen(int command);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintPicture(QPainter& painter);
    void paintPoints(QPainter& painter);
    void paintStatus(QPainter& painter);

    CalibrationWindow& window_;
    CalibrationSession& session_;
    QTimer hold_;
    QPoint press_;
    QPoint last_;
    bool pressed_ = false;
};

} // namespace korv
